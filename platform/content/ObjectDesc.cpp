/*
 * Walks a slash-separated path down a description tree, one child name per step; an empty path
 * gives the root itself.
 */
#include "platform/content/ObjectDesc.h"

namespace kp {

ObjectDesc* FindDesc(ObjectDesc& root, const std::string& path) {
  ObjectDesc* cur = &root;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    size_t end = slash == std::string::npos ? path.size() : slash;
    std::string_view step(path.data() + start, end - start);
    start = end == path.size() ? end : end + 1;
    if (step.empty()) continue;
    ObjectDesc* next = nullptr;
    // The first child of that name is final: a later sibling of the same name is not tried.
    for (auto& c : cur->children)
      if (c.name == step) {
        next = &c;
        break;
      }
    if (!next) return nullptr;
    cur = next;
  }
  return cur;
}

}  // namespace kp
