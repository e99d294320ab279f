#pragma once
// A value read from a content file, independent of the file format.

#include <string>
#include <utility>
#include <vector>

namespace kp {

class Object;

struct Value {
  enum class Kind { Null, Bool, Number, String, Array, Map, Ref };
  Kind kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string text;          // String: the text; Ref: the object path
  std::string component;     // Ref: the component type, or empty for the object itself
  int anchor = -1;           // Ref: the template copy the path starts from; -1: the scene
  Object* object = nullptr;  // Ref read back from a live component: the object (while it lives)
  std::vector<Value> items;
  std::vector<std::pair<std::string, Value>> entries;

  // Declared here and defaulted below the class: a constructor the compiler writes in place
  // would ask whether std::pair<std::string, Value> can be made before Value is complete,
  // which clang with GCC 12's library refuses.
  Value();
  static Value Number(double n) {
    Value v;
    v.kind = Kind::Number;
    v.number = n;
    return v;
  }
  static Value Bool(bool b) {
    Value v;
    v.kind = Kind::Bool;
    v.boolean = b;
    return v;
  }
  static Value String(std::string s) {
    Value v;
    v.kind = Kind::String;
    v.text = std::move(s);
    return v;
  }
  const Value* Find(const std::string& key) const {
    for (auto& [k, v] : entries)
      if (k == key) return &v;
    return nullptr;
  }
  // A short description of the value for error messages (a long text is cut short).
  std::string Describe() const;
};

inline Value::Value() = default;

// `s` cut to at most `limit` bytes at a character boundary, with "..." where it was cut, for
// quoting content in messages.
std::string Shortened(const std::string& s, size_t limit);

// `s` with its line breaks and other control characters written as escapes ("\n", "\u0000"),
// so that a message quoting content stays one line.
std::string OneLine(const std::string& s);

}  // namespace kp
