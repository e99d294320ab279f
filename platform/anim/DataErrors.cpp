/*
 * Checks values of the animation data files and words a one-line error for the first that fails.
 * The file name is held by reference, so it must outlive the DataErrors object.
 */
#include "platform/anim/DataErrors.h"

#include <algorithm>

#include "platform/engine/FieldCodec.h"

namespace kp {

bool DataErrors::Fail(const std::string& where, const std::string& field, const std::string& what) {
  if (error_) {
    *error_ = file_;
    if (!where.empty()) *error_ += ": " + where;
    if (!field.empty()) *error_ += ": field \"" + field + "\"";
    *error_ = OneLine(*error_ + ": " + what);
  }
  return false;
}

bool DataErrors::OnlyKnown(const Value& v, const std::string& where,
                           std::initializer_list<std::string_view> known) {
  for (auto& [k, _] : v.entries)
    if (std::find(known.begin(), known.end(), k) == known.end())
      return Fail(where, k, "unknown field");
  return true;
}

bool DataErrors::Number(const Value& v, const std::string& where, const char* field, float& out) {
  if (v.kind != Value::Kind::Number) return Fail(where, field, codec::Expected("a number", v));
  // Checked before the cast, because converting a double outside the range of float is undefined
  // behaviour.
  if (!codec::FitsFloat(v.number))
    return Fail(where, field, codec::Expected(codec::kFloatRange, v));
  out = static_cast<float>(v.number);
  return true;
}

bool DataErrors::OptionalText(const Value& map, const std::string& where, const char* field,
                              std::string& out) {
  const Value* v = map.Find(field);
  // An absent field leaves `out` as it was, so whatever the caller put there stays as the default.
  if (!v) return true;
  if (v->kind != Value::Kind::String) return Fail(where, field, codec::Expected("a text", *v));
  out = v->text;
  return true;
}

}  // namespace kp
