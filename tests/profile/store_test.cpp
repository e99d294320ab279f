// The key-value store: values and types in memory, the file across reopening, the lock against
// a second running copy, damaged files and the default location.
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "tests/profile/ProfileTestSupport.h"

using kp::Store;

namespace {

// Drives the store through its static calls and checks it from outside as well, with plain file
// reads, forked processes and direct SQLite connections. A value set is readable at once and
// reaches the file on Save, on Close or when another file is opened; after Close an empty
// in-memory store takes over. That state outlives a test, so the fixture switches to a fresh
// in-memory store before and after each one.
class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { Store::UseMemory(); }
  void TearDown() override { Store::UseMemory(); }
  kptest::TempDir dir;
};

// Keys and values a careless implementation would mangle.
const std::vector<std::pair<std::string, std::string>> kAwkwardTexts = {
    {"Sarma", "3817#1046#5290"},
    {"it's", "'; DROP TABLE keyvalue; --"},
    {"ghE67+=as23 text", "line one\nline two"},
    {"empty", ""},
    {"unicode", "Kobbin \xC5\xA1 \xE2\x98\x85"},
};

}  // namespace

TEST_F(StoreTest, MemoryKeysHoldOneTypeEachAndReadAsDefaultsOtherwise) {
  EXPECT_FALSE(Store::IsOpen());
  EXPECT_FALSE(Store::HasKey("Stars"));
  // An absent key reads as 0 or as empty text, so only HasKey can tell it from a key that really
  // holds such a value.
  EXPECT_EQ(Store::GetInt("Stars"), 0);
  EXPECT_EQ(Store::GetString("Stars"), "");

  Store::SetInt("Stars", -42);
  Store::SetString("VremeQuit", "12/23/2024 10:00:00");
  EXPECT_TRUE(Store::HasKey("Stars"));
  EXPECT_EQ(Store::GetInt("Stars"), -42);
  EXPECT_EQ(Store::GetString("Stars"), "") << "an int key has no text";
  EXPECT_EQ(Store::GetInt("VremeQuit"), 0) << "a text key has no int";

  Store::SetString("Stars", "now a text");  // a later write replaces the type too
  EXPECT_EQ(Store::GetInt("Stars"), 0);
  EXPECT_EQ(Store::GetString("Stars"), "now a text");

  Store::DeleteKey("Stars");
  // Deleting a key that does not exist is allowed and does nothing.
  Store::DeleteKey("NeverThere");
  EXPECT_FALSE(Store::HasKey("Stars"));
  EXPECT_TRUE(Store::Save()) << "saving the in-memory store is a no-op that succeeds";

  Store::UseMemory();
  EXPECT_FALSE(Store::HasKey("VremeQuit")) << "a fresh in-memory store is empty";
}

TEST_F(StoreTest, FileKeepsSavedValuesAcrossReopeningAndCreatesItsFolders) {
  std::string path = dir.File("nested/deeper/profile.db");
  std::string error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_TRUE(Store::IsOpen());
  EXPECT_EQ(Store::Path(), path);
  Store::SetInt("MaxStage", 7);
  Store::SetInt("min", INT32_MIN);
  Store::SetInt("max", INT32_MAX);
  for (auto& [k, v] : kAwkwardTexts) Store::SetString(k, v);
  Store::SetInt("doomed", 1);
  // Puts "doomed" into the file first; deleted before any save, it would only show that memory
  // forgets it.
  ASSERT_TRUE(Store::Save());
  Store::DeleteKey("doomed");
  Store::Close();  // flushes the delete
  EXPECT_FALSE(Store::IsOpen());
  EXPECT_FALSE(Store::HasKey("MaxStage")) << "after Close the store is a fresh in-memory one";

  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(Store::GetInt("MaxStage"), 7);
  EXPECT_EQ(Store::GetInt("min"), INT32_MIN);
  EXPECT_EQ(Store::GetInt("max"), INT32_MAX);
  for (auto& [k, v] : kAwkwardTexts) {
    EXPECT_TRUE(Store::HasKey(k)) << k;
    EXPECT_EQ(Store::GetString(k), v) << k;
  }
  EXPECT_FALSE(Store::HasKey("doomed"));
}

TEST_F(StoreTest, OpeningAnotherFileSavesTheFirst) {
  std::string a = dir.File("a.db"), b = dir.File("b.db"), error;
  ASSERT_TRUE(Store::Open(a, &error)) << error;
  Store::SetInt("x", 1);
  ASSERT_TRUE(Store::Open(b, &error)) << error;
  // Each file has its own keys: x was saved to a.db and must not show up in b.db.
  EXPECT_FALSE(Store::HasKey("x"));
  ASSERT_TRUE(Store::Open(a, &error)) << error;
  EXPECT_EQ(Store::GetInt("x"), 1);
}

TEST_F(StoreTest, SecondRunningCopyIsRefusedUntilTheFirstDies) {
  std::string path = dir.File("profile.db");
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  // The lock has to be held by another process, as it would be with a second running copy.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::string e;
    char ok = Store::Open(path, &e) ? 'y' : 'n';
    [[maybe_unused]] ssize_t n = write(ready[1], &ok, 1);
    // Never returns: the child must stay alive to keep the lock until the parent kills it.
    for (;;) pause();
  }
  // With the parent's copy of the write end closed, the read below returns 0 bytes if the child
  // dies early, instead of waiting for ever.
  close(ready[1]);
  char got = 0;
  // Blocks until the child has tried its Open, so the parent cannot get to the lock first.
  ASSERT_EQ(read(ready[0], &got, 1), 1);
  close(ready[0]);
  ASSERT_EQ(got, 'y');

  std::string error;
  EXPECT_FALSE(Store::Open(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_NE(error.find("in use by another running copy"), std::string::npos) << error;
  EXPECT_NE(error.find(std::to_string(child)), std::string::npos) << "names the holder: " << error;
  EXPECT_FALSE(Store::IsOpen());

  kill(child, SIGKILL);
  // Returns once the child is gone, so its lock is released before the next Open.
  waitpid(child, nullptr, 0);
  EXPECT_TRUE(Store::Open(path, &error)) << "the lock dies with its process: " << error;
}

TEST_F(StoreTest, DamagedFileIsReportedAndLeftAlone) {
  std::string path = dir.File("profile.db");
  // Long enough to hold SQLite's 100-byte header, but without the signature that a database starts
  // with.
  const std::string junk(8192, 'k');
  std::ofstream(path, std::ios::binary) << junk;
  std::string error;
  EXPECT_FALSE(Store::Open(path, &error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
  EXPECT_FALSE(Store::IsOpen());
  EXPECT_EQ(kptest::ReadAll(path), junk) << "a file that is not ours is never written over";
}

TEST_F(StoreTest, DefaultPathFollowsTheDataHome) {
  // Copies the value, since the pointer from getenv may not survive a later setenv, and keeps
  // "unset" apart from "empty".
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
  };
  std::optional<std::string> xdg = saved("XDG_DATA_HOME"), home = saved("HOME");
  struct Case {
    const char* xdg;  // null: unset
    const char* home;
    const char* expected;
  };
  // An absolute XDG_DATA_HOME wins; when it is unset or relative, the path falls back to
  // .local/share under HOME.
  for (const Case& c :
       {Case{"/data/x", "/home/p", "/data/x/kobbin-plane/profile.db"},
        Case{nullptr, "/home/p", "/home/p/.local/share/kobbin-plane/profile.db"},
        Case{"relative/dir", "/home/p", "/home/p/.local/share/kobbin-plane/profile.db"}}) {
    if (c.xdg)
      setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      unsetenv("XDG_DATA_HOME");
    setenv("HOME", c.home, 1);
    EXPECT_EQ(Store::DefaultPath(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  // The environment belongs to the whole process, so later tests would see the changed values. A
  // variable that was unset before is unset again, not set to empty text.
  if (xdg)
    setenv("XDG_DATA_HOME", xdg->c_str(), 1);
  else
    unsetenv("XDG_DATA_HOME");
  if (home)
    setenv("HOME", home->c_str(), 1);
  else
    unsetenv("HOME");
}

TEST_F(StoreTest, ValuesWeDidNotWriteReadAsDefaultsAndAreKept) {
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  // Open has made the keyvalue table by now; closing gives up the file before the direct
  // connection writes to it.
  Store::Close();
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  // None of these fits the store's two types: 2.5 is no integer, 99999999999 is above INT32_MAX
  // (2147483647) and a blob is not text.
  ASSERT_EQ(sqlite3_exec(db,
                         "INSERT INTO keyvalue VALUES ('real', 2.5), ('huge', 99999999999),"
                         " ('blob', x'00ff')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);

  kptest::LogLines log;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  for (const char* key : {"real", "huge", "blob"}) {
    EXPECT_TRUE(Store::HasKey(key)) << key;
    EXPECT_EQ(Store::GetInt(key), 0) << key;
    EXPECT_EQ(Store::GetString(key), "") << key;
  }
  // Each key was asked three times above, yet it is warned about once.
  EXPECT_EQ(log.lines.size(), 3u) << "one warning for each";
  for (const std::string& line : log.lines) EXPECT_NE(line.find(path), std::string::npos) << line;
  Store::SetInt("other", 1);
  Store::Close();
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_TRUE(Store::HasKey("real")) << "saving other keys leaves them as they are";
  EXPECT_TRUE(Store::HasKey("huge"));
}

TEST_F(StoreTest, AFailedFlushAtCloseIsReportedNotDropped) {
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  Store::SetInt("Stars", 1);
  // Commits 1, the value the file must still hold after the failed flush.
  ASSERT_TRUE(Store::Save());
  // Another program holds a write transaction on the file, so our flush cannot commit.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  // IMMEDIATE takes SQLite's write lock at once; a plain BEGIN would take no lock until the first
  // statement that needs one.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  Store::SetInt("Stars", 2);
  EXPECT_FALSE(Store::Save(&error));
  EXPECT_NE(error.find(path), std::string::npos) << error;
  EXPECT_EQ(Store::GetInt("Stars"), 2) << "still pending";
  {
    // Starts after the failed Save, so the single line counted here comes from Close.
    kptest::LogLines log;
    EXPECT_FALSE(Store::Close()) << "the close says it could not save";
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("error: profile " + path), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("the changes since the last save are lost"), std::string::npos)
        << log.lines[0];
  }
  // Gives up the write lock; while it is held, the last Close could not commit 3 either.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  // Back to the committed 1: the 2 was never written and went with the failed close.
  EXPECT_EQ(Store::GetInt("Stars"), 1);
  Store::SetInt("Stars", 3);
  EXPECT_TRUE(Store::Close(&error)) << error;
}

TEST_F(StoreTest, OpenToReadTakesNoLockAndRefusesToSave) {
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  Store::SetString("Sarma", "3817");
  Store::Close();
  ASSERT_TRUE(Store::OpenToRead(path, &error)) << error;
  EXPECT_EQ(Store::GetString("Sarma"), "3817");
  EXPECT_FALSE(std::filesystem::exists(path + ".lock"));
  {
    std::string writer;
    pid_t pid = fork();  // a second copy that writes is not kept out by a reader
    // The child opens for writing while the reader is still open in the parent. _exit ends it
    // without running the test program's own exit handlers, and the status carries the result
    // back.
    if (pid == 0) _exit(Store::Open(path, &writer) ? 0 : 1);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  // The change is accepted in memory; it is Save and Close that refuse it.
  Store::SetString("Sarma", "changed");
  EXPECT_FALSE(Store::Save(&error));
  EXPECT_NE(error.find("only to be read"), std::string::npos) << error;
  kptest::LogLines log;
  EXPECT_FALSE(Store::Close());
  ASSERT_TRUE(Store::OpenToRead(path, &error)) << error;
  EXPECT_EQ(Store::GetString("Sarma"), "3817");

  std::string empty = dir.File("empty.db");
  std::ofstream{empty};
  // A file of zero bytes reads as a profile without keys, while a missing file is refused below.
  ASSERT_TRUE(Store::OpenToRead(empty, &error)) << error;
  EXPECT_FALSE(Store::HasKey("Sarma"));
  EXPECT_FALSE(Store::OpenToRead(dir.File("missing.db"), &error));
  // An empty name gives the folder itself, and the error checked next is the one from this call.
  EXPECT_FALSE(Store::OpenToRead(dir.File(""), &error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}
