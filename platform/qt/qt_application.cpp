#include "platform/qt/qt_application.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QLibraryInfo>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace kumi::platform {
namespace {

// A runtime folder as Qt demands it: a real folder (not a link to one),
// owned by this user, readable and writable by nobody else.
bool usableRuntimeFolder(const std::string& path, bool mayRepairMode) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid()) return false;
  if ((st.st_mode & 07777) == 0700) return true;
  return mayRepairMode && ::chmod(path.c_str(), 0700) == 0;
}

std::string userName() {
  if (const passwd* pw = ::getpwuid(::geteuid()); pw != nullptr && pw->pw_name != nullptr && *pw->pw_name) {
    return pw->pw_name;
  }
  return std::to_string(::geteuid());
}

}  // namespace

QString prepareRuntimeFolder(const char* sessionFolders) {
  if (const char* set = std::getenv("XDG_RUNTIME_DIR"); set != nullptr && *set != '\0') return {};
  std::string folder = std::string(sessionFolders) + "/" + std::to_string(::geteuid());
  if (!usableRuntimeFolder(folder, false)) {
    std::string temp = "/tmp";
    if (const char* t = std::getenv("TMPDIR"); t != nullptr && *t == '/') temp = t;
    while (temp.size() > 1 && temp.back() == '/') temp.pop_back();
    folder = temp + "/runtime-" + userName();
    // Made by us now, or left by an earlier start; a folder of ours with a
    // looser mode is tightened, one of anybody else is left alone.
    ::mkdir(folder.c_str(), 0700);
    if (!usableRuntimeFolder(folder, true)) return {};
  }
  ::setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
  return QString::fromStdString(folder);
}

bool installQtTranslation(const QString& folder) {
  auto* translator = new QTranslator(QCoreApplication::instance());
  const QString where = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
  if (!translator->load(QStringLiteral("qtbase_ja"), where) ||
      !QCoreApplication::installTranslator(translator)) {
    delete translator;
    return false;
  }
  return true;
}

bool windowSystemReachable() {
  for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
    if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
  }
  return false;
}

bool requireWindowSystem(std::string_view program, std::string_view hint) {
  if (windowSystemReachable()) return true;
  std::string text(program);
  text += ": 画面に接続できません（DISPLAY も WAYLAND_DISPLAY も設定されていません）。";
  if (!hint.empty()) text.append("\n").append(hint);
  std::fprintf(stderr, "%s\n", text.c_str());
  return false;
}

int& QtApplication::prepared(int& argc) {
  prepareRuntimeFolder();
  return argc;
}

QtApplication::QtApplication(int& argc, char** argv) : QApplication(prepared(argc), argv) {
  installQtTranslation();
}

}  // namespace kumi::platform
