#include "platform/app/TreeDump.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

namespace kp {

static void DumpObject(const Object& o, nlohmann::ordered_json& list) {
  nlohmann::ordered_json j;
  j["path"] = o.Path();
  j["active"] = o.ActiveInHierarchy();
  Vec3 p = o.transform.Position();
  j["position"] = {p.x, p.y, p.z};
  Vec3 e = o.transform.LocalEulerAngles();
  j["rotation"] = {e.x, e.y, e.z};
  j["tag"] = o.tag;
  j["layer"] = o.layer;
  auto comps = nlohmann::ordered_json::array();
  const std::string* text = nullptr;
  for (auto& c : o.Components()) {
    comps.push_back(c->Type().name);
    if (!text) text = c->DisplayText();
  }
  j["components"] = comps;
  if (text) j["text"] = *text;
  list.push_back(std::move(j));
  for (int i = 0; i < o.ChildCount(); ++i) DumpObject(*o.Child(i), list);
}

std::string DumpTree(Engine& engine) {
  nlohmann::ordered_json root;
  Scene* active = engine.ActiveScene();
  root["scene"] = active ? active->Name() : "";
  root["frame"] = engine.FrameCount();
  root["timeScale"] = engine.GetClock().timeScale;
  auto objects = nlohmann::ordered_json::array();
  for (Scene* s : engine.Scenes())
    for (int i = 0; i < s->RootCount(); ++i) DumpObject(*s->Root(i), objects);
  root["objects"] = std::move(objects);
  return root.dump(1);
}

bool WriteTreeDump(Engine& engine, const std::string& path, std::string* error) {
  std::ofstream out(path);
  if (out) out << DumpTree(engine) << "\n";
  if (!out) {
    if (error) *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kp
