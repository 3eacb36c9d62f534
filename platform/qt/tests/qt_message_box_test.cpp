/*
 * Tests messageBox with the Qt presenter installed. showAndPress queues a zero-delay timer that
 * fires inside the modal loop messageBox runs. The timer reads the active QMessageBox into a Seen
 * and clicks one button, and messageBox then returns the answer for that button. The second test
 * expects an answer without any dialog in two situations: when only a QCoreApplication exists, and
 * when messageBox is called off the GUI thread. Each test removes the presenter at the end with
 * setMessageBoxPresenter(nullptr).
 */
#include "platform/qt/qt_message_box.h"

#include <cstdlib>
#include <thread>

#include <QPushButton>
#include <QApplication>
#include <QCoreApplication>
#include <QMessageBox>
#include <QTimer>

#include <gtest/gtest.h>

namespace kumi::platform {
namespace {

// What the timer read from the box while it was up.
struct Seen {
  QString title;
  QString text;
  QMessageBox::StandardButtons buttons;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  QStringList captions;  // the buttons' texts, in the order of `buttons`
};

// Shows one box through messageBox(), reads it once it is up and presses
// `press` on it.
MsgAnswer showAndPress(MsgButtons buttons, QMessageBox::StandardButton press, Seen& seen) {
  // The zero-delay timer runs from the event loop of the modal box, so the box already exists.
  // Capturing by reference is valid because messageBox blocks until the click.
  QTimer::singleShot(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    seen.title = box->windowTitle();
    seen.text = box->text();
    seen.buttons = box->standardButtons();
    // A box may have no default button. standardButton maps the push button back to its enum
    // value.
    if (box->defaultButton() != nullptr) seen.defaultButton = box->standardButton(box->defaultButton());
    seen.captions.clear();
    // Captions are collected in this fixed order, so a YesNoCancel box yields Yes, No, Cancel.
    for (auto b : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel}) {
      if (box->button(b) != nullptr) seen.captions << box->button(b)->text();
    }
    // The click ends the modal loop, and messageBox then returns.
    box->button(press)->click();
  });
  return messageBox("3 ページ編集しました。印刷しますか？\n", "編集ページ", buttons, MsgIcon::Question);
}

TEST(QtMessageBox, ShowsTheTextUnderTheCaptionAndReturnsTheButtonPressed) {
  ::unsetenv("KUMI_MSGBOX_LOG");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "qt_message_box_test";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  installQtMessageBoxPresenter();

  Seen seen;
  EXPECT_EQ(showAndPress(MsgButtons::YesNo, QMessageBox::No, seen), MsgAnswer::No);
  EXPECT_EQ(seen.title, QString::fromUtf8("編集ページ"));
  EXPECT_EQ(seen.text, QString::fromUtf8("3 ページ編集しました。印刷しますか？\n"));
  EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
  // Yes is the default even though No was pressed. The default comes from the button set, not from
  // the press.
  EXPECT_EQ(seen.defaultButton, QMessageBox::Yes);
  // Japanese on the buttons too, with no translation of Qt loaded here.
  EXPECT_EQ(seen.captions, QStringList({"はい(&Y)", "いいえ(&N)"}));

  EXPECT_EQ(showAndPress(MsgButtons::OkCancel, QMessageBox::Cancel, seen), MsgAnswer::Cancel);
  EXPECT_EQ(seen.defaultButton, QMessageBox::Ok);
  // The OK caption uses full-width letters.
  EXPECT_EQ(seen.captions, QStringList({"ＯＫ", "キャンセル"}));
  EXPECT_EQ(showAndPress(MsgButtons::YesNoCancel, QMessageBox::Yes, seen), MsgAnswer::Yes);
  EXPECT_EQ(seen.captions, QStringList({"はい(&Y)", "いいえ(&N)", "キャンセル"}));
  // Removes the presenter before the QApplication goes out of scope.
  setMessageBoxPresenter(nullptr);
}

TEST(QtMessageBox, AnswersOnTheConsoleWhereNoDialogCanBeMade) {
  ::unsetenv("KUMI_MSGBOX_LOG");
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "qt_message_box_test";
  char* argv[] = {name, nullptr};
  installQtMessageBoxPresenter();
  {
    // Without QApplication no widget can be made, so a YesNo question is answered Yes with no
    // dialog.
    QCoreApplication app(argc, argv);  // no widgets in this program
    EXPECT_EQ(messageBox("t", "c", MsgButtons::YesNo), MsgAnswer::Yes);
  }
  {
    QApplication app(argc, argv);
    MsgAnswer answer = MsgAnswer::Cancel;
    // The call runs on a thread other than the GUI thread while a QApplication exists. The answer
    // starts as Cancel, so Ok can only come from the call, and join ensures it has been written
    // before the check.
    std::thread([&] { answer = messageBox("t", "c", MsgButtons::OkCancel); }).join();
    EXPECT_EQ(answer, MsgAnswer::Ok);
  }
  setMessageBoxPresenter(nullptr);
}

}  // namespace
}  // namespace kumi::platform
