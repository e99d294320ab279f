// `kobbin-plane profile show` and `profile set`: the decoded profile as support sees it, read
// without changes, and the exit code 2 for bad input.
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <set>

#include "platform/store/QuotedText.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRecords.h"
#include "profile/StageProgress.h"
#include "tests/profile/GameBinary.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

using kptest::GameRun;
using kptest::Listing;
using kptest::ReadAll;

GameRun Show(const std::string& path) {
  return kptest::RunGame("profile show --profile '" + path + "'");
}

// How to run the binary so that file permissions bind it: the superuser ignores them, so as
// root it runs as "nobody". Nothing when that is not possible here.
std::optional<std::string> Unprivileged() {
  if (geteuid() != 0) return std::string();
  if (access("/usr/bin/setpriv", X_OK) != 0) return std::nullopt;
  return std::string("/usr/bin/setpriv --reuid=65534 --regid=65534 --clear-groups ");
}

// Runs `sql` on the file directly, as a person with an SQLite shell would.
void ByHand(const std::string& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK)
      << (message ? message : "");
  sqlite3_free(message);
  sqlite3_close(db);
}

size_t Lines(const std::string& text) { return std::count(text.begin(), text.end(), '\n'); }

class ProfileCommand : public kptest::ProfileFixture {
 protected:
  // Writes a profile file through the game's own writers.
  void Prepare(const std::function<void()>& fill) {
    std::string error;
    ASSERT_TRUE(Store::Open(path, &error)) << error;
    fill();
    Store::Close();
  }
  kptest::TempDir dir;
  std::string path = dir.File("profile.db");
};

void Has(const std::string& out, const std::string& part) {
  EXPECT_NE(out.find(part), std::string::npos) << "missing \"" << part << "\" in:\n" << out;
}

}  // namespace

TEST_F(ProfileCommand, ShowsEveryDecodedValue) {
  Prepare([] {
    SetPlaneLevels(MainRun().kobbinPlane, kptest::SampleLevels());
    SetPlanePurse(MainRun().kobbinPlane, {1234, 56000, 2, 0, 1, 3});
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    WriteMaxStage(4);
    Store::Save();
  });
  GameRun r = Show(path);
  EXPECT_EQ(r.code, 0) << r.out;
  Has(r.out, "profile:    " + path);
  Has(r.out, "  health          3\n");
  Has(r.out, "  armor           10\n");
  Has(r.out, "  double stars    2\n");
  Has(r.out, "  bomb            10\n");
  Has(r.out, "stars:      1234\n");
  Has(r.out, "best score: 56000\n");
  Has(r.out, "  laser           2\n");
  Has(r.out, "  bomb            3\n");
  Has(r.out, "trusted max stage: 4 (\"MaxStage\" 4, shadows agree)");
}

TEST_F(ProfileCommand, ReportsWhatTheGameWouldDoWithoutDoingIt) {
  struct Case {
    const char* what;
    std::function<void()> fill;
    std::vector<std::string> shown;
  };
  const Case cases[] = {
      {"new profile",
       [] { Store::SetInt("SoundOn", 1); },
       {"records:    none yet", "trusted max stage: 1 (no \"MaxStage\" yet)"}},
      {"edited max stage",
       [] {
         KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
         WriteMaxStage(2);
         Store::SetInt(kMaxStageKey, 9);
       },
       {"trusted max stage: 1 (\"MaxStage\" 9, shadows DO NOT agree)"}},
      {"unreadable levels",
       [] {
         KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
         Store::SetString(kLevelsKey, kptest::WithField(EncodeLevels({}), 2, "oops"));
       },
       {"unreadable: record \"Sarma\" field 3 (main gun) \"oops\" is not a whole number"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(path);
    Prepare(c.fill);
    GameRun r = Show(path);
    EXPECT_EQ(r.code, 0) << r.out;
    for (const std::string& s : c.shown) Has(r.out, s);
  }
  // The unreadable record is still there, untouched.
  std::string error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(Store::GetString(kLevelsKey), kptest::WithField(EncodeLevels({}), 2, "oops"));
  EXPECT_FALSE(Store::HasKey("SarmaUnreadable"));
  Store::UseMemory();
}

TEST_F(ProfileCommand, MissingFileIsReportedNotCreated) {
  std::string missing = dir.File("nowhere/profile.db");
  GameRun r = Show(missing);
  EXPECT_EQ(r.code, 2);
  Has(r.out, "no profile at " + missing);
  EXPECT_FALSE(std::filesystem::exists(dir.File("nowhere")));
}

TEST_F(ProfileCommand, BadInputExitsWith2LikeEveryOtherCommand) {
  std::filesystem::create_directories(dir.File("folder"));
  struct Case {
    const char* what;
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      {"show of a device", "profile show --profile /dev/null", "no profile at /dev/null"},
      {"set into a folder", "profile set guns=3 --profile '" + dir.File("folder") + "'",
       "is a folder"},
      {"set of an unknown name", "profile set luck=3 --profile '" + path + "'", "not NAME=VALUE"},
      {"set of a level out of range", "profile set guns=11 --profile '" + path + "'",
       "guns must be a whole number from 0 to 10"},
      {"set of a number too long",
       "profile set stars=99999999999999999999 --profile '" + path + "'",
       "stars must be a whole number from 0 to 1000000000"},
      {"set without words", "profile set --profile '" + path + "'", "NAME=VALUE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameRun r = kptest::RunGame(c.args);
    EXPECT_EQ(r.code, 2) << r.out;
    Has(r.out, c.said);
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1) << r.out;
  }
  EXPECT_FALSE(std::filesystem::exists(path)) << "nothing was written";
  EXPECT_FALSE(std::filesystem::exists("/dev/null.lock"));
}

namespace {

const Levels kHandLevels = {3, 10, 0, 7, 1, 4, 9, 2, 6, 8, 5, 10};
const Purse kHandPurse = {1000, 56000, 2, 0, 1, 3};

}  // namespace

// A profile damaged by hand, then `profile set stars=5`: the damaged value is kept under the
// backup key exactly as it was stored, the readable record keeps its values, one line says so.
TEST_F(ProfileCommand, SetOnADamagedRecordRepairsItAsTheGameDoes) {
  std::string huge = std::string(1 << 20, '9') + "z";
  struct Case {
    const char* what;
    const char* key;    // the record damaged by hand
    std::string value;  // SQL for its new value
    std::string said;   // in the line on stderr about the repair
    size_t lines = 1;   // a value of a kind the game never writes has its own warning first
  };
  const Case cases[] = {
      {"a level that is not a number", "Sarma",
       "'" + kptest::WithField(EncodeLevels(kHandLevels), 1, "oops") + "'",
       "field 2 (armor) \"oops\" is not a whole number"},
      {"a purse with too few fields", "Uzengije", "'8309#12011'",
       "record \"Uzengije\" has 2 fields, needs 6"},
      {"levels stored as an SQL integer", "Sarma", "42", "the whole number 42"},
      {"levels stored as a blob", "Sarma", "x'00ff'", "a blob of 2 bytes", 2},
      {"a purse stored as NULL", "Uzengije", "NULL", "is not a text but NULL", 2},
      {"a megabyte level field", "Sarma",
       "'" + kptest::WithField(EncodeLevels(kHandLevels), 1, huge) + "'",
       "field 2 (armor) \"" + std::string(kp::kQuotedPrefix, '9') + "...\" (1048577 bytes)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kptest::ResetProcessState();
    std::filesystem::remove(path);
    Prepare([] {
      SetPlaneLevels(MainRun().kobbinPlane, kHandLevels);
      SetPlanePurse(MainRun().kobbinPlane, kHandPurse);
      KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    });
    ByHand(path,
           std::string("UPDATE keyvalue SET value = ") + c.value + " WHERE key = '" + c.key + "'");
    ByHand(path, std::string("CREATE TABLE before AS SELECT typeof(value) AS t, hex(value) AS h"
                             " FROM keyvalue WHERE key = '") +
                     c.key + "'");

    GameRun r = kptest::RunGameApart("profile set stars=5 --profile '" + path + "'");
    EXPECT_EQ(r.code, 0) << r.err.substr(0, 500);
    Has(r.out, "updated");
    EXPECT_EQ(Lines(r.err), c.lines) << r.err.substr(0, 500);
    EXPECT_LT(r.err.size(), 400u * c.lines) << "quoted short";
    Has(r.err, c.said);
    Has(r.err, std::string("\"") + c.key + "Unreadable\"");

    // The backup holds the stored value, kind and bytes.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    std::string same = std::string(
                           "SELECT count(*) FROM keyvalue, before WHERE typeof(value) = t AND "
                           "hex(value) = h AND key = '") +
                       c.key + "Unreadable'";
    ASSERT_EQ(sqlite3_prepare_v2(db, same.c_str(), -1, &q, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(q, 0), 1) << "the damaged value is still in the store";
    sqlite3_finalize(q);
    sqlite3_close(db);

    std::string error;
    kptest::LogLines quiet;  // the warning about a backup of another kind
    ASSERT_TRUE(Store::Open(path, &error)) << error;
    RecordsView now = ViewRecords();
    Store::UseMemory();
    EXPECT_TRUE(now.readable) << now.problem;
    bool levelsDamaged = std::string(c.key) == kLevelsKey;
    EXPECT_EQ(now.levels, levelsDamaged ? Levels{} : kHandLevels);
    Purse purse = levelsDamaged ? kHandPurse : Purse{};
    purse[kStars] = 5;
    EXPECT_EQ(now.purse, purse) << "the readable record keeps its values";
  }
}

TEST_F(ProfileCommand, SetSaysUpdatedOnlyOnceItIsOnDisk) {
  Prepare([] {
    SetPlanePurse(MainRun().kobbinPlane, kHandPurse);
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
  });
  // Another program (an SQLite shell, a backup tool) holds a write transaction on the file.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  GameRun r = kptest::RunGameApart("profile set stars=5 --profile '" + path + "'");
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  EXPECT_EQ(r.code, 2) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Lines(r.err), 1u) << r.err;
  Has(r.err, "cannot save");
  Has(r.err, "the profile was not changed");
  std::string error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(ViewRecords().purse, kHandPurse) << "nothing was written";
  Store::UseMemory();

  // A profile the user may not write: refused in one line, left as it was.
  std::optional<std::string> as = Unprivileged();
  if (!as) GTEST_SKIP() << "no way to run without the superuser's rights";
  chmod(path.c_str(), 0444);
  std::filesystem::permissions(dir.File(""), std::filesystem::perms::all);
  const std::string stored = ReadAll(path);
  r = kptest::RunGameApart("profile set stars=5 --profile '" + path + "'", *as);
  EXPECT_EQ(r.code, 2) << r.out << r.err;
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(Lines(r.err), 1u) << r.err;
  Has(r.err, "cannot be written");
  EXPECT_EQ(ReadAll(path), stored);
  EXPECT_EQ(Listing(dir.File("")), std::set<std::string>{"profile.db"});
}

TEST_F(ProfileCommand, ShowReadsWhereNothingCanBeWrittenAndLeavesNothingBeside) {
  std::string huge = std::string(1 << 20, '9') + "z";
  Prepare([&] {
    SetPlanePurse(MainRun().kobbinPlane, kHandPurse);
    KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    Store::SetString(kLevelsKey, kptest::WithField(EncodeLevels({}), 4, huge));
  });
  std::optional<std::string> as = Unprivileged();
  if (!as) GTEST_SKIP() << "no way to run without the superuser's rights";
  chmod(path.c_str(), 0444);
  chmod(dir.File("").c_str(), 0555);
  GameRun r = kptest::RunGameApart("profile show --profile '" + path + "'", *as);
  chmod(dir.File("").c_str(), 0755);
  EXPECT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(r.err, "");
  Has(r.out, "stars:      1000\n");
  Has(r.out, "levels:     unreadable: record \"Sarma\" field 5 (side gun) \"" +
                 std::string(kp::kQuotedPrefix, '9') + "...\" (1048577 bytes)");
  EXPECT_LT(r.out.size(), 2000u) << "the long field is quoted short";
  EXPECT_EQ(Listing(dir.File("")), std::set<std::string>{"profile.db"});

  // While the game has the file open (and its latest save still in the log), show reads that.
  std::string error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  MainRun().kobbinPlane.stars = 77;
  KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
  r = kptest::RunGameApart("profile show --profile '" + path + "'");
  EXPECT_EQ(r.code, 0) << r.err;
  Has(r.out, "stars:      77\n");

  // The same files as a run killed before it merged its log leaves them, in a read-only folder:
  // the latest saves cannot be read there, and that is said rather than showing older values.
  std::string crashed = dir.File("crashed");
  std::filesystem::create_directories(crashed);
  for (const char* file : {"profile.db", "profile.db-wal"})
    std::filesystem::copy_file(dir.File(file), crashed + "/" + file);
  Store::UseMemory();
  chmod(crashed.c_str(), 0555);
  r = kptest::RunGameApart("profile show --profile '" + crashed + "/profile.db'", *as);
  chmod(crashed.c_str(), 0755);
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_EQ(Lines(r.err), 1u) << r.err;
  Has(r.err, "its latest saves are still in " + crashed + "/profile.db-wal");
}
