#pragma once
// One-line errors for the animation data files: "<file>: <where>: field "<name>": <problem>".

#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/engine/Value.h"

namespace kp {

class DataErrors {
 public:
  DataErrors(const std::string& file, std::string* error) : file_(file), error_(error) {}

  // Always false, so that readers can `return Fail(...)`.
  bool Fail(const std::string& where, const std::string& field, const std::string& what);
  // Rejects fields outside `known`, so that a misspelt field is reported instead of ignored.
  bool OnlyKnown(const Value& v, const std::string& where,
                 std::initializer_list<std::string_view> known);
  // A number a float holds.
  bool Number(const Value& v, const std::string& where, const char* field, float& out);
  // An optional text field; false (with the error) when present but not a text.
  bool OptionalText(const Value& map, const std::string& where, const char* field,
                    std::string& out);

 private:
  const std::string& file_;
  std::string* error_;
};

}  // namespace kp
