#include "platform/content/DescReader.h"

#include <map>
#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

const std::set<std::string> kObjectKeys = {
    "name",     "tag",      "layer",     "active", "position",   "rotation", "scale",  "components",
    "children", "template", "overrides", "repeat", "repeatFrom", "step",     "comment"};

std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}

ObjectDesc* FindDesc(ObjectDesc& root, const std::string& path) {
  ObjectDesc* cur = &root;
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    std::string step =
        path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    start = slash == std::string::npos ? path.size() : slash + 1;
    if (step.empty()) continue;
    ObjectDesc* next = nullptr;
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

void ReplaceAll(std::string& s, const std::string& from, const std::string& to) {
  for (size_t at = s.find(from); at != std::string::npos; at = s.find(from, at + to.size()))
    s.replace(at, from.size(), to);
}

}  // namespace

bool DescReader::Fail(const std::string& path, const std::string& field, const std::string& what) {
  error_ = file_ + ": object \"" + path + "\"";
  if (!field.empty()) error_ += ": field \"" + field + "\"";
  error_ += ": " + what;
  return false;
}

bool DescReader::ReadScene(const Value& v, SceneDesc& out, std::string* error) {
  const Value* objects = v.kind == Value::Kind::Map ? v.Find("objects") : nullptr;
  if (!objects || objects->kind != Value::Kind::Array) {
    if (error) *error = file_ + ": expected {\"objects\": [ ... ]}";
    return false;
  }
  if (!ReadChildren(*objects, "", out.roots)) {
    if (error) *error = error_;
    return false;
  }
  return true;
}

bool DescReader::ReadTemplate(const Value& v, ObjectDesc& out, std::string* error) {
  if (!ReadObject(v, "", out, true)) {
    if (error) *error = error_;
    return false;
  }
  return true;
}

bool DescReader::ReadChildren(const Value& v, const std::string& path,
                              std::vector<ObjectDesc>& out) {
  if (v.kind != Value::Kind::Array) return Fail(path, "children", codec::Expected("a list", v));
  for (auto& item : v.items) {
    int repeat = 1, from = 0;
    Vec3 step;
    if (item.kind == Value::Kind::Map) {
      // Errors of the repeat keys name the child that carries them.
      const Value* n = item.Find("name");
      if (!n || n->kind != Value::Kind::String) n = item.Find("template");
      std::string shown = Join(path, n && n->kind == Value::Kind::String ? n->text : "?");
      if (const Value* r = item.Find("repeat")) {
        if (r->kind != Value::Kind::Number || r->number < 0 || r->number > 100000)
          return Fail(shown, "repeat", codec::Expected("a count", *r));
        repeat = static_cast<int>(r->number);
      }
      if (const Value* r = item.Find("repeatFrom")) {
        if (r->kind != Value::Kind::Number)
          return Fail(shown, "repeatFrom", codec::Expected("a number", *r));
        from = static_cast<int>(r->number);
      }
      if (const Value* s = item.Find("step")) {
        float f[3] = {0, 0, 0};
        std::string e = codec::ReadFloats(*s, f, 2, 3, "[x, y, z]");
        if (!e.empty()) return Fail(shown, "step", e);
        step = {f[0], f[1], f[2]};
      }
    }
    ObjectDesc one;
    if (!ReadObject(item, path, one, false)) return false;
    for (int i = 0; i < repeat; ++i) {
      ObjectDesc copy = one;
      if (repeat > 1 || one.name.find("{i}") != std::string::npos) {
        ReplaceAll(copy.name, "{i}", std::to_string(from + i));
        copy.position += step * static_cast<float>(i);
        if (i > 0) Renumber(copy, -1);
      }
      out.push_back(std::move(copy));
    }
  }
  return true;
}

bool DescReader::ReadObject(const Value& v, const std::string& parentPath, ObjectDesc& out,
                            bool isFileRoot) {
  if (v.kind != Value::Kind::Map) return Fail(parentPath, "", codec::Expected("an object", v));
  const Value* nameV = v.Find("name");
  std::string displayName = nameV && nameV->kind == Value::Kind::String ? nameV->text : "";
  for (auto& [key, _] : v.entries)
    if (!kObjectKeys.count(key))
      return Fail(Join(parentPath, displayName.empty() ? "?" : displayName), key,
                  "unknown key (an object takes name, tag, layer, active, position, rotation, "
                  "scale, components, children, template, overrides, repeat, repeatFrom, step)");

  if (const Value* t = v.Find("template")) {
    if (t->kind != Value::Kind::String)
      return Fail(Join(parentPath, displayName), "template",
                  codec::Expected("a template path", *t));
    std::string e;
    const ObjectDesc* base = lib_.Template(t->text, &e);
    if (!base)
      return Fail(Join(parentPath, displayName.empty() ? t->text : displayName), "template", e);
    out = *base;
    Renumber(out, isFileRoot ? fileAnchor_ : -1);
  } else {
    out = ObjectDesc{};
    out.file = file_;
    out.anchor = isFileRoot ? fileAnchor_ : -1;
  }
  if (!ApplyProps(v, parentPath, out, false)) return false;
  std::string path = isFileRoot ? "" : Join(parentPath, out.name);
  std::string shown = path.empty() ? out.name : path;

  if (const Value* comps = v.Find("components")) {
    if (comps->kind != Value::Kind::Array)
      return Fail(shown, "components", codec::Expected("a list", *comps));
    for (auto& c : comps->items) {
      ComponentDesc cd;
      if (!ReadComponent(c, shown, cd)) return false;
      out.components.push_back(std::move(cd));
    }
  }
  if (const Value* kids = v.Find("children")) {
    if (!ReadChildren(*kids, path, out.children)) return false;
  }
  if (const Value* ov = v.Find("overrides")) {
    if (ov->kind != Value::Kind::Map)
      return Fail(shown, "overrides", codec::Expected("an object of paths", *ov));
    for (auto& [subPath, patch] : ov->entries) {
      ObjectDesc* target = FindDesc(out, subPath);
      if (!target) return Fail(Join(shown, subPath), "overrides", "no such object in the copy");
      if (!ApplyPatch(patch, subPath.empty() ? shown : Join(shown, subPath), *target)) return false;
    }
  }
  return true;
}

bool DescReader::ApplyProps(const Value& v, const std::string& path, ObjectDesc& out, bool patch) {
  std::string shown = path;
  auto str = [&](const char* key, std::string& dst) {
    const Value* x = v.Find(key);
    if (!x) return true;
    if (x->kind != Value::Kind::String) return Fail(shown, key, codec::Expected("a text", *x));
    dst = x->text;
    return true;
  };
  auto vec = [&](const char* key, Vec3& dst, bool allowScalar) {
    const Value* x = v.Find(key);
    if (!x) return true;
    if (allowScalar && x->kind == Value::Kind::Number) {
      float s = static_cast<float>(x->number);
      dst = {s, s, s};
      return true;
    }
    float f[3] = {dst.x, dst.y, dst.z};
    if (std::string e = codec::ReadFloats(*x, f, 2, 3, "[x, y, z]"); !e.empty())
      return Fail(shown, key, e);
    dst = {f[0], f[1], f[2]};
    return true;
  };
  if (!patch) {
    if (!str("name", out.name)) return false;
    shown = path.empty() ? out.name : (path + "/" + out.name);
  } else if (!str("name", out.name)) {
    return false;
  }
  if (!str("tag", out.tag) || !str("layer", out.layer)) return false;
  if (const Value* a = v.Find("active")) {
    if (a->kind != Value::Kind::Bool)
      return Fail(shown, "active", codec::Expected("true or false", *a));
    out.active = a->boolean;
  }
  return vec("position", out.position, false) && vec("rotation", out.rotation, false) &&
         vec("scale", out.scale, true);
}

bool DescReader::ApplyPatch(const Value& v, const std::string& path, ObjectDesc& target) {
  if (v.kind != Value::Kind::Map) return Fail(path, "overrides", codec::Expected("an object", v));
  if (!ApplyProps(v, path, target, true)) return false;
  static const std::set<std::string> props = {"name",     "tag",      "layer", "active",
                                              "position", "rotation", "scale"};
  for (auto& [key, val] : v.entries) {
    if (props.count(key)) continue;
    if (key == "components") {
      if (val.kind != Value::Kind::Array) return Fail(path, key, codec::Expected("a list", val));
      for (auto& c : val.items) {
        ComponentDesc cd;
        if (!ReadComponent(c, path, cd)) return false;
        target.components.push_back(std::move(cd));
      }
      continue;
    }
    if (key == "children") {
      if (!ReadChildren(val, path, target.children)) return false;
      continue;
    }
    // A component type: change its fields.
    ComponentDesc* comp = nullptr;
    for (auto& c : target.components)
      if (c.type == key) {
        comp = &c;
        break;
      }
    if (!comp) return Fail(path, key, "the object has no component of that type to override");
    if (val.kind != Value::Kind::Map)
      return Fail(path, key, codec::Expected("an object of fields", val));
    const TypeInfo* info = Registry::Find(key);
    for (auto& [field, fv] : val.entries) {
      if (field == "enabled") {
        if (fv.kind != Value::Kind::Bool)
          return Fail(path, key + ".enabled", codec::Expected("true or false", fv));
        comp->enabled = fv.boolean;
        continue;
      }
      if (!info->FindField(field)) return Fail(path, key + "." + field, key + " has no such field");
      Value resolved;
      if (!ReadFieldValue(fv, resolved, path, key + "." + field)) return false;
      bool replaced = false;
      for (auto& [n, old] : comp->fields)
        if (n == field) {
          old = resolved;
          replaced = true;
        }
      if (!replaced) comp->fields.emplace_back(field, std::move(resolved));
    }
    comp->file = file_;
  }
  return true;
}

bool DescReader::ReadComponent(const Value& v, const std::string& path, ComponentDesc& out) {
  if (v.kind != Value::Kind::Map) return Fail(path, "components", codec::Expected("an object", v));
  const Value* type = v.Find("type");
  if (!type || type->kind != Value::Kind::String)
    return Fail(path, "components", "a component needs a \"type\"");
  const TypeInfo* info = Registry::Find(type->text);
  if (!info || !info->create)
    return Fail(path, "type", "unknown component type \"" + type->text + "\"");
  out.type = type->text;
  out.file = file_;
  for (auto& [field, fv] : v.entries) {
    if (field == "type" || field == "comment") continue;
    if (field == "enabled") {
      if (fv.kind != Value::Kind::Bool)
        return Fail(path, out.type + ".enabled", codec::Expected("true or false", fv));
      out.enabled = fv.boolean;
      continue;
    }
    if (!info->FindField(field))
      return Fail(path, out.type + "." + field, out.type + " has no such field");
    Value resolved;
    if (!ReadFieldValue(fv, resolved, path, out.type + "." + field)) return false;
    out.fields.emplace_back(field, std::move(resolved));
  }
  return true;
}

bool DescReader::ReadFieldValue(const Value& in, Value& out, const std::string& path,
                                const std::string& field) {
  if (in.kind == Value::Kind::Map && in.Find("ref")) {
    const Value* r = in.Find("ref");
    if (r->kind != Value::Kind::String)
      return Fail(path, field, codec::Expected("a reference path", *r));
    out = Value{};
    out.kind = Value::Kind::Ref;
    out.text = r->text;
    out.anchor = fileAnchor_;
    if (!out.text.empty() && out.text[0] == '/') {
      out.text.erase(0, 1);
      out.anchor = -1;
    }
    if (const Value* c = in.Find("component")) {
      if (c->kind != Value::Kind::String)
        return Fail(path, field, codec::Expected("a component type", *c));
      out.component = c->text;
    }
    return true;
  }
  out = in;
  if (out.kind == Value::Kind::Array) {
    for (size_t i = 0; i < in.items.size(); ++i)
      if (!ReadFieldValue(in.items[i], out.items[i], path, field)) return false;
  }
  return true;
}

// Gives every template copy inside `d` a fresh anchor, so that two copies of one template in a
// file never share one; references follow their anchors.
void DescReader::Renumber(ObjectDesc& d, int rootAnchor) {
  std::map<int, int> remap;
  std::vector<ObjectDesc*> stack{&d};
  while (!stack.empty()) {
    ObjectDesc* o = stack.back();
    stack.pop_back();
    if (o->anchor >= 0) {
      int fresh = (o == &d && rootAnchor >= 0) ? rootAnchor : lib_.NextAnchor();
      remap[o->anchor] = fresh;
      o->anchor = fresh;
    } else if (o == &d && rootAnchor >= 0) {
      o->anchor = rootAnchor;
    }
    for (auto& c : o->children) stack.push_back(&c);
  }
  std::vector<Value*> values;
  stack.push_back(&d);
  while (!stack.empty()) {
    ObjectDesc* o = stack.back();
    stack.pop_back();
    for (auto& c : o->components)
      for (auto& [_, v] : c.fields) values.push_back(&v);
    for (auto& c : o->children) stack.push_back(&c);
  }
  while (!values.empty()) {
    Value* v = values.back();
    values.pop_back();
    if (v->kind == Value::Kind::Ref) {
      auto it = remap.find(v->anchor);
      if (it != remap.end()) v->anchor = it->second;
    }
    for (auto& i : v->items) values.push_back(&i);
  }
}

}  // namespace kp
