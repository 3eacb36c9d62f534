/*
 * Drives a shown HostWindow with a recording starter and a scratch data folder that holds two
 * identical page metafiles. Inserting, tiling, saving and reopening must give back the same set.
 * Each sub-window must paint its page where it stands. Bad input must be refused with the expected
 * messages. The verbs must start sheetpress and pageexport with the expected command lines, or
 * only report when there are no settings.
 */
#include "embedhost/ui/host_window.h"

#include <QApplication>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include "platform/emf/emf_writer.h"
#include "testing/message_log.h"
#include "testing/scratch_dir.h"
#include "workbench/logic/tests/recording_starter.h"

namespace kumi::embedhost {
namespace {

using kumi::testing::MessageLog;
using kumi::testing::ScratchDir;
using kumi::workbench::testing::RecordingStarter;

// A small page metafile: an A6 frame with one rectangle.
std::vector<uint8_t> pageMetafile() {
  platform::EmfWriter w({1000, 1400, 105, 148, 0, 0}, {0, 0, 10500, 14800}, "page");
  w.rectangle({100, 100, 500, 700});
  // The test compares saved metafiles with a fresh call of this function.
  return w.finish();
}

class HostWindowTest : public ::testing::Test {
 protected:
  // Members are built in declaration order: dir_ and starter_ exist before window_ takes the
  // starter by reference and the folder as DataDir.
  HostWindowTest() : dir_("eh_host_window"), window_(starter_, HostSettings{"/opt/kumi/bin/", dir_.stored()}) {
    const auto bytes = pageMetafile();
    dir_.write("0001.emf", std::string(bytes.begin(), bytes.end()));
    dir_.write("0002.emf", std::string(bytes.begin(), bytes.end()));
    window_.show();
  }
  QString file(const char* name) const { return QString::fromStdString((dir_.path() / name).string()); }

  ScratchDir dir_;
  RecordingStarter starter_;
  HostWindow window_;
};

TEST_F(HostWindowTest, PicturesArrangedAndSavedReopenAsTheyWere) {
  ASSERT_TRUE(window_.insertMetafile(file("0001.emf")));
  ASSERT_TRUE(window_.insertMetafile(file("0002.emf")));
  // Tiling moves the sub-windows away from their defaults, so the round trip has real places to
  // keep.
  window_.area()->tileSubWindows();
  const PictureSet saved = window_.currentSet();
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_EQ(saved[0].metafile, pageMetafile());
  ASSERT_TRUE(window_.saveSet(file("pages.kumiset")));
  EXPECT_EQ(window_.windowTitle(), "embedhost - pages.kumiset");

  RecordingStarter other;
  // Opening a set needs no settings.
  HostWindow reopened(other, std::nullopt);
  reopened.show();
  ASSERT_TRUE(reopened.openSet(file("pages.kumiset")));
  // The same pictures come back, in the same order and with the same geometry.
  EXPECT_EQ(reopened.currentSet(), saved);
  EXPECT_EQ(reopened.area()->subWindowList().size(), 2);
  EXPECT_EQ(reopened.area()->subWindowList()[0]->windowTitle(), "0001.emf");
}

// Dark pixels of an image inside `area`.
int inkIn(const QImage& image, const QRect& area) {
  int ink = 0;
  // QRect's right and bottom are inclusive, so the loops cover the whole area; a gray value below
  // 64 counts as ink.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) ink += qGray(image.pixel(x, y)) < 64 ? 1 : 0;
  }
  return ink;
}

TEST_F(HostWindowTest, EveryPictureDrawsItsPageInItsOwnWindow) {
  ASSERT_TRUE(window_.insertMetafile(file("0001.emf")));
  ASSERT_TRUE(window_.insertMetafile(file("0002.emf")));
  window_.area()->tileSubWindows();
  // The whole window as it paints, each picture in its place among the others.
  const QImage shot = window_.grab().toImage();
  const auto subs = window_.area()->subWindowList();
  ASSERT_EQ(subs.size(), 2);
  for (QMdiSubWindow* sub : subs) {
    QWidget* picture = sub->widget();
    const QRect inWindow(picture->mapTo(&window_, QPoint(0, 0)), picture->size());
    // The rectangle in every page must show inside its own sub-window's area; intersected keeps
    // the pixel loop inside the shot.
    EXPECT_GT(inkIn(shot, inWindow.intersected(shot.rect())), 20) << inWindow.x();
  }
}

TEST_F(HostWindowTest, WhatIsNoPageMetafileIsRefusedWithAReason) {
  MessageLog log;
  dir_.write("note.emf", "not a metafile at all");
  EXPECT_FALSE(window_.insertMetafile(file("note.emf")));
  // A missing file fails in readWholeFile when it is opened.
  EXPECT_FALSE(window_.insertMetafile(file("missing.emf")));
  // Holds only the magic, so the count read fails and gives the count reason.
  dir_.write("broken.kumiset", "KUMISET1");
  EXPECT_FALSE(window_.openSet(file("broken.kumiset")));
  EXPECT_TRUE(window_.area()->subWindowList().isEmpty());
  // Three boxes: the player's reason for note.emf, whose wording is not compared, then the two
  // checked below; each log line is the caption, a tab and the text.
  ASSERT_EQ(log.lines().size(), 3u);
  EXPECT_TRUE(log.lines()[1].ends_with("\tファイルを開けません。")) << log.text();
  EXPECT_TRUE(log.lines()[2].ends_with("\t図の数が正しくありません。")) << log.text();
}

TEST_F(HostWindowTest, EachVerbStartsItsProgram) {
  ASSERT_TRUE(window_.insertMetafile(file("0001.emf")));
  PictureView* picture = window_.activePicture();
  ASSERT_NE(picture, nullptr);
  // The fresh work folder makes the page 0001; converting takes the stem of 0001.emf.
  window_.printPicture(picture);
  window_.convertPicture(picture);
  const std::string work = dir_.stored() + "embedhost/";
  EXPECT_EQ(starter_.lines(), (std::vector<std::string>{"/opt/kumi/bin/sheetpress 0001 0001 PR",
                                                        "/opt/kumi/bin/pageexport --out " + work + " " + work +
                                                            "0001.emf"}));
  // 表示 opens the picture at its natural size in a window of its own.
  const int windowsBefore = static_cast<int>(QApplication::topLevelWidgets().size());
  window_.showPicture(picture);
  EXPECT_EQ(static_cast<int>(QApplication::topLevelWidgets().size()), windowsBefore + 1);
}

TEST_F(HostWindowTest, VerbsWithoutSettingsSaySoAndStartNothing) {
  MessageLog log;
  RecordingStarter starter;
  HostWindow bare(starter, std::nullopt);
  ASSERT_TRUE(bare.insertMetafile(file("0001.emf")));
  // The expected report shows that activePicture found the picture, because printPicture returns
  // silently on nullptr.
  bare.printPicture(bare.activePicture());
  EXPECT_TRUE(starter.started.empty());
  // Only the report, captioned "embedhost", and no command is recorded.
  EXPECT_EQ(log.lines(), std::vector<std::string>{"embedhost\tWINPRM.cfg が見つからないため、印刷できません。"});
}

}  // namespace
}  // namespace kumi::embedhost
