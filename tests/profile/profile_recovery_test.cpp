// Records that cannot be read: that record is reset, its old value kept, the log told once.
#include <sqlite3.h>

#include <filesystem>

#include "platform/store/QuotedText.h"
#include "profile/ProfileKeys.h"
#include "profile/ProfileRecords.h"
#include "profile/StoreKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using kp::Store;
using namespace profile;

namespace {

// Plants damaged levels ("Sarma") or purse ("Uzengije") records, runs a loader, then checks the
// live copy, the store, the backup keys and the log. A damaged record must come back as defaults,
// with its old value moved to the record's name plus "Unreadable", numbered if that key is taken,
// while the sound record stays as it was. Tests about flushing and foreign value kinds use a real
// file; the others set the records directly in the Store. LogLines has to exist before the loader
// runs to catch its line.
class ProfileRecovery : public kptest::ProfileFixture {};

// pos counts from 0 while the messages count from 1, so replacing pos 3 is reported as field 4.
// The other eleven fields stay valid.
std::string LevelsWithField(int pos, const std::string& text) {
  return kptest::WithField(EncodeLevels(kptest::SampleLevels()), pos, text);
}

struct BadProfile {
  const char* what;
  std::optional<std::string> levels;  // nothing: key absent
  std::optional<std::string> purse;
  std::string logged;  // part of the one log line
};

// Only the last case damages both records; in the others the sound one can be checked for
// survival. The expected log text pins which record or field is blamed and why.
std::vector<BadProfile> BadProfiles() {
  std::string goodLevels = EncodeLevels(kptest::SampleLevels());
  std::string goodPurse = EncodePurse(kptest::SamplePurse());
  // 1 << 20 sevens plus the x make 1048577 bytes. The text stops being a number only at its last
  // byte, and the log quotes just the first kQuotedPrefix characters.
  std::string huge = LevelsWithField(2, std::string(1 << 20, '7') + "x");
  return {
      {"too few level fields", "3817#1046", goodPurse, "record \"Sarma\" has 2 fields, needs 12"},
      {"a level that is not a number", LevelsWithField(3, "x1"), goodPurse,
       "record \"Sarma\" field 4 (wing gun) \"x1\" is not a whole number"},
      {"a level above 10", LevelsWithField(0, std::to_string(kLevelOffsets[0] + 11)), goodPurse,
       "field 1 (health) is level 11"},
      {"a megabyte field, quoted short", huge, goodPurse,
       "field 3 (main gun) \"" + std::string(kp::kQuotedPrefix, '7') +
           "...\" (1048577 bytes) is not a whole number"},
      {"a line break in a field", LevelsWithField(5, "1\n2"), goodPurse,
       "field 6 (magnet) \"1\\n2\" is not a whole number"},
      {"too few purse fields", goodLevels, std::string("7309#12011#436"),
       "record \"Uzengije\" has 3 fields, needs 6"},
      {"a purse field that is not a number", goodLevels, std::string("a#b#c#d#e#f"),
       "record \"Uzengije\" field 1 (stars) \"a\""},
      {"the purse missing", goodLevels, std::nullopt, "record \"Uzengije\" is missing"},
      {"the levels missing", std::nullopt, goodPurse, "record \"Sarma\" is missing"},
      {"both unreadable", std::string("bad"), std::string("worse"),
       "record \"Sarma\" has 1 field, needs 12; record \"Uzengije\" has 1 field, needs 6"},
  };
}

// Asks the real decoder, so the expected values follow its verdict; a missing record counts as
// unreadable. The test of text must come first, since an empty optional may not be dereferenced.
// out gets one slot for each offset in the layout.
bool Readable(const std::optional<std::string>& text, const RecordLayout& layout) {
  std::vector<int> out(layout.offsets.size());
  std::string why;
  return text && DecodeRecord(layout, *text, out, &why);
}

// An empty optional leaves its key unset, so this counts on a store that does not hold the key
// from an earlier case.
void Plant(const BadProfile& bad) {
  if (bad.levels) Store::SetString(kLevelsKey, *bad.levels);
  if (bad.purse) Store::SetString(kPurseKey, *bad.purse);
}

}  // namespace

TEST_F(ProfileRecovery, EachLoaderResetsOnlyTheDamagedRecordKeepsItsTextAndSaysSoOnce) {
  for (bool inShop : {false, true}) {
    for (const BadProfile& bad : BadProfiles()) {
      SCOPED_TRACE(std::string(bad.what) + (inShop ? " (shop)" : " (gameplay)"));
      // All cases share one fixture, so the state is cleared here. A backup left by the previous
      // case would push the next one to a numbered key and fail the checks.
      kptest::ResetProcessState();
      Store::SetInt(kTutorialCompletedKey, 2);
      Plant(bad);
      MainRun().kobbinPlane.stars = 999;
      kptest::LogLines log;
      Shop* shop = nullptr;
      if (inShop)
        shop = CreateShop();
      else
        CreatePlane();

      // The readable record keeps its values; the damaged one holds the defaults, in the
      // mirror and in the store.
      bool levelsKept = Readable(bad.levels, kLevelsRecord);
      bool purseKept = Readable(bad.purse, kPurseRecord);
      Levels levels = levelsKept ? kptest::SampleLevels() : Levels{};
      Purse purse = purseKept ? kptest::SamplePurse() : Purse{};
      if (inShop) {
        EXPECT_EQ(ShopLevels(*shop), levels);
        EXPECT_EQ(ShopPurse(), purse);
      } else {
        EXPECT_EQ(PlaneLevels(MainRun().kobbinPlane), levels);
        EXPECT_EQ(PlanePurse(MainRun().kobbinPlane), purse);
        if (!levelsKept) {
          EXPECT_EQ(MainRun().kobbinPlane.health, 1000);
        }
      }
      RecordsView now = ViewRecords();
      EXPECT_TRUE(now.readable) << now.problem;
      EXPECT_EQ(now.levels, levels);
      EXPECT_EQ(now.purse, purse);

      // The old text of the damaged record is kept, word for word; nothing else is backed up.
      EXPECT_EQ(Store::HasKey("SarmaUnreadable"), bad.levels && !levelsKept);
      // A missing key is expected to read as an empty text, which fits both a kept record and one
      // that was absent from the start; the HasKey check tells these from a real backup.
      EXPECT_EQ(Store::GetString("SarmaUnreadable"), levelsKept ? "" : bad.levels.value_or(""));
      EXPECT_EQ(Store::HasKey("UzengijeUnreadable"), bad.purse && !purseKept);
      EXPECT_EQ(Store::GetString("UzengijeUnreadable"), purseKept ? "" : bad.purse.value_or(""));

      // This is an ASSERT because the next line indexes lines[0]. A single line is expected even
      // when both records are damaged.
      ASSERT_EQ(log.lines.size(), 1u);
      const std::string& line = log.lines[0];
      EXPECT_LT(line.size(), 400u) << "a short line: " << line.substr(0, 400);
      // The case with a line break inside a field depends on this: the break has to be logged as a
      // backslash and an n.
      EXPECT_EQ(line.find('\n'), std::string::npos) << line;
      EXPECT_NE(line.find("profile (in memory)"), std::string::npos) << line;
      EXPECT_NE(line.find(bad.logged), std::string::npos) << line;
      EXPECT_NE(line.find("reset to defaults"), std::string::npos) << line;
      if (bad.levels && !levelsKept) {
        EXPECT_NE(line.find("\"SarmaUnreadable\""), std::string::npos) << line;
      }
      if (bad.purse && !purseKept) {
        EXPECT_NE(line.find("\"UzengijeUnreadable\""), std::string::npos) << line;
      }
      if (levelsKept || purseKept) {
        EXPECT_NE(line.find("the other record keeps its values"), std::string::npos) << line;
      }
    }
  }
}

TEST_F(ProfileRecovery, ALaterBadRecordNeverOverwritesAnEarlierBackup) {
  kptest::LogLines log;
  Store::SetString(kLevelsKey, "first");
  Store::SetString(kPurseKey, "1");
  CreatePlane();
  // The first load has already reset this record, so it is damaged again to force a second backup,
  // which must take the key ending in 2.
  Store::SetString(kLevelsKey, "second");
  // Makes the next CreatePlane a run start whatever the stage is, so that it reads the records
  // again.
  MainRun().levelGenerator.checkpoint = true;
  CreatePlane();
  EXPECT_EQ(Store::GetString("SarmaUnreadable"), "first");
  EXPECT_EQ(Store::GetString("SarmaUnreadable2"), "second");
  EXPECT_EQ(Store::GetString("UzengijeUnreadable"), "1");
  EXPECT_FALSE(Store::HasKey("UzengijeUnreadable2")) << "the reset purse read well the 2nd time";
  EXPECT_EQ(log.lines.size(), 2u);
}

TEST_F(ProfileRecovery, ResetAndBackupReachTheDiskTogether) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db"), error;
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  Store::SetString(kLevelsKey, "3817#oops");
  Store::SetString(kPurseKey, EncodePurse(kptest::SamplePurse()));
  ASSERT_TRUE(Store::Save());
  {
    kptest::LogLines log;
    CreateShop();
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find(path), std::string::npos) << "names the file: " << log.lines[0];
  }
  // No Save is called after CreateShop, so what the reopened file holds was flushed by the loader
  // itself.
  ASSERT_TRUE(Store::Open(path, &error)) << error;
  EXPECT_EQ(Store::GetString("SarmaUnreadable"), "3817#oops");
  EXPECT_FALSE(Store::HasKey("UzengijeUnreadable"));
  RecordsView now = ViewRecords();
  EXPECT_TRUE(now.readable);
  EXPECT_EQ(now.purse, kptest::SamplePurse()) << "the sound purse is kept";
  Store::UseMemory();
}

// A record the game did not write as a text (an SQL integer, real, blob or NULL) is backed up
// as it was stored, kind and value, not as an empty text.
TEST_F(ProfileRecovery, ARecordOfAnotherKindIsBackedUpWithItsValue) {
  kptest::TempDir dir;
  std::string path = dir.File("profile.db"), error;
  // hex() works on the text form of a number: 5 gives 35 and 2.5 gives 322E35. The text '5' would
  // give 35 too, so typeof() is needed to prove that the kind was kept.
  struct Case {
    const char* sql;     // the stored value
    const char* type;    // typeof() in the file
    const char* hex;     // hex() in the file
    const char* logged;  // part of the log line
  };
  const Case cases[] = {
      {"5", "integer", "35", "is not a text but the whole number 5"},
      {"12345678901234", "integer", "3132333435363738393031323334",
       "is not a text but the whole number 12345678901234"},
      {"2.5", "real", "322E35", "is not a text but the number 2.5"},
      {"x'00ff23'", "blob", "00FF23", "is not a text but a blob of 3 bytes"},
      {"NULL", "null", "", "is not a text but NULL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sql);
    kptest::ResetProcessState();
    // Starts each case from a new file; an old 'Sarma' row or backup would get in the way of the
    // INSERT and of the backup key.
    std::filesystem::remove(path);
    ASSERT_TRUE(Store::Open(path, &error)) << error;
    Store::SetString(kPurseKey, EncodePurse(kptest::SamplePurse()));
    // Opening has made the keyvalue table, and Close must write the purse, since no Save is
    // called. Closing also leaves the file to the plain SQLite connection below.
    Store::Close();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    std::string insert = std::string("INSERT INTO keyvalue VALUES ('Sarma', ") + c.sql + ")";
    ASSERT_EQ(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    ASSERT_TRUE(Store::Open(path, &error)) << error;
    {
      kptest::LogLines log;
      CreatePlane();
      bool said = false;
      for (const std::string& line : log.lines)
        said = said || line.find(c.logged) != std::string::npos;
      EXPECT_TRUE(said) << (log.lines.empty() ? "" : log.lines.back());
    }
    EXPECT_EQ(PlanePurse(MainRun().kobbinPlane), kptest::SamplePurse());
    Store::Close();

    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* q = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db,
                                 "SELECT typeof(value), hex(value) FROM keyvalue"
                                 " WHERE key = 'SarmaUnreadable'",
                                 -1, &q, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(q), SQLITE_ROW) << "the backup is there";
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 0)), c.type);
    // hex(NULL) is an empty text and not NULL, so the last case can compare with "".
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(q, 1)), c.hex);
    sqlite3_finalize(q);
    sqlite3_close(db);
  }
}

TEST_F(ProfileRecovery, ALaterStageSceneLeavesABadRecordForTheNextRunStart) {
  Store::SetString(kLevelsKey, "bad");
  Store::SetString(kPurseKey, "bad");
  MainRun().kobbinPlane.stars = 70;
  // Stage 2 without a checkpoint flag set here continues a run, so CreatePlane does not read the
  // records, and the damaged text waits, neither reset nor backed up.
  MainRun().levelGenerator.currentStage = 2;
  kptest::LogLines log;
  CreatePlane();
  EXPECT_EQ(MainRun().kobbinPlane.stars, 70);
  EXPECT_TRUE(log.lines.empty());
  EXPECT_EQ(Store::GetString(kLevelsKey), "bad");
}
