#pragma once
// One value of the store as it sits in memory and in the file.

#include <optional>
#include <string>

namespace kp {

struct StoredValue {
  enum class Kind { kInt, kText, kOther };  // kOther: something we did not write (reads as 0 / "")
  Kind kind = Kind::kInt;
  int number = 0;
  std::string text;
};

// A pending change of one key; no value means the key is deleted.
struct StoreChange {
  std::string key;
  std::optional<StoredValue> value;
};

}  // namespace kp
