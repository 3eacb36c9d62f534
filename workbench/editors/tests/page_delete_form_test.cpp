// Page delete's window on the offscreen platform: the list, the options and
// boxes, the confirmation and the refusals, with messages logged.
#include "workbench/editors/page_delete_form.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "workbench/logic/tests/editor_fixture.h"

namespace kumi::workbench {
namespace {

using testing::EditorFolder;

// Item texts in the list's display order.
QStringList entries(const QListWidget* list) {
  QStringList out;
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

class PageDeleteFormTest : public ::testing::Test {
 protected:
  PageDeleteFormTest() : f_("pagedelform") {
    // Four-digit names ending in .emf are listed without the extension and padded to eight
    // characters, an uppercase .EMF name is listed whole, and abcd.emf is not listed.
    for (const char* name : {"0001.emf", "0003.emf", "0004.emf", "0005.emf", "abcd.emf", "0002.EMF"}) {
      f_.data().write(name, "x");
    }
    settings_.programs.dataDir = f_.data().stored();
    form_ = std::make_unique<PageDeleteForm>(settings_);
    // Checked with EXPECT, not ASSERT, because a fatal assertion cannot stop a constructor.
    EXPECT_TRUE(form_->load());
    form_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
  }
  // The message box answer comes from this variable, so it is cleared lest it carry into the next
  // test.
  ~PageDeleteFormTest() override { ::unsetenv("KUMI_MSGBOX_ANSWER"); }
  bool has(const char* name) const { return std::filesystem::exists(f_.data().path() / name); }

  EditorFolder f_;
  WorkbenchSettings settings_;
  std::unique_ptr<PageDeleteForm> form_;
};

TEST_F(PageDeleteFormTest, OpensWithAllSelectedAndThePagesListed) {
  EXPECT_EQ(form_->windowTitle(), "ページ削除");
  EXPECT_TRUE(form_->allOption()->isChecked());
  EXPECT_EQ(form_->allOption()->text(), "すべて");
  EXPECT_EQ(form_->rangeOption()->text(), "ページ指定");
  EXPECT_EQ(entries(form_->pageList()),
            (QStringList{"0001    ", "0002.EMF", "0003    ", "0004    ", "0005    "}));
  EXPECT_EQ(form_->status()->text(), "");
  EXPECT_EQ(form_->startButton()->objectName(), "Cmd6");
}

TEST_F(PageDeleteFormTest, AllAsksFirstAndNoDeletesNothing) {
  ::setenv("KUMI_MSGBOX_ANSWER", "no", 1);
  form_->startButton()->click();
  EXPECT_EQ(form_->pageList()->count(), 5);
  EXPECT_TRUE(has("0001.emf"));
  EXPECT_EQ(form_->status()->text(), "");
  ::setenv("KUMI_MSGBOX_ANSWER", "yes", 1);
  // "yes" deletes every listed page, 0002.EMF included, keeps abcd.emf, empties the list and shows
  // "削除終了"; each click logs one confirmation.
  form_->startButton()->click();
  EXPECT_EQ(form_->pageList()->count(), 0);
  EXPECT_EQ(form_->pageDeleteMode(), 1);
  EXPECT_FALSE(has("0002.EMF"));
  EXPECT_TRUE(has("abcd.emf"));
  EXPECT_EQ(form_->status()->text(), "削除終了");
  EXPECT_EQ(f_.messages(), (std::vector<std::string>{"確認メッセージ\tすべてのページを削除します。よろしいですか?",
                                                     "確認メッセージ\tすべてのページを削除します。よろしいですか?"}));
}

TEST_F(PageDeleteFormTest, ARangeTakesThePagesPickedFromTheList) {
  // "ページ指定" puts the focus into the first box, which takes the selection.
  form_->pageList()->setCurrentRow(2);  // 0003
  form_->activateWindow();
  // Choosing "ページ指定" moves the focus into the first box, which then takes the selected row's text,
  // padding included.
  QTest::mouseClick(form_->rangeOption(), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_TRUE(form_->rangeOption()->isChecked());
  EXPECT_EQ(form_->firstBox()->text(), "0003    ");
  // Enter moves on to the last box, which takes the selection in its turn.
  form_->pageList()->setCurrentRow(4);  // 0005
  form_->firstBox()->setFocus();
  // Return in the first box moves the focus to the last box, which takes the row now selected.
  QTest::keyClick(form_->firstBox(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(form_->lastBox()->text(), "0005    ");
  // A range deletes 0003 through 0005 with no confirmation and sets mode 0, leaving only 0001 and
  // 0002.EMF listed.
  form_->startButton()->click();
  EXPECT_EQ(form_->pageDeleteMode(), 0);
  EXPECT_EQ(entries(form_->pageList()), (QStringList{"0001    ", "0002.EMF"}));
  EXPECT_EQ(form_->status()->text(), "削除終了");
  EXPECT_TRUE(f_.messages().empty());
}

TEST_F(PageDeleteFormTest, RefusalsSayWhyAndDeleteNothing) {
  struct Case {
    const char* first;
    const char* last;
    const char* message;
    const char* firstAfter;
  } cases[] = {
      {"", "0004", "未入力エラー\t入力値が不正です。", ""},
      {"9", "10", "順位エラー\t入力値が不正です。", "9"},
      {"ab", "ac", "範囲エラー\t入力値が不正です。", "ab"},
  };
  // Each case is refused with its own caption, keeps the typed first box, deletes no page and
  // leaves the status empty.
  for (const Case& c : cases) {
    form_->rangeOption()->setChecked(true);
    form_->firstBox()->setText(c.first);
    form_->lastBox()->setText(c.last);
    form_->startButton()->click();
    EXPECT_EQ(f_.messages().back(), c.message);
    EXPECT_EQ(form_->firstBox()->text(), c.firstAfter);
    EXPECT_EQ(form_->pageList()->count(), 5);
    EXPECT_EQ(form_->status()->text(), "");
  }
}

}  // namespace
}  // namespace kumi::workbench
