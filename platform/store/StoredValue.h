#pragma once
// One value of the store as it sits in memory and in the file.

#include <optional>
#include <string>

namespace kp {

struct StoredValue {
  // kInt and kText are what the game writes and reads. The others are values the game did not
  // write (a NULL, a whole number beyond 32 bits, a real number, a blob): they read as 0 and ""
  // but are kept exactly as found, so that saving or copying them loses nothing.
  enum class Kind { kInt, kText, kNull, kWideInt, kReal, kBlob };
  Kind kind = Kind::kInt;
  int number = 0;      // kInt
  long long wide = 0;  // kWideInt
  double real = 0;     // kReal
  std::string text;    // kText; the bytes of a kBlob
};

// A pending change of one key; no value means the key is deleted.
struct StoreChange {
  std::string key;
  std::optional<StoredValue> value;
};

// What a value is, for messages: "the whole number 5", "a blob of 3 bytes", "NULL", ...
std::string DescribeStoredValue(const StoredValue& v);

}  // namespace kp
