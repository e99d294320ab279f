/*
 * Turns parsed JSON into object descriptions, filling in named values, repeats, template copies,
 * styles and overrides on the way. ReadScene, ReadTemplate and ReadFamilyMember lead into
 * ReadObject and ReadChildren, which call each other down the tree; a copied template or included
 * part comes from the library, which reads it with a reader of its own. scope_ is a stack of the
 * names in force, pushed for parameters and repeat copies, and made_ and budget_ limit what one
 * file may produce. A failure is written to error_ by Fail, travels up as false, and is handed to
 * the caller by the entry method.
 */
#include "platform/content/DescReader.h"

#include <cmath>
#include <map>
#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace {

// A key outside this list is an error, so a misspelt key is reported instead of being silently
// ignored. A new object key must be added here as well as where it is read.
const std::set<std::string> kObjectKeys = {
    "name",   "tag",        "layer",    "active",   "position", "rotation",
    "scale",  "components", "children", "template", "with",     "overrides",
    "repeat", "repeatFrom", "step",     "each",     "params",   "comment"};
// ReadRepeat uses these keys to tell that an item is repeated, and SubstituteObject to leave them
// out, since they were already handled before the copies are made.
const std::set<std::string> kRepeatKeys = {"repeat", "repeatFrom", "step", "each"};
const std::set<std::string> kFamilyKeys = {"family", "repeat", "repeatFrom",
                                           "each",   "member", "comment"};

// Limits a file cannot pass, so that a slip (or a hostile file) stops with a message instead of
// running out of memory: the copies of one repeat, the first index, and the objects one file's
// description makes, with its repeats and the templates it copies.
constexpr int kMaxRepeat = 10000;
// The largest first index plus the last copy of the largest repeat, 1000000000 + 9999, still fits
// in a 32-bit int, so BindCopy can add them.
constexpr int kMaxRepeatFrom = 1000000000;
constexpr size_t kMaxObjects = 100000;
constexpr size_t kMaxStyleBases = 16;

// The objects of a description and the values they hold (see ValueSize).
struct DescSize {
  size_t objects = 0, values = 0;
};

// Adds to `size` rather than resetting it, so that the roots of a part can be summed. Each object
// and each component counts as one value on top of its fields: an object with two components
// without fields adds 1 object and 3 values. The explicit stack keeps deep trees from using up the
// call stack.
void AddSize(const ObjectDesc& d, DescSize& size) {
  std::vector<const ObjectDesc*> stack{&d};
  while (!stack.empty()) {
    const ObjectDesc* o = stack.back();
    stack.pop_back();
    ++size.objects;
    ++size.values;
    for (auto& c : o->components) {
      ++size.values;
      for (auto& [_, v] : c.fields) size.values += ValueSize(v);
    }
    for (auto& c : o->children) stack.push_back(&c);
  }
}

std::string Join(const std::string& path, const std::string& name) {
  return path.empty() ? name : path + "/" + name;
}

std::string TextOr(const Value* v, const std::string& otherwise) {
  return v && v->kind == Value::Kind::String ? v->text : otherwise;
}

// Keeps one entry per name: a later value replaces the earlier one in place. That is what lets
// written fields win over a style and overrides win over the template.
void SetField(std::vector<std::pair<std::string, Value>>& fields, const std::string& name,
              Value v) {
  for (auto& [n, old] : fields)
    if (n == name) {
      old = std::move(v);
      return;
    }
  fields.emplace_back(name, std::move(v));
}

std::string ParamNames(const Value* params) {
  std::string out;
  if (params)
    for (auto& [n, _] : params->entries) out += (out.empty() ? "" : ", ") + n;
  return out.empty() ? "none" : out;
}

}  // namespace

// Charges objects and values to the file's limits and must be called before the copy is made, so
// that an oversized one is never built. Both limits are checked before either total changes.
bool DescReader::Make(size_t objects, size_t values, const std::string& path,
                      const std::string& field) {
  // The first test keeps the subtraction from wrapping below zero. With 99990 objects made, 10
  // more pass because 99990 is not above 99990, while 11 more fail because 99990 is above 99989.
  if (objects > kMaxObjects || made_ > kMaxObjects - objects)
    return Fail(path, field,
                "the file would make more than " + std::to_string(kMaxObjects) +
                    " objects (repeats and template copies multiply)");
  if (values > budget_)
    return Fail(path, field,
                "the file would hold more than " + std::to_string(kMaxValues) +
                    " values (repeats and template copies multiply)");
  made_ += objects;
  budget_ -= values;
  return true;
}

// Always returns false, so callers can report and leave in one statement. It replaces any earlier
// message, which is why callers stop at the first failure.
bool DescReader::Fail(const std::string& path, const std::string& field, const std::string& what) {
  error_ = file_ + ": object \"" + path + "\"";
  if (!field.empty()) error_ += ": field \"" + field + "\"";
  error_ = OneLine(error_ + ": " + what);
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

// Reads either form of template: a map with "objects" is a part, a list of objects to be placed
// side by side, and anything else is a single object. Parameters are bound first because both
// forms may use them. The bindings are not popped here; they stay in force for the rest of this
// reader's work.
bool DescReader::ReadTemplate(const Value& v, const Value& args, ObjectDesc& out,
                              std::string* error) {
  bool ok = true;
  std::string shown = TextOr(v.Find("name"), "");
  if (v.kind == Value::Kind::Map && !BindParams(v, args, shown)) {
    ok = false;
  } else if (const Value* objects = v.kind == Value::Kind::Map ? v.Find("objects") : nullptr) {
    for (auto& [key, _] : v.entries)
      if (key != "objects" && key != "params" && key != "comment") {
        ok = Fail("", key, "unknown key (a part takes params, objects)");
        break;
      }
    // Must be set before the children are read, because ReadFieldValue stamps the anchor on each
    // reference. With -1 the references of a part start from wherever the part is included.
    fileAnchor_ = -1;  // a part is written like a scene
    out = ObjectDesc{};
    out.part = true;
    out.file = file_;
    if (ok) ok = ReadChildren(*objects, "", out.children);
  } else {
    ok = ReadObject(v, "", out, true);
  }
  if (!ok && error) *error = error_;
  return ok;
}

// Produces one path for each copy, in copy order, without reading the members themselves. Paths
// already added stay in `out` when a later copy fails.
bool DescReader::ReadFamilyPaths(const Value& v, std::vector<std::string>& out,
                                 std::string* error) {
  const Value* pattern = v.kind == Value::Kind::Map ? v.Find("family") : nullptr;
  std::string shown = TextOr(pattern, "?");
  auto bad = [&](const std::string& field, const std::string& what) {
    Fail(shown, field, what);
    if (error) *error = error_;
    return false;
  };
  if (v.kind != Value::Kind::Map)
    return bad("", codec::Expected("a family {\"family\": ..., \"member\": {...}}", v));
  for (auto& [key, _] : v.entries)
    if (!kFamilyKeys.count(key))
      return bad(key, "unknown key (a family takes family, repeat, repeatFrom, each, member)");
  if (!pattern || pattern->kind != Value::Kind::String)
    return bad("family", "a family needs the text pattern of its template paths");
  const Value* member = v.Find("member");
  if (!member || member->kind != Value::Kind::Map)
    return bad("member", "a family needs the object of its members");
  if (!v.Find("repeat")) return bad("repeat", "a family needs a count");
  Repeat r;
  if (!ReadRepeat(v, shown, r)) {
    if (error) *error = error_;
    return false;
  }
  for (int k = 0; k < r.count; ++k) {
    size_t mark = scope_.Size();
    if (!BindCopy(r, k, shown)) {
      if (error) *error = error_;
      return false;
    }
    Value path;
    std::string e = Substitute(*pattern, scope_, path, budget_);
    // Popped before the error is looked at, so that the names of one copy are gone from the stack
    // whatever the outcome.
    scope_.PopTo(mark);
    if (!e.empty()) return bad("family", e);
    if (path.kind != Value::Kind::String)
      return bad("family", codec::Expected("a template path", path));
    out.push_back(path.text);
  }
  return true;
}

// Reads the one member with copy number `index`: the repeat is read again and only that copy's
// values are bound, and the order of the && chain matters because each step needs the one before.
// `index` must be below the repeat count, since it picks directly from the lists in "each".
bool DescReader::ReadFamilyMember(const Value& v, int index, ObjectDesc& out, std::string* error) {
  std::string shown = TextOr(v.Find("family"), "?");
  Repeat r;
  const Value* member = v.kind == Value::Kind::Map ? v.Find("member") : nullptr;
  bool ok = member ? ReadRepeat(v, shown, r) && BindCopy(r, index, shown) &&
                         ReadObject(*member, "", out, true)
                   : Fail(shown, "member", "a family needs the object of its members");
  if (!ok && error) *error = error_;
  return ok;
}

// Puts each declared parameter on the scope, from the copier's arguments or else from its default.
// Arguments go in as they are, since the copying object already had its own values filled in. A
// null default marks a parameter that must be given.
bool DescReader::BindParams(const Value& v, const Value& args, const std::string& shown) {
  const Value* params = v.Find("params");
  if (!params) {
    if (!args.entries.empty())
      return Fail(shown, "with." + args.entries[0].first, "the template takes no parameters");
    return true;
  }
  if (params->kind != Value::Kind::Map)
    return Fail(shown, "params",
                codec::Expected("an object of parameter names and defaults", *params));
  for (auto& [name, _] : args.entries)
    if (!params->Find(name))
      return Fail(shown, "with." + name,
                  "no such parameter (the template takes: " + ParamNames(params) + ")");
  for (auto& [name, fallback] : params->entries) {
    if (!IsValueName(name) || name == "i")
      return Fail(shown, "params." + name,
                  "a parameter is named by a letter, then letters, "
                  "digits or \"_\" (and \"i\" is the repeat's)");
    if (const Value* given = args.Find(name)) {
      scope_.Push(name, *given);
      continue;
    }
    if (fallback.kind == Value::Kind::Null)
      return Fail(shown, "params." + name, "the copy gives no value and there is no default");
    Value filled;
    // Defaults are filled in file order with the parameters bound so far, so a default can use a
    // parameter declared above it.
    if (std::string e = Substitute(fallback, scope_, filled, budget_); !e.empty())
      return Fail(shown, "params." + name, e);
    scope_.Push(name, std::move(filled));
  }
  return true;
}

// Checks the arguments on the copier's side, so that the message names the object that copies and
// not the template file. `args` comes out as a map even when there is no "with", as Template
// expects.
bool DescReader::CheckArgs(const std::string& templatePath, const Value* with,
                           const std::string& shown, Value& args) {
  args = Value{};
  args.kind = Value::Kind::Map;
  const Value* params = lib_.TemplateParams(templatePath);
  // A "params" of the wrong kind counts as none here; when the template itself is read, BindParams
  // reports it.
  if (params && params->kind != Value::Kind::Map) params = nullptr;
  if (with) {
    if (with->kind != Value::Kind::Map)
      return Fail(shown, "with", codec::Expected("an object of parameter values", *with));
    for (auto& [name, _] : with->entries)
      if (!params || !params->Find(name))
        return Fail(shown, "with." + name,
                    "\"" + templatePath + "\" has no parameter \"" + name +
                        "\" (it takes: " + ParamNames(params) + ")");
    args = *with;
  }
  // A required parameter is one whose default is null. Finding it missing here gives the error
  // before the template is expanded.
  if (params)
    for (auto& [name, fallback] : params->entries)
      if (fallback.kind == Value::Kind::Null && !args.Find(name))
        return Fail(shown, "with", "\"" + templatePath + "\" needs a value for \"" + name + "\"");
  return true;
}

// Reads the repeat keys into `r`, filling in count, first index and step from the names now in
// scope. The contents of "each" are kept unfilled, because they may depend on the copy's index,
// which BindCopy supplies.
bool DescReader::ReadRepeat(const Value& item, const std::string& shown, Repeat& r) {
  r = Repeat{};
  // Any one of the four keys makes the item repeated, so an object with only "each" still gets its
  // values and the index "i" bound.
  for (auto& key : kRepeatKeys)
    if (item.Find(key)) r.repeated = true;
  auto whole = [&](const char* key, const char* what, int lo, int hi, int& out) {
    const Value* x = item.Find(key);
    if (!x) return true;
    Value v;
    if (std::string e = Substitute(*x, scope_, v, budget_); !e.empty()) return Fail(shown, key, e);
    // Accepts whole numbers within the range: for a count, 10000 passes while 2.5 and 10001 fail.
    // An infinite value equals its own floor but fails the range test, so the cast to int below
    // gets only values that fit.
    if (v.kind != Value::Kind::Number || v.number != std::floor(v.number) ||
        !(v.number >= lo && v.number <= hi))
      return Fail(shown, key, codec::Expected((what + codec::WholeRange(lo, hi)).c_str(), v));
    out = static_cast<int>(v.number);
    return true;
  };
  if (!whole("repeat", "a count, ", 0, kMaxRepeat, r.count) ||
      !whole("repeatFrom", "", -kMaxRepeatFrom, kMaxRepeatFrom, r.from))
    return false;
  if (const Value* s = item.Find("step")) {
    Value v;
    if (std::string e = Substitute(*s, scope_, v, budget_); !e.empty())
      return Fail(shown, "step", e);
    float f[3] = {0, 0, 0};
    std::string e = codec::ReadFloats(v, f, 2, 3, "[x, y, z]");
    if (!e.empty()) return Fail(shown, "step", e);
    r.step = {f[0], f[1], f[2]};
  }
  if (const Value* each = item.Find("each")) {
    if (each->kind != Value::Kind::Map)
      return Fail(shown, "each", codec::Expected("an object of names and per-copy values", *each));
    for (auto& [name, v] : each->entries) {
      if (!IsValueName(name) || name == "i")
        return Fail(shown, "each." + name,
                    "a value is named by a letter, then letters, digits "
                    "or \"_\" (and \"i\" is the copy's index)");
      // BindCopy picks list items by copy number, so a list of another length would leave copies
      // without a value or values without a copy. A value that is not a list is shared by all
      // copies.
      if (v.kind == Value::Kind::Array && static_cast<int>(v.items.size()) != r.count)
        return Fail(shown, "each." + name,
                    "the list has " + std::to_string(v.items.size()) + " values for " +
                        std::to_string(r.count) + " copies");
    }
    r.each = *each;
  }
  return true;
}

// Pushes the names of one copy; the caller notes the scope size before and pops back to it. The
// index counts on from the first one: with repeatFrom 5, copy 2 sees "i" as 7, while a list in
// "each" is still picked by 2.
bool DescReader::BindCopy(const Repeat& r, int copy, const std::string& shown) {
  scope_.Push("i", Value::Number(r.from + copy));
  for (auto& [name, v] : r.each.entries) {
    const Value& picked = v.kind == Value::Kind::Array ? v.items[copy] : v;
    // Filled in file order, so a value can use "i" and the names bound above it.
    Value filled;
    if (std::string e = Substitute(picked, scope_, filled, budget_); !e.empty())
      return Fail(shown, "each." + name, e);
    if (filled.kind == Value::Kind::String) {
      double n = 0;
      std::string e;
      // A text that works out as arithmetic becomes a number, so later uses get the result and not
      // the expression. A text that is neither arithmetic nor an error stays text.
      if (Arithmetic(filled.text, n, e))
        filled = Value::Number(n);
      else if (!e.empty())
        return Fail(shown, "each." + name, e);
    }
    scope_.Push(name, std::move(filled));
  }
  return true;
}

bool DescReader::SubstituteObject(const Value& v, Value& out, const std::string& shown) {
  // What the object's own keys say, values filled in. Children are read from the file's value
  // later (each copy with its own values); parameters and repeats are read from it too.
  out = Value{};
  out.kind = Value::Kind::Map;
  for (auto& entry : v.entries)
    if (entry.first != "children" && entry.first != "params" && entry.first != "comment" &&
        !kRepeatKeys.count(entry.first))
      out.entries.push_back(entry);
  for (auto& [key, value] : out.entries) {
    if (key == "components" && value.kind == Value::Kind::Array) {
      // Components are filled field by field so that an error can name the component type and the
      // field instead of just "components".
      for (auto& c : value.items) {
        if (c.kind != Value::Kind::Map) continue;
        std::string type = TextOr(c.Find("type"), "?");
        for (auto& [field, fv] : c.entries) {
          if (field == "comment") continue;
          Value filled;
          if (std::string e = Substitute(fv, scope_, filled, budget_); !e.empty())
            return Fail(shown, field == "type" ? "type" : type + "." + field, e);
          fv = std::move(filled);
        }
      }
      continue;
    }
    Value filled;
    if (std::string e = Substitute(value, scope_, filled, budget_); !e.empty())
      return Fail(shown, key, e);
    value = std::move(filled);
  }
  return true;
}

// Reads a list of children into `out`, where one item may give several objects: a repeat gives one
// per copy and an include gives the roots of its part. Both keep their place in the list's order.
bool DescReader::ReadChildren(const Value& v, const std::string& path,
                              std::vector<ObjectDesc>& out) {
  if (v.kind != Value::Kind::Array) return Fail(path, "children", codec::Expected("a list", v));
  for (auto& item : v.items) {
    // Includes are taken before the repeat keys are looked at; ReadInclude refuses those keys as
    // unknown.
    if (item.kind == Value::Kind::Map && item.Find("include")) {
      if (!ReadInclude(item, path, out)) return false;
      continue;
    }
    Repeat r;
    if (item.kind == Value::Kind::Map) {
      // Errors of the repeat keys name the child that carries them.
      const Value* n = item.Find("name");
      if (!n || n->kind != Value::Kind::String) n = item.Find("template");
      if (!ReadRepeat(item, Join(path, TextOr(n, "?")), r)) return false;
    }
    for (int k = 0; k < r.count; ++k) {
      size_t mark = scope_.Size();
      const Value* n = item.Find("name");
      // An item without repeat keys pushes nothing, so the index and values of an enclosing repeat
      // stay in force for the objects inside it.
      if (r.repeated && !BindCopy(r, k, Join(path, TextOr(n, "?")))) return false;
      ObjectDesc one;
      bool ok = ReadObject(item, path, one, false);
      scope_.PopTo(mark);
      if (!ok) return false;
      // The step is multiplied by the copy number, not by "i", so repeatFrom does not move
      // anything: a position x of 1 and a step x of 2 put three copies at 1, 3 and 5. A large step
      // can pass the float range, which the check below catches.
      one.position += r.step * static_cast<float>(k);
      if (!std::isfinite(one.position.x) || !std::isfinite(one.position.y) ||
          !std::isfinite(one.position.z))
        return Fail(Join(path, one.name), "step",
                    "copy " + std::to_string(k) + " lands beyond the range of a position");
      out.push_back(std::move(one));
    }
  }
  return true;
}

// Places the roots of a part next to the other children, as if they were written in this list. The
// part's description belongs to the library and is shared, so each root is copied before it is
// changed.
bool DescReader::ReadInclude(const Value& item, const std::string& path,
                             std::vector<ObjectDesc>& out) {
  std::string shown = Join(path, TextOr(item.Find("include"), "?"));
  for (auto& [key, _] : item.entries)
    if (key != "include" && key != "with" && key != "comment")
      return Fail(shown, key, "unknown key (an include takes include, with)");
  Value filled;
  if (!SubstituteObject(item, filled, shown)) return false;
  const Value* inc = filled.Find("include");
  if (inc->kind != Value::Kind::String)
    return Fail(shown, "include", codec::Expected("a part's template path", *inc));
  Value args;
  if (!CheckArgs(inc->text, filled.Find("with"), shown, args)) return false;
  std::string e;
  const ObjectDesc* part = lib_.Template(inc->text, args, &e);
  if (!part) return Fail(shown, "include", e);
  if (!part->part)
    return Fail(shown, "include",
                "\"" + inc->text + "\" is one object, not a part: copy it with \"template\"");
  DescSize size;
  // The whole part is counted and charged before its first root is copied.
  for (const ObjectDesc& root : part->children) AddSize(root, size);
  if (!Make(size.objects, size.values, shown, "include")) return false;
  for (const ObjectDesc& root : part->children) {
    ObjectDesc copy = root;
    // Template copies inside the part get new anchors each time it is included. References with
    // anchor -1 are left alone and so belong to the including file.
    Renumber(copy, -1);
    out.push_back(std::move(copy));
  }
  return true;
}

// Builds one object in a fixed order: a start from the template or a blank, then the object's own
// properties, components and children, and the overrides last. Overrides can therefore reach both
// what the template brought and what this object added. `isFileRoot` marks the root of a template
// file, which alone may declare parameters and takes the file's anchor.
bool DescReader::ReadObject(const Value& raw, const std::string& parentPath, ObjectDesc& out,
                            bool isFileRoot) {
  if (raw.kind != Value::Kind::Map) return Fail(parentPath, "", codec::Expected("an object", raw));
  std::string rawName = TextOr(raw.Find("name"), "");
  for (auto& [key, _] : raw.entries) {
    if (!kObjectKeys.count(key))
      return Fail(Join(parentPath, rawName.empty() ? "?" : rawName), key,
                  "unknown key (an object takes name, tag, layer, active, position, rotation, "
                  "scale, components, children, template, with, overrides, repeat, repeatFrom, "
                  "step, each)");
    if (key == "params" && !isFileRoot)
      return Fail(Join(parentPath, rawName.empty() ? "?" : rawName), key,
                  "only the root of a template file declares parameters");
  }
  Value v;
  if (!SubstituteObject(raw, v, Join(parentPath, rawName.empty() ? "?" : rawName))) return false;
  const Value* nameV = v.Find("name");
  std::string displayName = TextOr(nameV, "");

  if (const Value* t = v.Find("template")) {
    if (t->kind != Value::Kind::String)
      return Fail(Join(parentPath, displayName), "template",
                  codec::Expected("a template path", *t));
    std::string shownT = Join(parentPath, displayName.empty() ? t->text : displayName);
    Value args;
    if (!CheckArgs(t->text, v.Find("with"), shownT, args)) return false;
    std::string e;
    const ObjectDesc* base = lib_.Template(t->text, args, &e);
    if (!base) return Fail(shownT, "template", e);
    if (base->part)
      return Fail(shownT, "template",
                  "\"" + t->text + "\" is a part of several objects: place it with \"include\"");
    DescSize size;
    AddSize(*base, size);
    if (!Make(size.objects, size.values, shownT, "template")) return false;
    out = *base;
    // When the root of a template file is itself a copy, it takes this file's anchor, so
    // references from the copied template and from this file meet at the same root. Elsewhere -1
    // asks for a fresh anchor.
    Renumber(out, isFileRoot ? fileAnchor_ : -1);
  } else {
    if (v.Find("with"))
      return Fail(Join(parentPath, displayName.empty() ? "?" : displayName), "with",
                  "parameter values, but the object copies no template");
    if (!Make(1, 1, Join(parentPath, displayName.empty() ? "?" : displayName),
              raw.Find("repeat") ? "repeat" : ""))
      return false;
    out = ObjectDesc{};
    out.file = file_;
    // Only the roots of templates carry an anchor; an ordinary object inside a file has -1.
    out.anchor = isFileRoot ? fileAnchor_ : -1;
  }
  if (!ApplyProps(v, parentPath, out, false)) return false;
  // Paths below a file's root are written without the root's name, so its children start a new
  // path. Messages about the root itself fall back to its name.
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
  // Taken from `raw` because SubstituteObject leaves children out; their values are filled in when
  // each one is read. They are added after the children the template brought.
  if (const Value* kids = raw.Find("children")) {
    if (!ReadChildren(*kids, path, out.children)) return false;
  }
  if (const Value* ov = v.Find("overrides")) {
    if (ov->kind != Value::Kind::Map)
      return Fail(shown, "overrides", codec::Expected("an object of paths", *ov));
    for (auto& [subPath, patch] : ov->entries) {
      // Looked up anew for each override, since an earlier one may have added children and moved
      // the objects that a pointer refers to.
      ObjectDesc* target = FindDesc(out, subPath);
      if (!target) return Fail(Join(shown, subPath), "overrides", "no such object in the copy");
      if (!ApplyPatch(patch, subPath.empty() ? shown : Join(shown, subPath), *target)) return false;
    }
  }
  return true;
}

// Sets only the properties that are present, so a copy keeps the template's values for the rest.
// Without `patch`, `path` is the parent's path and the name is joined to it once read; with
// `patch`, it already names the object.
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
      // Converting a double outside the float range is undefined, so the check must come before
      // the cast. A single number is accepted for the scale only and sets all three axes: 2
      // becomes (2, 2, 2).
      if (!codec::FitsFloat(x->number))
        return Fail(shown, key, codec::Expected(codec::kFloatRange, *x));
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

// Applies one entry of "overrides" to an object already built. "components" and "children" add to
// what is there, while any other key that is not a property must be the type of a component the
// object has, whose fields are then replaced one by one.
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
    // Component types enter a description through ReadComponent, which refuses types the registry
    // does not know, so the lookup finds the type here.
    const TypeInfo* info = Registry::Find(key);
    // A style first, so that fields written beside it win.
    if (const Value* style = val.Find("style"))
      if (!ApplyStyle(*style, key, path, comp->fields)) return false;
    for (auto& [field, fv] : val.entries) {
      if (field == "style") continue;
      if (field == "enabled") {
        if (fv.kind != Value::Kind::Bool)
          return Fail(path, key + ".enabled", codec::Expected("true or false", fv));
        comp->enabled = fv.boolean;
        continue;
      }
      if (!info->FindField(field)) return Fail(path, key + "." + field, key + " has no such field");
      Value resolved;
      if (!ReadFieldValue(fv, resolved, path, key + "." + field)) return false;
      SetField(comp->fields, field, std::move(resolved));
    }
    comp->file = file_;
  }
  return true;
}

// Checks the type and the field names against the registry and stores the values; whether a value
// suits its field is not decided here. "enabled" is kept outside the field list because it belongs
// to the description of the component.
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
  // Applied before the loop wherever it stands in the file, so that SetField lets the component's
  // own fields replace the style's.
  if (const Value* style = v.Find("style"))
    if (!ApplyStyle(*style, out.type, path, out.fields)) return false;
  for (auto& [field, fv] : v.entries) {
    if (field == "type" || field == "comment" || field == "style") continue;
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
    SetField(out.fields, field, std::move(resolved));
  }
  return true;
}

// Collects the style and its bases first, then applies them from the deepest base up, so the
// nearer style wins. If A is based on B, B sets fields x to 1 and y to 2, and A sets x to 5, the
// result is x 5 and y 2.
bool DescReader::ApplyStyle(const Value& nameV, const std::string& type, const std::string& path,
                            std::vector<std::pair<std::string, Value>>& fields) {
  const std::string field = type + ".style";
  if (nameV.kind != Value::Kind::String)
    return Fail(path, field, codec::Expected("a style name", nameV));
  const std::string stylesFile = lib_.DisplayName("styles.json");
  std::string e;
  const Value* file = lib_.Data("styles.json", &e);
  if (!file) return Fail(path, field, e);
  const Value* styles = file->Find("styles");
  if (!styles || styles->kind != Value::Kind::Map)
    return Fail(path, field, stylesFile + ": expected {\"styles\": {\"Name\": {...}}}");
  // The named style and the styles it is based on, the named one first.
  std::vector<std::pair<std::string, const Value*>> chain;
  std::string name = nameV.text;
  for (;;) {
    const Value* s = styles->Find(name);
    if (!s)
      return Fail(path, field,
                  chain.empty() ? "no style \"" + name + "\" in " + stylesFile
                                : stylesFile + ": style \"" + chain.back().first +
                                      "\": field \"base\": no style \"" + name + "\"");
    if (s->kind != Value::Kind::Map)
      return Fail(
          path, field,
          stylesFile + ": style \"" + name + "\": " + codec::Expected("an object of fields", *s));
    // Without this check, styles based on each other would go round until the depth limit and get
    // the wrong message: for A on B on A, the third round finds A already in the chain.
    for (auto& [n, _] : chain)
      if (n == name)
        return Fail(path, field, stylesFile + ": style \"" + name + "\" is based on itself");
    // The named style counts too, so a chain may hold 16 styles and the seventeenth is refused.
    if (chain.size() >= kMaxStyleBases)
      return Fail(path, field,
                  stylesFile + ": style \"" + nameV.text + "\": styles based on styles more than " +
                      std::to_string(kMaxStyleBases) + " deep");
    chain.emplace_back(name, s);
    const Value* base = s->Find("base");
    if (!base) break;
    if (base->kind != Value::Kind::String)
      return Fail(path, field,
                  stylesFile + ": style \"" + name +
                      "\": field \"base\": " + codec::Expected("a style name", *base));
    name = base->text;
  }
  const TypeInfo* info = Registry::Find(type);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const std::string in = stylesFile + ": style \"" + it->first + "\": ";
    for (auto& [f, fv] : it->second->entries) {
      if (f == "base" || f == "comment") continue;
      // Tested for each style in the chain, so a base meant for another component type is refused
      // even if the named style fits.
      if (f == "for") {
        if (fv.kind != Value::Kind::String || fv.text != type)
          return Fail(path, field,
                      in + "it is a style for " + TextOr(&fv, fv.Describe()) + ", not for " + type);
        continue;
      }
      if (!info || !info->FindField(f))
        return Fail(path, field,
                    in + "field \"" + type + "." + f + "\": " + type + " has no such field");
      Value resolved;
      if (!ReadFieldValue(fv, resolved, path, field)) return false;
      SetField(fields, f, std::move(resolved));
    }
  }
  return true;
}

// Turns {"ref": ...} into a reference value and copies other values, going into lists item by
// item. A plain path is tied to this file's anchor. A leading "/" is cut off and sets the anchor
// to -1: in a template with anchor 7, "Gun" keeps 7 and "/Gun" becomes "Gun" with -1.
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
  // Works in two passes, because a reference may point to an anchor that the walk meets later.
  // With a root at 7, a nested copy at 9 and 20 as the next free number, the first pass notes 7 to
  // 20 and 9 to 21, and the second moves the references the same way.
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
  // Lists are opened up so that references inside them are moved too. An anchor not in the map,
  // such as -1, belongs outside this copy and stays as it is.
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
