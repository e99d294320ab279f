// The text form of the two profile records.
#include <climits>

#include "profile/ProfileKeys.h"
#include "tests/profile/ProfileTestSupport.h"

using namespace profile;

using kptest::JoinFields;
using kptest::SplitFields;

// Encodes and decodes both records and checks the exact text and the error messages. Encoding adds
// a fixed offset to each field and joins the decimals with '#'; decoding splits the text, takes
// the offsets off and fills the output only when all the needed fields are good. Levels must also
// lie within 0 to 10, while purse numbers need only fit an int.
TEST(ProfileRecord, EveryFieldOfBothRecordsRoundTrips) {
  for (int pos = 0; pos < kLevelCount; ++pos) {
    for (int level = kMinLevel; level <= kMaxLevel; ++level) {
      Levels in{};
      in[pos] = level;
      // The next field, wrapping from the last to the first, gets the opposite value: level 3 puts
      // 7 there. Swapped fields then show, which equal values would hide.
      in[(pos + 1) % kLevelCount] = kMaxLevel - level;
      Levels out{};
      std::string why;
      ASSERT_TRUE(DecodeLevels(EncodeLevels(in), &out, &why)) << why;
      EXPECT_EQ(out, in) << "level field " << pos + 1 << " at " << level;
    }
  }
  for (int pos = 0; pos < kPurseCount; ++pos) {
    // INT_MIN or INT_MAX with an offset added can leave the int range, so the sum needs a wider
    // type. The last value makes the stored text "0".
    for (int v : {0, 1, -1, -250, 98765, INT_MIN, INT_MAX, -kPurseOffsets[pos]}) {
      Purse in{};
      in[pos] = v;
      Purse out{};
      std::string why;
      ASSERT_TRUE(DecodePurse(EncodePurse(in), &out, &why)) << why;
      EXPECT_EQ(out, in) << "purse field " << pos + 1 << " at " << v;
    }
  }
}

TEST(ProfileRecord, TextIsOffsetDecimalsJoinedByHash) {
  std::string levels = EncodeLevels({});
  std::vector<std::string> fields = SplitFields(levels);
  ASSERT_EQ(fields.size(), 12u) << levels;
  EXPECT_NE(levels.front(), '#');
  EXPECT_NE(levels.back(), '#');
  for (int i = 0; i < kLevelCount; ++i) EXPECT_EQ(fields[i], std::to_string(kLevelOffsets[i]));

  // Every field has an offset of its own, so equal values look different on disk.
  Purse purse{};
  purse[kStars] = -kPurseOffsets[kStars] - 5;
  fields = SplitFields(EncodePurse(purse));
  ASSERT_EQ(fields.size(), 6u);
  EXPECT_EQ(fields[kStars], "-5") << "a stored number below zero keeps its minus sign";
  for (int i = 1; i < kPurseCount; ++i) EXPECT_EQ(fields[i], std::to_string(kPurseOffsets[i]));
}

TEST(ProfileRecord, FieldsBeyondTheRecordAreIgnored) {
  Purse out{};
  std::string why;
  // "junk" would not parse as a number, so the decoder has to stop after the sixth field.
  ASSERT_TRUE(DecodePurse(EncodePurse(kptest::SamplePurse()) + "#junk#12", &out, &why)) << why;
  EXPECT_EQ(out, kptest::SamplePurse());
}

TEST(ProfileRecord, UnreadableRecordsNameTheFieldAndChangeNothing) {
  const std::string record = EncodeLevels(kptest::SampleLevels());
  std::vector<std::string> good = SplitFields(record);
  auto with = [&](int pos, const std::string& text) {
    return kptest::WithField(record, pos, text);
  };
  struct Case {
    std::string text;
    std::string expected;
  };
  // An empty text still splits into one empty field. The leading space and plus sign must be
  // refused, though strtol would take them. A level is checked after its offset is taken off:
  // offset + 11 reads as 11, offset - 1 as -1.
  const Case cases[] = {
      {"", "has 1 field, needs 12"},
      {JoinFields({good.begin(), good.begin() + 11}), "has 11 fields, needs 12"},
      {with(2, "abc"), "field 3 (main gun) \"abc\" is not a whole number"},
      {with(0, ""), "field 1 (health) \"\" is not a whole number"},
      {with(4, "12x"), "field 5 (side gun) \"12x\""},
      {with(5, " 6158"), "field 6 (magnet) \" 6158\""},
      {with(6, "+409"), "field 7 (shield) \"+409\""},
      {with(7, "1.5"), "field 8 (double stars)"},
      {with(8, "99999999999999999999"), "field 9 (laser)"},
      {with(9, std::to_string(kLevelOffsets[9] + 11)),
       "field 10 (tesla) is level 11, outside 0 to 10"},
      {with(11, std::to_string(kLevelOffsets[11] - 1)), "field 12 (bomb) is level -1"},
  };
  for (const Case& c : cases) {
    Levels out{};
    // -7 is no valid level, so even one assigned field would show, also when the bad field is the
    // last and eleven good ones came before it.
    out.fill(-7);
    std::string why;
    EXPECT_FALSE(DecodeLevels(c.text, &out, &why)) << c.text;
    EXPECT_NE(why.find(c.expected), std::string::npos) << "got: " << why;
    for (int v : out) EXPECT_EQ(v, -7) << "nothing is assigned from an unreadable record";
  }
  // The purse has no level range, but its numbers must fit.
  Purse p{};
  std::string why;
  std::vector<std::string> purse = SplitFields(EncodePurse({}));
  // Decodes to INT_MAX + 1, the first value too large. The cast makes the sum a long long; in int
  // it would overflow.
  purse[1] = std::to_string(static_cast<long long>(INT_MAX) + kPurseOffsets[1] + 1);
  EXPECT_FALSE(DecodePurse(JoinFields(purse), &p, &why));
  EXPECT_NE(why.find("field 2 (best score)"), std::string::npos) << why;
  EXPECT_NE(why.find("out of range"), std::string::npos) << why;
}
