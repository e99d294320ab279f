#include "platform/engine/Registry.h"

#include <map>

namespace kp {

namespace {
std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>>& Types() {
  static std::map<std::string, std::unique_ptr<TypeInfo>, std::less<>> types;
  return types;
}
}  // namespace

const FieldInfo* TypeInfo::FindField(std::string_view n) const {
  for (auto& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::FindOp(std::string_view n) const {
  for (auto& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

const TypeInfo* Registry::Find(std::string_view name) {
  auto& t = Types();
  auto it = t.find(name);
  return it == t.end() ? nullptr : it->second.get();
}

std::vector<const TypeInfo*> Registry::All() {
  std::vector<const TypeInfo*> out;
  for (auto& [_, info] : Types()) out.push_back(info.get());
  return out;
}

TypeInfo& Registry::Insert(const char* name) {
  auto& slot = Types()[name];
  if (!slot) slot = std::make_unique<TypeInfo>();
  slot->name = name;
  return *slot;
}

}  // namespace kp
