#include "platform/engine/Value.h"

#include <sstream>

namespace kp {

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
      return "\"" + text + "\"";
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
