/*
 * Shows a message as a modal Qt dialog when called on a widget application's own thread; anywhere
 * else it writes the caption and text to standard error and returns defaultAnswer. The helpers map
 * the system's icon and button sets onto QMessageBox's, and map the dialog's result back to an
 * answer. Each shown button is relabelled with the fixed captions, so Qt's installed translation
 * never decides its text. installQtMessageBoxPresenter hands presentQtMessageBox to
 * setMessageBoxPresenter.
 */
#include "platform/qt/qt_message_box.h"

#include <cstdio>
#include <utility>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QString>
#include <QThread>

namespace kumi::platform {
namespace {

// The length is passed explicitly, so the view need not end in a null byte.
QString fromUtf8(std::string_view s) {
  return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QMessageBox::Icon qtIcon(MsgIcon icon) {
  switch (icon) {
    case MsgIcon::Information: return QMessageBox::Information;
    case MsgIcon::Warning: return QMessageBox::Warning;
    case MsgIcon::Error: return QMessageBox::Critical;
    case MsgIcon::Question: return QMessageBox::Question;
    case MsgIcon::None: break;
  }
  // MsgIcon::None, and any value outside the enum, shows no icon.
  return QMessageBox::NoIcon;
}

QMessageBox::StandardButtons qtButtons(MsgButtons buttons) {
  switch (buttons) {
    case MsgButtons::Ok: return QMessageBox::Ok;
    case MsgButtons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MsgButtons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MsgButtons::YesNoCancel: return QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
  }
  // A value outside the enum falls back to a single Ok button.
  return QMessageBox::Ok;
}

// Closing the dialog by its window button answers as Escape would: the
// cancelling button where there is one.
MsgAnswer answerOf(int result, MsgButtons buttons) {
  switch (result) {
    case QMessageBox::Ok: return MsgAnswer::Ok;
    case QMessageBox::Yes: return MsgAnswer::Yes;
    case QMessageBox::No: return MsgAnswer::No;
    case QMessageBox::Cancel: return MsgAnswer::Cancel;
    default: break;
  }
  // A set without Cancel answers with its nearest button: YesNo gives No, and Ok alone gives Ok.
  if (buttons == MsgButtons::YesNo) return MsgAnswer::No;
  if (buttons == MsgButtons::Ok) return MsgAnswer::Ok;
  return MsgAnswer::Cancel;
}

}  // namespace

MsgAnswer presentQtMessageBox(std::string_view text, std::string_view caption, MsgButtons buttons,
                              MsgIcon icon) {
  // A dialog needs a widget application and its thread; anywhere else
  // making one would abort the program.
  const auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
  if (app == nullptr || QThread::currentThread() != app->thread()) {
    // %.*s prints exactly size() bytes, because neither view need end in a null byte.
    std::fprintf(stderr, "%.*s: %.*s\n", static_cast<int>(caption.size()), caption.data(),
                 static_cast<int>(text.size()), text.data());
    return defaultAnswer(buttons);
  }
  QMessageBox box(qtIcon(icon), fromUtf8(caption), fromUtf8(text), qtButtons(buttons));
  for (const auto& [which, label] : {std::pair{QMessageBox::Ok, kOkCaption},
                                     std::pair{QMessageBox::Cancel, kCancelCaption},
                                     std::pair{QMessageBox::Yes, kYesCaption},
                                     std::pair{QMessageBox::No, kNoCaption}}) {
    // button() returns null for buttons outside this box's set, so only the shown ones are
    // relabelled; YesNo, for example, skips Ok and Cancel.
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(label));
  }
  // The first button is the default, as on the system's home platform.
  if (buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel) {
    box.setDefaultButton(QMessageBox::Yes);
  } else {
    box.setDefaultButton(QMessageBox::Ok);
  }
  // exec blocks in its own event loop until the dialog is answered or closed.
  return answerOf(box.exec(), buttons);
}

void installQtMessageBoxPresenter() { setMessageBoxPresenter(&presentQtMessageBox); }

}  // namespace kumi::platform
