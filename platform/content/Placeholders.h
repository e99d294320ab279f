#pragma once
// Values named in braces inside the texts of a content file: "{i}" of a repeat, "{tier}" of a
// template parameter or of a repeat's per-copy list. A text that is exactly one placeholder takes
// the value itself (a number stays a number, a list stays a list); inside a longer text the value
// is written out ("Bullets/MainBulletTier{tier}" gives "Bullets/MainBulletTier2"). Braces around
// anything but a name ("{0}", "{ x }") are left as they are.

#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Value.h"

namespace kp {

// The values in reach at one place of a file; later ones hide earlier ones of the same name.
class Scope {
 public:
  void Push(std::string name, Value v) { values_.emplace_back(std::move(name), std::move(v)); }
  size_t Size() const { return values_.size(); }
  void PopTo(size_t size) { values_.resize(size); }
  const Value* Find(const std::string& name) const;
  // "i, tier" or "none", for messages.
  std::string Names() const;

 private:
  std::vector<std::pair<std::string, Value>> values_;
};

// A name a placeholder may use: a letter or "_", then letters, digits or "_".
bool IsValueName(const std::string& name);

// The values one file's description may hold once its placeholders are filled in and its
// repeats and template copies made: values written into values cannot multiply without end.
inline constexpr size_t kMaxValues = 2000000;

// How much of that a value takes: one for each value, and one for each 64 bytes of text.
size_t ValueSize(const Value& v);

// `in` with its placeholders replaced, in every text, list item, map key and map value, except
// below a key "children" (children are read later, each with its own repeat values). What it
// makes is taken from `budget` (see kMaxValues). Returns an empty text, or what went wrong.
std::string Substitute(const Value& in, const Scope& scope, Value& out, size_t& budget);

// A text that is only numbers, + - * / %, parentheses and spaces, worked out. False when the text
// is something else (then `error` stays empty) or is not well formed (then `error` says why).
bool Arithmetic(const std::string& text, double& out, std::string& error);

// A number, text or flag as it is written into a longer text: 3, 2.5, true.
std::string WrittenOut(const Value& v);

// One text that tells values apart (for keeping expanded copies by their values).
std::string KeyOf(const Value& v);

}  // namespace kp
