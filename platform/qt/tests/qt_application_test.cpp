/*
 * Tests how prepareRuntimeFolder picks the runtime folder and how installQtTranslation behaves.
 * RuntimeScratch gives each test a private temp folder and session folder, unsets XDG_RUNTIME_DIR,
 * points TMPDIR at the scratch, and puts both variables back when it goes out of scope. The tests
 * expect the following. A 0700 folder named after the effective uid inside the session folder is
 * used as it is. Otherwise a runtime- folder in TMPDIR is made or reused with mode 0700. A
 * variable that is already set is kept, and the call returns empty. A symlink or a folder owned by
 * another user gives an empty result and leaves the variable unset.
 */
#include "platform/qt/qt_application.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>
#include <QLibraryInfo>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace kumi::platform {
namespace {

namespace fs = std::filesystem;

// A scratch temp folder and session folder, with XDG_RUNTIME_DIR unset and
// TMPDIR pointing into the scratch while it lives.
struct RuntimeScratch {
  // Builds the scratch before the environment is touched, so TMPDIR can point into it.
  RuntimeScratch() {
    std::string pattern = (fs::temp_directory_path() / "qt_runtime_XXXXXX").string();
    // mkdtemp replaces the X's inside the buffer it is given, so the pattern has to be a writable
    // string and not a temporary.
    root = ::mkdtemp(pattern.data());
    fs::create_directories(root / "tmp");
    fs::create_directories(root / "session");
    for (const char* name : {"XDG_RUNTIME_DIR", "TMPDIR"}) {
      // Only variables that were set are saved. Ones that were unset at the start are not
      // restored, so they end up unset again.
      if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
    }
    ::unsetenv("XDG_RUNTIME_DIR");
    ::setenv("TMPDIR", (root / "tmp").c_str(), 1);
  }
  // Unsets both variables first and then restores the saved values, so any change a test made is
  // undone, including setting a variable that was absent.
  ~RuntimeScratch() {
    ::unsetenv("XDG_RUNTIME_DIR");
    ::unsetenv("TMPDIR");
    for (const auto& [name, value] : saved) ::setenv(name.c_str(), value.c_str(), 1);
    std::error_code ec;
    // Uses the error_code overload so that a failed removal cannot throw out of the destructor.
    fs::remove_all(root, ec);
  }
  std::string session() const { return (root / "session").string(); }
  // The session folder's per-user entry, named by the effective uid. This is the folder the tests
  // create when the session folder should win.
  fs::path own() const { return root / "session" / std::to_string(::geteuid()); }
  fs::path temp() const { return root / "tmp"; }

  fs::path root;
  std::vector<std::pair<std::string, std::string>> saved;
};

// Returns the permission and special bits of a path, or 0 when the path does not exist.
unsigned modeOf(const fs::path& p) {
  struct stat st {};
  // lstat reports a symlink's own mode instead of its target's, so a link can never pass for a
  // 0700 folder.
  return ::lstat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
}

std::string variable() {
  const char* v = std::getenv("XDG_RUNTIME_DIR");
  // Returns an empty string when the variable is unset, so "unset" can be compared with EXPECT_EQ.
  return v != nullptr ? v : "";
}

// The one folder runtime-<user> the temp folder holds after the call.
fs::path madeInTemp(const RuntimeScratch& s) {
  // rfind with position 0 is a prefix test. The first entry whose name starts with "runtime-" is
  // returned, and an empty path when there is none.
  for (const auto& e : fs::directory_iterator(s.temp())) {
    if (e.path().filename().string().rfind("runtime-", 0) == 0) return e.path();
  }
  return {};
}

// With no per-user session folder, the call makes a runtime- folder in TMPDIR, returns it, exports
// it and gives it mode 0700.
TEST(RuntimeFolder, MadeForThisUserOnlyInTheTempFolder) {
  RuntimeScratch s;
  const QString set = prepareRuntimeFolder(s.session().c_str());
  const fs::path made = madeInTemp(s);
  ASSERT_FALSE(made.empty());
  EXPECT_EQ(set.toStdString(), made.string());
  EXPECT_EQ(variable(), made.string());
  EXPECT_EQ(modeOf(made), 0700u);
  // A second start uses the same folder.
  ::unsetenv("XDG_RUNTIME_DIR");
  // The variable was cleared just above. Otherwise this call would keep the already-set value and
  // return empty instead of finding the same folder again.
  EXPECT_EQ(prepareRuntimeFolder(s.session().c_str()).toStdString(), made.string());
}

// Covers two cases. An existing 0700 per-user session folder is chosen and nothing is made in
// temp. A variable that is already set is left alone and the call returns empty.
TEST(RuntimeFolder, TheSessionsFolderComesFirstAndASetOneStays) {
  {
    RuntimeScratch s;
    fs::create_directory(s.own());
    ::chmod(s.own().c_str(), 0700);
    EXPECT_EQ(prepareRuntimeFolder(s.session().c_str()).toStdString(), s.own().string());
    EXPECT_EQ(variable(), s.own().string());
    EXPECT_TRUE(madeInTemp(s).empty());
  }
  {
    RuntimeScratch s;
    ::setenv("XDG_RUNTIME_DIR", "/somewhere/else", 1);
    // An empty result means the call chose nothing, because the variable was already set.
    EXPECT_TRUE(prepareRuntimeFolder(s.session().c_str()).isEmpty());
    EXPECT_EQ(variable(), "/somewhere/else");
  }
}

TEST(RuntimeFolder, OnlyARealFolderOfOursClosedToOthersIsUsed) {
  // An open session folder is not tightened (it is the session's); a temp
  // folder of ours is; a link is never followed.
  RuntimeScratch s;
  // A per-user session folder open to others (0755) is skipped. Its mode is left untouched and the
  // temp fallback is used instead.
  fs::create_directory(s.own());
  ::chmod(s.own().c_str(), 0755);
  const QString set = prepareRuntimeFolder(s.session().c_str());
  EXPECT_EQ(modeOf(s.own()), 0755u);
  ASSERT_FALSE(madeInTemp(s).empty());
  EXPECT_EQ(set.toStdString(), madeInTemp(s).string());

  ::unsetenv("XDG_RUNTIME_DIR");
  ::chmod(madeInTemp(s).c_str(), 0777);
  EXPECT_EQ(prepareRuntimeFolder(s.session().c_str()).toStdString(), madeInTemp(s).string());
  EXPECT_EQ(modeOf(madeInTemp(s)), 0700u);

  const fs::path made = madeInTemp(s);
  fs::remove(made);
  fs::create_directory(s.root / "elsewhere");
  ::chmod((s.root / "elsewhere").c_str(), 0700);
  // Replaces the temp folder with a symlink to a 0700 folder. Even though the target looks right,
  // the call must refuse it.
  fs::create_directory_symlink(s.root / "elsewhere", made);
  ::unsetenv("XDG_RUNTIME_DIR");
  EXPECT_TRUE(prepareRuntimeFolder(s.session().c_str()).isEmpty());
  EXPECT_EQ(variable(), "");

  if (::geteuid() == 0) {  // only root can give a folder to somebody else
    fs::remove(made);
    fs::create_directory(made);
    ::chmod(made.c_str(), 0700);
    // Gives the folder to a different uid and gid. A folder not owned by the effective user must
    // be refused, just like the link above.
    ASSERT_EQ(::chown(made.c_str(), 65534, 65534), 0);
    EXPECT_TRUE(prepareRuntimeFolder(s.session().c_str()).isEmpty());
    EXPECT_EQ(variable(), "");
  }
}

// The application is built under the offscreen platform. setenv's overwrite flag of 0 keeps any
// platform already chosen. A folder without the Japanese file makes installQtTranslation return
// false. When Qt's own translations folder has qtbase_ja.qm, Qt's button texts are expected in
// Japanese after only the application's construction, since the one explicit install here fails.
// Otherwise the English text must be unchanged and the rest is skipped.
TEST(QtTranslation, QtsOwnDialogsSpeakJapaneseWhereItIsInstalled) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  int argc = 1;
  char name[] = "qt_application_test";
  char* argv[] = {name, nullptr};
  QtApplication app(argc, argv);
  // A folder without it loads nothing and changes nothing.
  RuntimeScratch s;
  EXPECT_FALSE(installQtTranslation(QString::fromStdString(s.temp().string())));
  const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
  if (!QFileInfo::exists(folder + "/qtbase_ja.qm")) {
    EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), "Cancel");
    GTEST_SKIP() << "Qt's Japanese translation (qt6-translations-l10n) is not installed";
  }
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8("キャンセル"));
  EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "&Yes"), QString::fromUtf8("はい(&Y)"));
}

}  // namespace
}  // namespace kumi::platform
