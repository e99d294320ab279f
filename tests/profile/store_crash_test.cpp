// Crash safety: a writer that saves in a loop is killed with SIGKILL at random moments; each
// time the file must open, pass SQLite's integrity check and hold the last saved values.
#include <fcntl.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tests/profile/ProfileTestSupport.h"

using kp::Store;

namespace {

// The child: from the stored counter on, writes counter + a matching text, saves, and reports
// every saved counter on the pipe. Never returns.
[[noreturn]] void WriteUntilKilled(const std::string& path, int ackFd) {
  std::string error;
  if (!Store::Open(path, &error)) _exit(3);
  for (int i = Store::GetInt("counter") + 1;; ++i) {
    Store::SetInt("counter", i);
    // Larger than a page, so that one save touches several pages of the file.
    Store::SetString("text", std::to_string(i) + std::string(5000, 'k'));
    Store::SetInt("other" + std::to_string(i % 7), i);
    if (!Store::Save()) _exit(4);
    if (write(ackFd, &i, sizeof i) != sizeof i) _exit(5);
  }
}

struct Checked {
  std::string integrity;
  int counter = -1;
  std::string text;
};

Checked CheckWithSqlite(const std::string& path) {
  Checked c;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
    c.integrity = "cannot open";
    sqlite3_close(db);
    return c;
  }
  auto one = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    std::string out;
    if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW && sqlite3_column_text(s, 0))
      out = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    sqlite3_finalize(s);
    return out;
  };
  c.integrity = one("PRAGMA integrity_check");
  std::string counter = one("SELECT value FROM keyvalue WHERE key = 'counter'");
  c.counter = counter.empty() ? 0 : std::stoi(counter);
  c.text = one("SELECT value FROM keyvalue WHERE key = 'text'");
  sqlite3_close(db);
  return c;
}

}  // namespace

TEST(StoreCrash, KilledWriterNeverCorruptsAndKeepsTheLastSave) {
  kptest::TempDir dir;
  const std::string path = dir.File("profile.db");
  Store::UseMemory();
  std::mt19937 rng(20241223);
  std::uniform_int_distribution<int> delayUs(0, 25000);
  int known = 0;  // the counter verified after the previous round
  int roundsWithSaves = 0;
  const int kRounds = 40;
  for (int round = 0; round < kRounds; ++round) {
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(acks[0]);
      WriteUntilKilled(path, acks[1]);
    }
    close(acks[1]);
    // Most rounds wait for the first save and then kill mid-loop; every fifth one kills at any
    // moment from the start, opening and creating the file included.
    int lastAck = known, value = 0;
    if (round % 5 != 0 && read(acks[0], &value, sizeof value) == sizeof value) lastAck = value;
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status))
        << "round " << round << ": the writer stopped by itself, status " << status;

    while (read(acks[0], &value, sizeof value) == sizeof value) lastAck = value;
    close(acks[0]);
    roundsWithSaves += lastAck > known;

    Checked c = CheckWithSqlite(path);
    if (c.integrity == "cannot open" && known == 0 && lastAck == 0)
      continue;  // killed before creating it
    ASSERT_EQ(c.integrity, "ok") << "round " << round;
    // The save after the last acknowledged one may have committed just before the kill.
    ASSERT_GE(c.counter, lastAck) << "round " << round << ": an acknowledged save was lost";
    ASSERT_LE(c.counter, lastAck + 1) << "round " << round;
    if (c.counter > 0) {
      ASSERT_EQ(c.text, std::to_string(c.counter) + std::string(5000, 'k'))
          << "round " << round << ": the values of one save must land together";
    }

    std::string error;
    ASSERT_TRUE(Store::Open(path, &error)) << "round " << round << ": " << error;
    EXPECT_EQ(Store::GetInt("counter"), c.counter);
    Store::Close();
    known = c.counter;
  }
  EXPECT_GE(roundsWithSaves, kRounds / 2) << "most rounds should be killed mid-way through saving";
  Store::UseMemory();
}
