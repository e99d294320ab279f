#pragma once
// Writes every object of every loaded scene, in tree order, as JSON (tests read it).

#include <string>
#include <vector>

namespace kp {

class Engine;

// `only`, when not empty, keeps the objects that carry a component of one of these types or lie
// at or under one of these paths ("Canvas/HUD"): a long run's dumps stay small. The tree order
// is kept.
std::string DumpTree(Engine& engine, const std::vector<std::string>& only = {});
// False with `error` when the file cannot be written.
bool WriteTreeDump(Engine& engine, const std::string& path, std::string* error,
                   const std::vector<std::string>& only = {});

}  // namespace kp
