/*
 * Keeps the table of component types by name and expands the name patterns used in look-up
 * declarations. Registration adds entries through Insert, and Find and All hand out pointers to
 * them. ExpandFamily splits a pattern at its first brace, lets Choices interpret the inside, and
 * calls itself on the rest.
 */
#include "platform/engine/Registry.h"

#include <charconv>
#include <map>

namespace kp {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  // Created on first use, because the KP_REGISTER statics of different source files run in no
  // fixed order before main. The transparent std::less<> lets Find search by string_view without
  // building a string.
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

namespace {

// The choices of one brace's inside, "1..3" or "A,B"; false when it is neither.
bool Choices(std::string_view inside, std::vector<std::string>& out) {
  if (size_t dots = inside.find(".."); dots != std::string_view::npos) {
    int from = 0, to = 0;
    std::string_view a = inside.substr(0, dots), b = inside.substr(dots + 2);
    auto ra = std::from_chars(a.data(), a.data() + a.size(), from);
    auto rb = std::from_chars(b.data(), b.data() + b.size(), to);
    // Both sides must be whole numbers from end to end; "1..3x" or "..3" fails and is later kept
    // as literal text.
    bool whole = ra.ec == std::errc{} && ra.ptr == a.data() + a.size() && rb.ec == std::errc{} &&
                 rb.ptr == b.data() + b.size() && !a.empty() && !b.empty();
    if (!whole) return false;
    // A range may run downwards: "3..1" gives 3, 2, 1.
    int step = from <= to ? 1 : -1;
    for (int i = from;; i += step) {
      out.push_back(std::to_string(i));
      // Tested after the push, so both ends are included; the size limit stops a huge range from
      // filling memory.
      if (i == to || out.size() >= 10000) break;
    }
    return true;
  }
  if (inside.find(',') == std::string_view::npos) return false;
  size_t start = 0;
  while (true) {
    size_t comma = inside.find(',', start);
    // Empty parts count as choices: ",Big" gives "" and "Big". After the last comma the count is
    // oversized, and substr cuts it at the end.
    out.emplace_back(inside.substr(start, comma - start));
    if (comma == std::string_view::npos) break;
    start = comma + 1;
  }
  return true;
}

}  // namespace

std::vector<std::string> ExpandFamily(std::string_view pattern) {
  size_t open = pattern.find('{');
  size_t close = open == std::string_view::npos ? open : pattern.find('}', open);
  if (close == std::string_view::npos) return {std::string(pattern)};
  std::string head(pattern.substr(0, open));
  std::vector<std::string> choices;
  bool family = Choices(pattern.substr(open + 1, close - open - 1), choices);
  // Expanding the rest separately gives every combination, with the first brace varying slowest:
  // "{A,B}{1..2}" gives A1, A2, B1, B2.
  std::vector<std::string> tails = ExpandFamily(pattern.substr(close + 1));
  std::vector<std::string> out;
  if (!family) {  // not a family: the brace is part of the name
    std::string brace(pattern.substr(open, close - open + 1));
    for (auto& t : tails) out.push_back(head + brace + t);
    return out;
  }
  for (auto& c : choices)
    for (auto& t : tails) out.push_back(head + c + t);
  return out;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = Types();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

// The map is sorted, so types come out in name order whatever order they registered in.
std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [_, info] : Types()) out.push_back(info.get());
  return out;
}

TypeInfo& Registry::Insert(const char* name) {
  // An existing name gets its old entry back. Each TypeInfo has its own allocation, so references
  // handed out earlier survive later insertions.
  auto& slot = Types()[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  return *slot;
}

}  // namespace kp
