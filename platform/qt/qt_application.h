#pragma once
// The start of every program of kumi that has a Qt application.
//
// QtApplication is the QApplication the programs make: before Qt starts it
// gives the program a runtime folder where the session has none, and once
// Qt runs it loads Qt's own Japanese translation, so the toolkit's standard
// dialogs (file dialogs, input boxes, the print dialog) speak Japanese like
// the rest of the system. Our own message boxes set their button texts
// themselves (qt_message_box.h) and never depend on that translation.
#include <QApplication>
#include <QString>

namespace kumi::platform {

// Sets XDG_RUNTIME_DIR when the session did not: to /run/user/<uid> when
// the session manager made it for this user, else to "runtime-<user>" in
// the temp folder (TMPDIR or /tmp), made 0700 for this user as Qt would
// make it, so Qt does not warn at every start. A folder that is not ours,
// not a real folder or open to others is never used; Qt then says why
// itself. Returns the folder set, or an empty string. `sessionFolders` is
// where the session manager makes them (tests give their own).
QString prepareRuntimeFolder(const char* sessionFolders = "/run/user");

// Loads Qt's translation "qtbase_ja" from `folder` (Qt's own translations
// folder when empty) into the application. False when it is not there.
bool installQtTranslation(const QString& folder = {});

class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv);

 private:
  static int& prepared(int& argc);
};

}  // namespace kumi::platform
