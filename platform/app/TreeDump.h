#pragma once
// Writes every object of every loaded scene, in tree order, as JSON (tests read it).

#include <string>

namespace kp {

class Engine;

std::string DumpTree(Engine& engine);
// False with `error` when the file cannot be written.
bool WriteTreeDump(Engine& engine, const std::string& path, std::string* error);

}  // namespace kp
