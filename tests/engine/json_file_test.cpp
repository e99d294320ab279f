// Reading JSON text into values: key order, keys written twice, where errors are.
#include <gtest/gtest.h>

#include <string>

#include "platform/content/JsonFile.h"

namespace {

// {"k0": 0, "k1": 1, ...} with `count` keys, then `extra` written after them.
std::string ObjectOf(int count, const std::string& extra) {
  std::string text = "{";
  for (int i = 0; i < count; ++i)
    text += "\"k" + std::to_string(i) + "\": " + std::to_string(i) + ", ";
  return text + extra + "}";
}

TEST(JsonText, AKeyWrittenTwiceKeepsItsFirstPlaceAndItsLastValue) {
  // Small objects and large ones (which look keys up another way) alike.
  for (int count : {3, 40, 5000}) {
    SCOPED_TRACE(count);
    kp::Value v;
    std::string error;
    ASSERT_TRUE(kp::ParseJsonText(ObjectOf(count, "\"k1\": \"again\", \"last\": true"), v, error))
        << error;
    ASSERT_EQ(v.entries.size(), static_cast<size_t>(count + 1));
    EXPECT_EQ(v.entries[1].first, "k1");
    EXPECT_EQ(v.entries[1].second.text, "again");
    EXPECT_EQ(v.entries[0].second.number, 0);
    EXPECT_EQ(v.entries.back().first, "last");
    EXPECT_EQ(v.Find("k1")->text, "again");
  }
}

TEST(JsonText, NestingUpToTheLimitIsReadAndBeyondItRefused) {
  kp::Value v;
  std::string error;
  EXPECT_TRUE(kp::ParseJsonText(std::string(64, '[') + std::string(64, ']'), v, error)) << error;
  EXPECT_FALSE(kp::ParseJsonText(std::string(65, '[') + std::string(65, ']'), v, error));
  EXPECT_NE(error.find("nested more than 64 deep"), std::string::npos) << error;
}

}  // namespace
