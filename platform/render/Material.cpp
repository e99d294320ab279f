/*
 * Finds and sets floats by a linear scan over the names; a pointer from Find may dangle once Set
 * appends.
 */
#include "platform/render/Material.h"

namespace kp {

const float* MaterialFloats::Find(std::string_view name) const {
  for (auto& [n, v] : entries)
    if (n == name) return &v;
  return nullptr;
}

void MaterialFloats::Set(std::string_view name, float value) {
  for (auto& [n, v] : entries)
    if (n == name) {
      v = value;
      return;
    }
  entries.emplace_back(std::string(name), value);
}

}  // namespace kp
