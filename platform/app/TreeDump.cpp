/*
 * Writes the live object tree as JSON: the scene, the frame, the time scale and one flat list of
 * objects, each parent before its children. DumpTree makes a Dumper, which first gathers the
 * active cameras in drawing order and then walks down from the roots of every scene. Field values
 * are read through the getters in each component's type information. A filter removes objects from
 * the list but not from the walk.
 */
#include "platform/app/TreeDump.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UIRect.h"

namespace kp {

namespace {

using Json = nlohmann::ordered_json;

// The screen the game is laid out for; dumps give rectangles in its pixels.
constexpr float kScreenW = 540.0f, kScreenH = 960.0f;

// Numbers as the fields hold them: whole numbers as integers, fractions as the shortest text
// that reads back as the same float (0.1, not 0.10000000149011612).
Json NumberJson(double n) {
  // The limit keeps the cast within long long and the number exact as a double: 3.0 becomes 3.
  if (std::isfinite(n) && n == std::floor(n) && std::fabs(n) < 1e15)
    return static_cast<long long>(n);
  // JSON has no way to write infinity or NaN, so they become null.
  if (!std::isfinite(n)) return nullptr;
  char buf[32];
  auto [end, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<float>(n));
  if (ec != std::errc{}) return n;
  double shortest = n;
  std::from_chars(buf, end, shortest);
  // The text is read back as a double, so the float nearest 0.1 is handed on as the double 0.1 and
  // printed that way.
  return shortest;
}

// Arrays and maps are converted by recursion. The ordered JSON type keeps the map entries in the
// order they are visited here.
Json ValueJson(const Value& v) {
  switch (v.kind) {
    case Value::Kind::Null:
      return nullptr;
    case Value::Kind::Bool:
      return v.boolean;
    case Value::Kind::Number:
      return NumberJson(v.number);
    case Value::Kind::String:
      return v.text;
    case Value::Kind::Array: {
      Json a = Json::array();
      for (auto& i : v.items) a.push_back(ValueJson(i));
      return a;
    }
    case Value::Kind::Map: {
      Json m = Json::object();
      for (auto& [k, i] : v.entries) m[k] = ValueJson(i);
      return m;
    }
    case Value::Kind::Ref: {
      Json r = {{"ref", v.text}};
      if (!v.component.empty()) r["component"] = v.component;
      return r;
    }
  }
  return nullptr;
}

// A rectangle in window pixels, to a hundredth of a pixel.
Json RectJson(float x, float y, float w, float h) {
  // For example, 12.3456 becomes 1234.56, rounds to 1235 and is written as 12.35.
  auto px = [](float v) { return NumberJson(std::round(static_cast<double>(v) * 100) / 100); };
  return {{"x", px(x)}, {"y", px(y)}, {"w", px(w)}, {"h", px(h)}};
}

class Dumper {
 public:
  // The filter is kept by reference, so the list must outlive the Dumper.
  Dumper(Engine& engine, const std::vector<std::string>& only) : only_(only) {
    engine.ForEachObject([&](Object& o) {
      if (auto* c = o.Get<Camera>(); c && c->IsActiveAndEnabled()) cameras_.push_back(c);
    });
    // The order cameras draw in: by depth, overlay cameras over the canvases.
    std::stable_sort(cameras_.begin(), cameras_.end(), [](Camera* a, Camera* b) {
      // Depths 5 and -1 and an overlay camera of depth 0 end as -1, 5, overlay. Cameras that tie
      // keep the order in which the engine visited them.
      if (a->overlay != b->overlay) return !a->overlay;
      return a->depth < b->depth;
    });
  }

  // A parent that the filter drops still has its children visited, so a kept object can appear
  // without its parent.
  void Add(const kp::Object& o, Json& list) const {
    std::string path = o.Path();
    if (!Kept(o, path)) {
      for (int i = 0; i < o.ChildCount(); ++i) Add(*o.Child(i), list);
      return;
    }
    Json j;
    j["path"] = std::move(path);
    j["active"] = o.ActiveInHierarchy();
    Json screen;
    Vec3 p = o.transform.Position();
    if (const UIRect* ui = CanvasRectOf(o)) {
      // Interface objects are placed by their rectangles: the pivot, in screen pixels from the
      // bottom left, as the cameras' screen points count.
      Rect r = ui->CanvasRect();
      p.x = r.xMin + (r.xMax - r.xMin) * ui->pivot.x;
      p.y = r.yMin + (r.yMax - r.yMin) * ui->pivot.y;
      // Canvas y counts up from the bottom and the dump's y counts down from the top: yMin 900 and
      // yMax 940 give y = 960 - 940 = 20 and h = 40.
      screen = RectJson(r.xMin, kScreenH - r.yMax, r.xMax - r.xMin, r.yMax - r.yMin);
    } else {
      screen = WorldScreenRect(o);
    }
    j["position"] = {NumberJson(p.x), NumberJson(p.y), NumberJson(p.z)};
    Vec3 e = o.transform.LocalEulerAngles();
    j["rotation"] = {NumberJson(e.x), NumberJson(e.y), NumberJson(e.z)};
    j["tag"] = o.tag;
    j["layer"] = o.layer;
    Json comps = Json::array();
    Json fields = Json::object();
    const std::string* text = nullptr;
    for (auto& c : o.Components()) {
      const TypeInfo& type = c->Type();
      comps.push_back(type.name);
      // The first component with a text to show gives the object's text.
      if (!text) text = c->DisplayText();
      Json values = Json::object();
      for (const FieldInfo& f : type.fields)
        if (f.get) values[f.name] = ValueJson(f.get(*c));
      for (const FieldInfo& v : type.views) values[v.name] = ValueJson(v.get(*c));
      std::string key = type.name;
      // Keys must differ or a second component of the same type would replace the first: three of
      // type T become "T", "T 2" and "T 3". The "components" list repeats the plain name.
      for (int n = 2; fields.contains(key); ++n) key = type.name + " " + std::to_string(n);
      fields[key] = std::move(values);
    }
    j["components"] = std::move(comps);
    j["fields"] = std::move(fields);
    if (text) j["text"] = *text;
    if (!screen.is_null()) j["screen"] = std::move(screen);
    list.push_back(std::move(j));
    for (int i = 0; i < o.ChildCount(); ++i) Add(*o.Child(i), list);
  }

 private:
  bool Kept(const kp::Object& o, const std::string& path) const {
    if (only_.empty()) return true;
    for (const std::string& k : only_) {
      // The prefix must end at a path boundary: "Menu/Play" keeps itself and "Menu/Play/Icon", but
      // not "Menu/Player".
      if (path.compare(0, k.size(), k) == 0 && (path.size() == k.size() || path[k.size()] == '/'))
        return true;
      for (auto& c : o.Components())
        if (c->Type().name == k) return true;
    }
    return false;
  }

  // The rectangle of an object laid out on a canvas, or null.
  static const UIRect* CanvasRectOf(const kp::Object& o) {
    const UIRect* ui = o.Get<UIRect>();
    return ui && o.GetInParent<Canvas>() ? ui : nullptr;
  }

  // Where the last camera that draws a world renderer of `o` shows it; null when none does.
  Json WorldScreenRect(const kp::Object& o) const {
    Rect world;
    bool found = false;
    for (auto& c : o.Components())
      if (auto* r = dynamic_cast<const Renderer*>(c.get()); r && r->WorldBounds(world)) {
        found = true;
        break;
      }
    if (!found) return nullptr;
    const Camera* cam = nullptr;
    for (const Camera* c : cameras_)
      if (c->Draws(o.layer)) cam = c;
    if (!cam) return nullptr;
    Vec3 at = cam->transform().Position();
    // The orthographic size is half the visible height. A size of 8 gives halfW = 8 * 540 / 960 =
    // 4.5, so with the camera at x = 0 a point at x = 4.5 lands on pixel 540, the right edge.
    float halfH = cam->orthographicSize, halfW = halfH * kScreenW / kScreenH;
    auto px = [&](float x) { return (x - at.x) / (2 * halfW) * kScreenW + kScreenW / 2; };
    auto py = [&](float y) { return kScreenH / 2 - (y - at.y) / (2 * halfH) * kScreenH; };
    float x0 = px(world.xMin), x1 = px(world.xMax), top = py(world.yMax), bottom = py(world.yMin);
    return RectJson(x0, top, x1 - x0, bottom - top);
  }

  const std::vector<std::string>& only_;
  std::vector<Camera*> cameras_;
};

}  // namespace

std::string DumpTree(Engine& engine, const std::vector<std::string>& only) {
  Json root;
  Scene* active = engine.ActiveScene();
  root["scene"] = active ? active->Name() : "";
  root["frame"] = engine.FrameCount();
  root["timeScale"] = NumberJson(engine.GetClock().timeScale);
  Json objects = Json::array();
  Dumper dumper(engine, only);
  for (Scene* s : engine.Scenes())
    for (int i = 0; i < s->RootCount(); ++i) dumper.Add(*s->Root(i), objects);
  root["objects"] = std::move(objects);
  return root.dump(1);
}

bool WriteTreeDump(Engine& engine, const std::string& path, std::string* error,
                   const std::vector<std::string>& only) {
  std::ofstream out(path);
  // If the file did not open, the tree is not built, and the test below reports it.
  if (out) out << DumpTree(engine, only) << "\n";
  if (!out) {
    if (error) *error = path + ": cannot be written";
    return false;
  }
  return true;
}

}  // namespace kp
