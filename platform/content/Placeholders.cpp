/*
 * Fills named values into content values and works out small sums written as text. Substitute
 * walks a value, hands texts and map keys to SubstituteText, and looks each name up in the Scope
 * it was given. Whatever is copied or written in is first charged to one shared budget, so nested
 * lists cannot grow without bound. Arithmetic is separate: it filters the characters of a text and
 * then runs the Calc parser on it. Errors travel as texts, and an empty text means success.
 */
#include "platform/content/Placeholders.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace kp {

// Searches from the back, so the value pushed last wins over an older one of the same name.
const Value* Scope::Find(const std::string& name) const {
  for (auto it = values_.rbegin(); it != values_.rend(); ++it)
    if (it->first == name) return &it->second;
  return nullptr;
}

// Collects names newest first, skipping hidden repeats, then prints them in reverse. Pushing i,
// tier, i gives "tier, i", because only the newer i is kept.
std::string Scope::Names() const {
  std::string out;
  std::vector<std::string> seen;
  for (auto it = values_.rbegin(); it != values_.rend(); ++it) {
    bool dup = false;
    for (auto& s : seen) dup = dup || s == it->first;
    if (dup) continue;
    seen.push_back(it->first);
  }
  for (auto it = seen.rbegin(); it != seen.rend(); ++it) out += (out.empty() ? "" : ", ") + *it;
  return out.empty() ? "none" : out;
}

bool IsValueName(const std::string& name) {
  if (name.empty() || !(std::isalpha(static_cast<unsigned char>(name[0])) || name[0] == '_'))
    return false;
  for (char c : name)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
  return true;
}

std::string WrittenOut(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Number: {
      double n = v.number;
      char buf[64];
      // Whole numbers print without a decimal point or exponent, so 3 gives "3" and 2.5 falls
      // through to "%.9g". The 1e15 bound also keeps the cast within long long, and infinity and
      // NaN take the other branch.
      if (n == std::floor(n) && std::fabs(n) < 1e15)
        std::snprintf(buf, sizeof buf, "%lld", static_cast<long long>(n));
      else
        std::snprintf(buf, sizeof buf, "%.9g", n);
      return buf;
    }
    case Value::Kind::Bool:
      return v.boolean ? "true" : "false";
    case Value::Kind::String:
      return v.text;
    default:
      return "";
  }
}

namespace {

// The placeholder name at `at` ("{name}"), or empty when the braces hold no name.
std::string NameAt(const std::string& s, size_t at, size_t& end) {
  // `end` is only meaningful to callers when a name comes back. In "{a{b}" the first brace yields
  // "a{b", which is no name, and the caller's search then moves on to "{b}".
  end = s.find('}', at + 1);
  if (end == std::string::npos) return "";
  std::string name = s.substr(at + 1, end - at - 1);
  return IsValueName(name) ? name : "";
}

// Takes `size` from what is left of `budget`; false when it does not hold that much.
bool Spend(size_t size, size_t& budget) {
  // Compared before subtracting, since an unsigned budget would wrap around. A refused charge
  // leaves the budget as it was.
  if (size > budget) return false;
  budget -= size;
  return true;
}

std::string TooMany() {
  return "filling in values would make the file hold more than " + std::to_string(kMaxValues) +
         " values";
}

std::string SubstituteText(const std::string& s, const Scope& scope, Value& out, size_t& budget) {
  size_t end = 0;
  if (!s.empty() && s[0] == '{') {
    std::string whole = NameAt(s, 0, end);
    // The closing brace must be the last character: "{n}" takes this path and keeps the kind of
    // the value, while "{a}{b}" ends its first name early and is put together as text below.
    if (!whole.empty() && end == s.size() - 1) {
      const Value* v = scope.Find(whole);
      if (!v) return "no value named \"" + whole + "\" here (in reach: " + scope.Names() + ")";
      if (!Spend(ValueSize(*v), budget)) return TooMany();
      out = *v;
      return "";
    }
  }
  std::string text;
  size_t from = 0;
  for (size_t at = s.find('{'); at != std::string::npos; at = s.find('{', at + 1)) {
    std::string name = NameAt(s, at, end);
    if (name.empty()) continue;
    const Value* v = scope.Find(name);
    if (!v) return "no value named \"" + name + "\" here (in reach: " + scope.Names() + ")";
    // Past this check only numbers, flags and texts remain, the kinds WrittenOut can print.
    if (v->kind == Value::Kind::Array || v->kind == Value::Kind::Map ||
        v->kind == Value::Kind::Null || v->kind == Value::Kind::Ref)
      return "\"" + name + "\" is " + v->Describe() + ", which cannot be written into a text";
    std::string written = WrittenOut(*v);
    if (!Spend(ValueSize(Value::String(written)), budget)) return TooMany();
    text += s.substr(from, at - from) + written;
    // `from` is the start of the text not yet copied. In "Tier{tier}" the braces stand at 4 and 9,
    // so "Tier" and the value are appended and copying resumes at 10. Written values are not
    // scanned again, so braces inside them stay as text.
    from = end + 1;
    at = end;
  }
  text += s.substr(from);
  out = Value::String(std::move(text));
  return "";
}

bool HasPlaceholder(const Value& v) {
  size_t end = 0;
  switch (v.kind) {
    case Value::Kind::String:
    case Value::Kind::Ref:
      for (size_t at = v.text.find('{'); at != std::string::npos; at = v.text.find('{', at + 1))
        if (!NameAt(v.text, at, end).empty()) return true;
      return false;
    case Value::Kind::Array:
      for (auto& i : v.items)
        if (HasPlaceholder(i)) return true;
      return false;
    case Value::Kind::Map:
      for (auto& [k, i] : v.entries) {
        for (size_t at = k.find('{'); at != std::string::npos; at = k.find('{', at + 1))
          if (!NameAt(k, at, end).empty()) return true;
        // The key "children" itself is checked, but what lies below it does not count, to match
        // Substitute, which copies that part unfilled.
        if (k != "children" && HasPlaceholder(i)) return true;
      }
      return false;
    default:
      return false;
  }
}

}  // namespace

// The division rounds down, so a text under 64 bytes costs just the 1 of its value and one of 130
// bytes costs 3. Map keys add only their length share.
size_t ValueSize(const Value& v) {
  size_t n = 1 + (v.text.size() + v.component.size()) / 64;
  for (auto& i : v.items) n += ValueSize(i);
  for (auto& [k, i] : v.entries) n += k.size() / 64 + ValueSize(i);
  return n;
}

// A part without placeholders is charged and copied whole; otherwise lists and maps are rebuilt
// entry by entry through recursion. On an error `out` may be partly filled and some budget already
// spent.
std::string Substitute(const Value& in, const Scope& scope, Value& out, size_t& budget) {
  if (!HasPlaceholder(in)) {
    if (!Spend(ValueSize(in), budget)) return TooMany();
    out = in;
    return "";
  }
  switch (in.kind) {
    case Value::Kind::String:
      return SubstituteText(in.text, scope, out, budget);
    case Value::Kind::Array:
      out = Value{};
      out.kind = in.kind;
      out.items.resize(in.items.size());
      for (size_t i = 0; i < in.items.size(); ++i)
        if (std::string e = Substitute(in.items[i], scope, out.items[i], budget); !e.empty())
          return e;
      return "";
    case Value::Kind::Map:
      out = Value{};
      out.kind = in.kind;
      out.entries.resize(in.entries.size());
      for (size_t i = 0; i < in.entries.size(); ++i) {
        Value key;
        if (std::string e = SubstituteText(in.entries[i].first, scope, key, budget); !e.empty())
          return e;
        // A key that is exactly one placeholder may come back as a number or flag, but keys are
        // texts: the number 3 becomes the key "3".
        if (key.kind != Value::Kind::String) key = Value::String(WrittenOut(key));
        out.entries[i].first = key.text;
        // Charged like other content, yet copied with its placeholders intact, because the later
        // reading of the children needs them.
        if (in.entries[i].first == "children") {
          if (!Spend(ValueSize(in.entries[i].second), budget)) return TooMany();
          out.entries[i].second = in.entries[i].second;
          continue;
        }
        if (std::string e = Substitute(in.entries[i].second, scope, out.entries[i].second, budget);
            !e.empty())
          return e;
      }
      return "";
    default:
      if (!Spend(ValueSize(in), budget)) return TooMany();
      out = in;
      return "";
  }
}

namespace {

// Parentheses inside each other deeper than this are refused (the descent is recursive).
constexpr int kMaxNesting = 32;

// Recursive descent over + - (lowest), * / %, unary minus, parentheses and numbers.
class Calc {
 public:
  explicit Calc(const std::string& s) : s_(s) {}
  bool Run(double& out, std::string& error) {
    // The grammar runs from Sum through Product and Unary to Primary, so the tighter operators
    // bind first. Input left over afterwards is an error: "2 3" stops before the 3.
    out = Sum();
    Skip();
    if (error_.empty() && at_ != s_.size())
      error_ = "unexpected \"" + Shortened(s_.substr(at_), 40) + "\"";
    if (error_.empty() && !std::isfinite(out))
      error_ = "the result is beyond the range of a number";
    error = error_;
    return error_.empty();
  }

 private:
  void Skip() {
    while (at_ < s_.size() && s_[at_] == ' ') ++at_;
  }
  // Skips spaces even when the character does not match, which is harmless because spaces carry no
  // meaning between tokens.
  bool Eat(char c) {
    Skip();
    if (at_ < s_.size() && s_[at_] == c) {
      ++at_;
      return true;
    }
    return false;
  }
  double Sum() {
    double v = Product();
    // Looping instead of recursing groups from the left: 10 - 4 - 3 is 6 - 3, which gives 3.
    for (;;) {
      if (Eat('+'))
        v += Product();
      else if (Eat('-'))
        v -= Product();
      else
        return v;
    }
  }
  double Product() {
    double v = Unary();
    for (;;) {
      if (Eat('*')) {
        v *= Unary();
      } else if (Eat('/')) {
        double d = Unary();
        if (d == 0 && error_.empty()) error_ = "division by zero";
        // A zero divisor gives 0 as a placeholder result so that parsing can go on; the recorded
        // error still makes Run fail.
        v = d == 0 ? 0 : v / d;
      } else if (Eat('%')) {
        double d = Unary();
        if (d == 0 && error_.empty()) error_ = "division by zero";
        // std::fmod keeps fractions and takes the sign of the left side: 7.5 % 2 is 1.5 and -7 % 3
        // is -1.
        v = d == 0 ? 0 : std::fmod(v, d);
      } else {
        return v;
      }
    }
  }
  double Unary() {
    // A loop, so a long row of minus signs uses no stack; two of them cancel out.
    bool negative = false;
    while (Eat('-')) negative = !negative;
    double v = Primary();
    return negative ? -v : v;
  }
  double Primary() {
    if (Eat('(')) {
      if (++depth_ > kMaxNesting) {
        if (error_.empty())
          error_ = "parentheses nested more than " + std::to_string(kMaxNesting) + " deep";
        // Jumping to the end leaves the outer levels nothing to read, so they unwind at once.
        // Their complaints about unclosed parentheses cannot replace the error already set.
        at_ = s_.size();
        return 0;
      }
      double v = Sum();
      --depth_;
      if (!Eat(')') && error_.empty()) error_ = "a \"(\" is not closed";
      return v;
    }
    Skip();
    size_t start = at_;
    // Gathers digits and dots loosely and lets strtod judge them: for "1.2.3" it stops after
    // "1.2", short of the end, and the text is refused.
    while (at_ < s_.size() && (std::isdigit(static_cast<unsigned char>(s_[at_])) || s_[at_] == '.'))
      ++at_;
    if (start == at_) {
      if (error_.empty()) error_ = "a number is missing";
      return 0;
    }
    std::string number = s_.substr(start, at_ - start);
    char* end = nullptr;
    double v = std::strtod(number.c_str(), &end);
    if (end != number.c_str() + number.size() && error_.empty())
      error_ = "\"" + Shortened(number, 40) + "\" is not a number";
    return v;
  }

  // Held by reference, so the text must outlive the Calc.
  const std::string& s_;
  size_t at_ = 0;
  int depth_ = 0;
  // Holds the first error found; the parsing steps set it only while it is empty.
  std::string error_;
};

}  // namespace

// A lone number such as "12" has no operator and returns false without an error, so it is not
// treated as a sum. "1-2" gives -1, and "2*" passes the character filter but fails with an error.
bool Arithmetic(const std::string& text, double& out, std::string& error) {
  error.clear();
  bool hasOperator = false;
  for (char c : text) {
    if (std::string_view("+-*/%()").find(c) != std::string_view::npos) hasOperator = true;
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == ' ' ||
          std::string_view("+-*/%()").find(c) != std::string_view::npos))
      return false;
  }
  if (!hasOperator) return false;
  if (!Calc(text).Run(out, error)) {
    error = "\"" + Shortened(text, 60) + "\": " + error;
    return false;
  }
  return true;
}

// Quotes keep the text "2" apart from the number 2. Map entries are written in stored order, so
// the same entries in another order give a different key.
std::string KeyOf(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null:
      return "null";
    case Value::Kind::Number:
    case Value::Kind::Bool:
      return WrittenOut(v);
    case Value::Kind::String:
      return "\"" + v.text + "\"";
    case Value::Kind::Ref:
      return "ref(" + std::to_string(v.anchor) + ":" + v.text + ":" + v.component + ")";
    case Value::Kind::Array: {
      std::string s = "[";
      for (auto& i : v.items) s += KeyOf(i) + ",";
      return s + "]";
    }
    case Value::Kind::Map: {
      std::string s = "{";
      for (auto& [k, i] : v.entries) s += "\"" + k + "\":" + KeyOf(i) + ",";
      return s + "}";
    }
  }
  return "";
}

}  // namespace kp
