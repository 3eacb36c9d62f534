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
#include <string_view>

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

// Whether a window system can be reached: a display to connect to, or a Qt
// platform chosen explicitly (offscreen in tests). Without either, Qt would
// abort the program when the application is made.
bool windowSystemReachable();

// For a program about to show windows: true when it can; otherwise says so
// on standard error, naming the program and what it may do instead (`hint`,
// may be empty), and returns false, so the program ends with a clear word
// instead of Qt's abort.
bool requireWindowSystem(std::string_view program, std::string_view hint);

class QtApplication : public QApplication {
 public:
  QtApplication(int& argc, char** argv);

 private:
  static int& prepared(int& argc);
};

}  // namespace kumi::platform
