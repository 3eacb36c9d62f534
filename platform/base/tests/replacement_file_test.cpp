/*
 * Exercises ReplacementFile and ReplacementBatch. ReplacementFile writes new content under a
 * hidden temporary name beside the target and gives it the target's name only on commit.
 * ReplacementBatch gathers such files and renames them together. Folder wraps a scratch directory
 * with helpers to build paths and list what it holds. The tests look at the folder before and
 * after a commit or a drop, at which names replacedNameOf recognises, at which leftovers
 * removeStaleReplacements deletes, and at error texts naming the path.
 */
#include "platform/base/replacement_file.h"
#include "testing/scratch_dir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace kumi::platform {
namespace {

namespace fs = std::filesystem;

class Folder : public kumi::testing::ScratchDir {
 public:
  using ScratchDir::ScratchDir;
  std::string path(const std::string& name) const { return (dir() / name).string(); }
  // Lists only the direct entries, as bare file names, in sorted order.
  std::set<std::string> names() const {
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir())) out.insert(e.path().filename().string());
    return out;
  }
  // Folder's own path(name) hides ScratchDir::path(), so the base folder is reached through this
  // qualified call.
  const fs::path& dir() const { return ScratchDir::path(); }
};

TEST(ReplacementFile, TheNewFileTakesTheNameOnlyWhenCommitted) {
  Folder f("replacement_commit");
  f.write("page.emf", "old");
  {
    ReplacementFile file;
    ASSERT_TRUE(file.create(f.path("page.emf"))) << file.error();
    ASSERT_TRUE(file.write("new"));
    EXPECT_EQ(f.read("page.emf"), "old");
    const std::set<std::string> during = f.names();
    ASSERT_EQ(during.size(), 2u);
    // The set sorts the temporary, which starts with ".", before "page.emf", so begin() is the
    // temporary.
    EXPECT_EQ(replacedNameOf(*during.begin()), "page.emf") << *during.begin();
    ASSERT_TRUE(file.commit()) << file.error();
  }
  EXPECT_EQ(f.read("page.emf"), "new");
  EXPECT_EQ(f.names(), std::set<std::string>{"page.emf"});
  {
    // Dropped without a commit: the temporary must vanish and the old content remain.
    ReplacementFile abandoned;
    ASSERT_TRUE(abandoned.create(f.path("page.emf")));
    ASSERT_TRUE(abandoned.write("half"));
  }
  EXPECT_EQ(f.read("page.emf"), "new");
  EXPECT_EQ(f.names(), std::set<std::string>{"page.emf"});
}

TEST(ReplacementFile, OurTemporaryNamesAreRecognisedAndNoOthers) {
  struct Case { const char* name; const char* replaced; };
  // A recognised name is "." + a non-empty name + "." + six letters or digits. The name may itself
  // start with a dot, so "..emf.abcdef" gives ".emf".
  const Case cases[] = {
      {".winpage.cfg.Ab3xYz", "winpage.cfg"},
      {".0001.emf.000000", "0001.emf"},
      {"..emf.abcdef", ".emf"},
      {".winpage.cfg.Ab3xY", ""},    // five characters
      {".winpage.cfg.Ab3x-z", ""},   // not mkstemp's alphabet
      {"winpage.cfg.Ab3xYz", ""},    // not hidden
      {".winpage.cfgAb3xYzz", ""},   // no dot before the tail
      {"..Ab3xYz", ""},              // no name
      {".Ab3xYz", ""},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(replacedNameOf(c.name), c.replaced) << c.name;
}

TEST(ReplacementFile, OnlyLeftoversOfDeadWritersAreRemoved) {
  Folder f("replacement_stale");
  // Only the first two are removed. The .cfg and .txt temporaries fail isPage, "0001.emf" and
  // "keep.emf.Ab3xYz" are not temporary names, and ".0003.emf.Ab3xY" has a five-character tail.
  for (const char* name : {".0001.emf.Ab3xYz", ".0002.emf.q1w2e3", ".winpage.cfg.Zz9Zz9",
                           ".notes.txt.Ab3xYz", "0001.emf", ".0003.emf.Ab3xY", "keep.emf.Ab3xYz"}) {
    f.write(name, "x");
  }
  // The folder, the FIFO and the symlink have temporary-shaped .emf names, yet the expected set
  // keeps them.
  fs::create_directory(f.dir() / ".0004.emf.folder");
  ASSERT_EQ(::mkfifo(f.path(".0005.emf.pipe00").c_str(), 0600), 0);
  fs::create_symlink(f.path("0001.emf"), f.dir() / ".0006.emf.link00");
  // Its temporary fits the pattern and passes isPage but is kept, because its writer is still
  // active; it commits after the sweep.
  ReplacementFile alive;  // a writer still at work in another run
  ASSERT_TRUE(alive.create(f.path("0007.emf")));
  const std::set<std::string> before = f.names();

  const auto isPage = [](std::string_view name) { return name.ends_with(".emf"); };
  // The return value counts the entries removed.
  EXPECT_EQ(removeStaleReplacements(f.dir().string(), isPage), 2);

  std::set<std::string> expected = before;
  expected.erase(".0001.emf.Ab3xYz");
  expected.erase(".0002.emf.q1w2e3");
  EXPECT_EQ(f.names(), expected);
  ASSERT_TRUE(alive.write("page"));
  EXPECT_TRUE(alive.commit()) << alive.error();
  EXPECT_EQ(f.read("0007.emf"), "page");
}

TEST(ReplacementBatch, FilesTakeTheirNamesTogetherAtTheCommit) {
  Folder f("replacement_batch");
  f.write("0001.emf", "old one");
  ReplacementBatch batch;
  // 0001.emf comes twice. batch.size() before each handover numbers the contents 0, 1 and 2, so
  // the later file can be told apart.
  for (const char* name : {"0001.emf", "0002.emf", "0001.emf"}) {
    ReplacementFile file;
    ASSERT_TRUE(file.create(f.path(name))) << file.error();
    ASSERT_TRUE(file.write(std::string("new ") + name + " " + std::to_string(batch.size())));
    ASSERT_TRUE(file.addTo(batch)) << file.error();
  }
  // Until the commit the old file stays and the new ones are temporaries,
  // which no lock holds any more.
  EXPECT_EQ(f.read("0001.emf"), "old one");
  // The old 0001.emf plus three temporaries.
  EXPECT_EQ(f.names().size(), 4u);
  // The predicate rejects every name, so even these unlocked temporaries stay.
  EXPECT_EQ(removeStaleReplacements(f.dir().string(), [](std::string_view) { return false; }), 0);
  ASSERT_TRUE(batch.commit(f.dir().string()));
  // In the order they came: the second 0001.emf is the one that stays.
  EXPECT_EQ(f.read("0001.emf"), "new 0001.emf 2");
  EXPECT_EQ(f.read("0002.emf"), "new 0002.emf 1");
  EXPECT_EQ(f.names(), (std::set<std::string>{"0001.emf", "0002.emf"}));
  // An emptied batch commits again and reports success.
  EXPECT_TRUE(batch.commit(f.dir().string()));  // nothing left to do
}

// Counts the process's open descriptors through /proc/self/fd, so this test needs the Linux proc
// file system.
size_t openDescriptors() {
  size_t n = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator("/proc/self/fd")) ++n;
  return n;
}

// A batch larger than the replaced files it holds open at once: every name
// gets its new file, a reader of an old file keeps reading it whole, and no
// descriptor is left behind.
TEST(ReplacementBatch, ManyReplacedFilesAreLetGoAfterTheirRenames) {
  Folder f("replacement_batch_many");
  constexpr int kFiles = 300;
  auto name = [](int i) { return std::to_string(1000 + i) + ".emf"; };
  for (int i = 0; i < kFiles; ++i) f.write(name(i), "old " + std::to_string(i));
  // Opened before the batch. After the commit it still reads "old 7", since a rename replaces the
  // name and not the file an open stream reads.
  std::ifstream reader(f.path(name(7)), std::ios::binary);
  const size_t before = openDescriptors();
  ReplacementBatch batch;
  for (int i = 0; i < kFiles; ++i) {
    ReplacementFile file;
    ASSERT_TRUE(file.create(f.path(name(i)))) << file.error();
    ASSERT_TRUE(file.write("new " + std::to_string(i)));
    ASSERT_TRUE(file.addTo(batch)) << file.error();
  }
  ASSERT_TRUE(batch.commit(f.dir().string()));
  // Every descriptor the batch opened has been closed by the end of the commit.
  EXPECT_EQ(openDescriptors(), before);
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(f.read(name(i)), "new " + std::to_string(i));
  EXPECT_EQ(f.names().size(), static_cast<size_t>(kFiles));
  std::string old((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  EXPECT_EQ(old, "old 7");
}

TEST(ReplacementBatch, ABatchNeverCommittedLeavesTheOldFiles) {
  Folder f("replacement_batch_dropped");
  f.write("0001.emf", "old one");
  {
    ReplacementBatch batch;
    ReplacementFile file;
    ASSERT_TRUE(file.create(f.path("0001.emf")));
    ASSERT_TRUE(file.write("new"));
    ASSERT_TRUE(file.addTo(batch));
    // A file can be handed to a batch only once; the second attempt fails.
    EXPECT_FALSE(file.addTo(batch));  // handed over once
  }
  EXPECT_EQ(f.read("0001.emf"), "old one");
  EXPECT_EQ(f.names(), std::set<std::string>{"0001.emf"});
}

TEST(ReplacementBatch, AFolderHoldingTheNameIsRefusedWhenTheFileIsHandedOver) {
  Folder f("replacement_batch_folder");
  fs::create_directories(f.dir() / "0002.emf" / "inside");
  ReplacementBatch batch;
  ReplacementFile file;
  ASSERT_TRUE(file.create(f.path("0002.emf")));
  ASSERT_TRUE(file.write("new"));
  // The folder named 0002.emf blocks the handover. The error names the path, the batch stays empty
  // and the temporary is gone.
  EXPECT_FALSE(file.addTo(batch, "page 2"));
  EXPECT_NE(file.error().find("0002.emf"), std::string::npos) << file.error();
  EXPECT_EQ(batch.size(), 0u);
  EXPECT_EQ(f.names(), std::set<std::string>{"0002.emf"});
}

TEST(ReplacementBatch, AFolderGoneBeforeTheCommitIsReported) {
  Folder f("replacement_batch_gone");
  const fs::path sub = f.dir() / "pages";
  fs::create_directory(sub);
  ReplacementBatch batch;
  ReplacementFile file;
  ASSERT_TRUE(file.create((sub / "0001.emf").string()));
  ASSERT_TRUE(file.write("new"));
  ASSERT_TRUE(file.addTo(batch));
  // The folder disappears between the handover and the commit, so the commit fails with an error
  // naming it.
  fs::remove_all(sub);
  std::string error;
  EXPECT_FALSE(batch.commit(sub.string(), &error));
  EXPECT_NE(error.find("pages"), std::string::npos) << error;
}

TEST(ReplacementFile, AFolderThatCannotTakeTheFileIsReported) {
  Folder f("replacement_nowhere");
  f.write("plain", "a file where a folder should be");
  ReplacementFile file;
  // One path component is a regular file, so create fails with the path in the error, and later
  // write and commit calls also fail.
  EXPECT_FALSE(file.create(f.path("plain") + "/page.emf"));
  EXPECT_NE(file.error().find("plain/page.emf"), std::string::npos) << file.error();
  EXPECT_FALSE(file.write("x"));
  EXPECT_FALSE(file.commit());
}

}  // namespace
}  // namespace kumi::platform
