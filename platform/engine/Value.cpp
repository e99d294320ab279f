/*
 * Turns content values and quoted text into short printable pieces for messages; Describe words a
 * value by its kind and sends only String text through Shortened, so reference paths appear whole.
 */
#include "platform/engine/Value.h"

#include <cstdio>
#include <sstream>

namespace kp {

std::string Shortened(const std::string& s, size_t limit) {
  if (s.size() <= limit) return s;
  // s[cut] is the first byte left out. While it is a UTF-8 continuation byte the cut moves back:
  // with limit 4 and a character in bytes 3 to 5, cut becomes 3.
  size_t cut = limit;
  while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
  return s.substr(0, cut) + "...";
}

std::string OneLine(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char c : s) {
    unsigned char u = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\t') {
      out += "\\t";
    } else if (u < 0x20 || u == 0x7f) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", u);
      out += buf;
    } else {
      out += c;
    }
  }
  return out;
}

std::string Value::Describe() const {
  switch (kind) {
    case Kind::Null:
      return "null";
    case Kind::Bool:
      return boolean ? "true" : "false";
    case Kind::Number: {
      std::ostringstream os;
      os << number;
      return os.str();
    }
    case Kind::String:
      return "\"" + Shortened(text, 60) + "\"";
    case Kind::Array:
      return "a list of " + std::to_string(items.size());
    case Kind::Map:
      return "an object";
    case Kind::Ref:
      return "a reference to \"" + text + "\"";
  }
  return "?";
}

}  // namespace kp
