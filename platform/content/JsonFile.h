#pragma once
// Reads a JSON file into a Value. The only place that knows the file format.

#include <string>

#include "platform/engine/Value.h"

namespace kp {

// False with `error` ("line 3, column 7: ...") when the file is missing or not valid JSON.
bool ReadJsonFile(const std::string& path, Value& out, std::string& error);
bool ParseJsonText(const std::string& text, Value& out, std::string& error);

}  // namespace kp
