// Which paths the store opens: anything that cannot hold a profile is refused before a lock file
// or a database log is made beside it, and a clean close leaves nothing but the profile.
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
namespace fs = std::filesystem;

namespace {

// Tries to open the store on folders, devices, links, foreign files and real profiles in a
// temporary directory, then compares directory listings and file contents to see what the attempt
// left behind. Store is used through static calls and its state outlives a test, so the fixture
// switches it to memory before and after each one. ExpectRefused holds the checks that the
// refusals have in common.
class StorePath : public ::testing::Test {
 protected:
  void SetUp() override { Store::UseMemory(); }
  void TearDown() override { Store::UseMemory(); }
  kptest::TempDir dir;
};

// Opening `path` fails with one line naming it and the `reason`, and leaves no companion file.
void ExpectRefused(const std::string& path, const std::string& reason) {
  SCOPED_TRACE(path);
  std::string error;
  EXPECT_FALSE(Store::Open(path, &error));
  EXPECT_FALSE(Store::IsOpen());
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find(reason), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  // The lock file and the three side files SQLite can make. symlink_status looks at the name
  // itself, so even a link to nothing would count as left behind.
  for (const char* beside : {".lock", "-journal", "-wal", "-shm"})
    EXPECT_FALSE(fs::exists(fs::symlink_status(path + beside))) << path + beside;
}

}  // namespace

TEST_F(StorePath, WhatCannotHoldAProfileIsRefusedWithoutATrace) {
  fs::create_directories(dir.File("folder"));
  // A link is judged by what it leads to: this one must get the same answer as /dev/null itself.
  fs::create_symlink("/dev/null", dir.File("to-null"));
  fs::create_symlink(dir.File("nowhere/at/all"), dir.File("dangling"));
  const std::string text = "root:x:0:0:root:/root:/bin/bash\n";
  std::ofstream(dir.File("passwd")) << text;
  std::ofstream(dir.File("file")) << "x";
  // Taken once the inputs exist, so a later difference can only come from the attempts to open.
  std::set<std::string> before = kptest::Listing(dir.File(""));

  struct Case {
    std::string path, reason;
  };
  const Case cases[] = {
      {dir.File("folder"), "is a folder"},
      {"/dev/null", "is a device"},
      {dir.File("to-null"), "is a device"},
      {dir.File("dangling"), "link to nothing"},
      {dir.File("passwd"), "not an SQLite database"},
      {dir.File("file/profile.db"), "not a folder"},
  };
  for (const Case& c : cases) ExpectRefused(c.path, c.reason);
  EXPECT_EQ(kptest::Listing(dir.File("")), before) << "nothing was made in the folder";
  EXPECT_EQ(kptest::Listing(dir.File("folder")), std::set<std::string>{});
  EXPECT_EQ(kptest::ReadAll(dir.File("passwd")), text) << "a file that is not ours stays as it was";
}

TEST_F(StorePath, ReadOnlyFolderIsRefusedWithoutATrace) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  fs::path ro = dir.File("read-only");
  fs::create_directories(ro);
  std::string error;
  // Made while the folder is still writable, so that an existing profile can be tried below as
  // well as a new one.
  ASSERT_TRUE(Store::Open((ro / "old.db").string(), &error)) << error;
  Store::SetInt("x", 1);
  Store::Close();
  chmod(ro.c_str(), 0555);
  std::set<std::string> before = kptest::Listing(ro);
  ExpectRefused((ro / "profile.db").string(), "not writable");
  // The missing sub folder could only be made inside the read-only one.
  ExpectRefused((ro / "sub/profile.db").string(), "not writable");
  ExpectRefused((ro / "old.db").string(), "not writable");
  EXPECT_EQ(kptest::Listing(ro), before);
  // Write permission comes back so that old.db can be deleted from the folder.
  chmod(ro.c_str(), 0755);
}

TEST_F(StorePath, CleanCloseLeavesOnlyTheProfile) {
  std::string path = dir.File("profile.db"), error;
  for (int round = 0; round < 2; ++round) {  // a new file, then the existing one
    ASSERT_TRUE(Store::Open(path, &error)) << error;
    EXPECT_TRUE(fs::exists(path + ".lock")) << "held while open";
    Store::SetInt("Stars", 10 + round);
    Store::Close();
    EXPECT_EQ(kptest::Listing(dir.File("")), std::set<std::string>{"profile.db"});
  }
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  // The second round wrote 10 + 1 over the first round's 10.
  EXPECT_EQ(Store::GetInt("Stars"), 11);
}

TEST_F(StorePath, AnEmptyFileOrALinkToAProfileIsUsed) {
  std::string empty = dir.File("empty.db"), error;
  // Creates a file of zero bytes, which SQLite takes as a new, empty database.
  std::ofstream{empty};
  ASSERT_TRUE(Store::Open(empty, &error)) << error;
  Store::SetInt("Stars", 3);
  Store::Close();
  fs::create_symlink(empty, dir.File("link.db"));
  ASSERT_TRUE(Store::Open(dir.File("link.db"), &error)) << error;
  EXPECT_EQ(Store::GetInt("Stars"), 3);
}
