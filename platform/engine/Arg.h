#pragma once
// The optional single argument of a named operation (message, delayed call, event, button).

#include <string>
#include <variant>

namespace kp {

class Object;

using Arg = std::variant<std::monostate, bool, int, float, std::string, Object*>;

}  // namespace kp
