/*
 * Walks the object trees of a scene or template description, without running them, and gathers a
 * message for each declared need that cannot be met. Scene and Template each set up a Where, then
 * CheckTree goes down the tree, expands each component's needs and hands every name to CheckNeed,
 * which resolves it and records what is missing. The chain of ancestors travels along so that
 * relative paths can climb as well as descend. In a scene, templates named by needs or field texts
 * are queued in the Where and checked after the scene's own roots, and they can queue more in
 * turn.
 */
#include "tests/engine/ContentNeeds.h"

#include <algorithm>
#include <charconv>
#include <set>

namespace kptest {

namespace {

// "[3]" as 3; -1 for any other step.
int IndexStep(std::string_view step) {
  // At least one character must stand between the brackets, so "[]" is treated as a name.
  if (step.size() < 3 || step.front() != '[' || step.back() != ']') return -1;
  int n = -1;
  std::string_view digits = step.substr(1, step.size() - 2);
  auto r = std::from_chars(digits.data(), digits.data() + digits.size(), n);
  // The digits must be used up to the end: "[12]" gives 12, while "[3x]" and a number too large
  // for int give -1. The caller takes any negative result as a name to match.
  return r.ec == std::errc{} && r.ptr == digits.data() + digits.size() ? n : -1;
}

const char* KindName(kp::NeedInfo::Kind kind) {
  switch (kind) {
    case kp::NeedInfo::Kind::Object:
      return "object";
    case kp::NeedInfo::Kind::Child:
      return "child";
    case kp::NeedInfo::Kind::Template:
      return "template";
    case kp::NeedInfo::Kind::Scene:
      return "scene";
  }
  return "";
}

// The first object named `first` anywhere in `roots` (depth first) below which `rest` resolves.
const kp::ObjectDesc* FindAnywhere(const std::vector<kp::ObjectDesc>& roots,
                                   std::vector<const kp::ObjectDesc*>& chain,
                                   const std::string& first, const std::string& rest) {
  // A name match alone does not end the search. If the rest fails below one "Gun", its children
  // and later siblings are still tried, so a second "Gun" that has the wanted child is found.
  for (const kp::ObjectDesc& d : roots) {
    chain.push_back(&d);
    const kp::ObjectDesc* found = d.name == first ? ResolveBelow(chain, rest) : nullptr;
    if (!found) found = FindAnywhere(d.children, chain, first, rest);
    // Popped before the return too, so the caller's chain comes back as it was, found or not.
    chain.pop_back();
    if (found) return found;
  }
  return nullptr;
}

}  // namespace

// The chain runs from the root to the starting object and is taken by value, so the climbing and
// descending here leaves the caller's chain alone. An empty path gives the starting object itself.
// For chain Plane, Body and path "../Gun", Body is popped and Gun is looked for among Plane's
// children.
const kp::ObjectDesc* ResolveBelow(std::vector<const kp::ObjectDesc*> chain,
                                   const std::string& path) {
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    std::string_view step = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    if (step.empty() || step == ".") continue;
    if (step == "..") {
      // A root has no parent in the chain, so climbing above it fails.
      if (chain.size() < 2) return nullptr;
      chain.pop_back();
      continue;
    }
    const std::vector<kp::ObjectDesc>& kids = chain.back()->children;
    const kp::ObjectDesc* next = nullptr;
    if (int i = IndexStep(step); i >= 0) {
      if (static_cast<size_t>(i) < kids.size()) next = &kids[static_cast<size_t>(i)];
    } else {
      // Among children of the same name the first one wins; the others can only be reached by
      // index.
      for (const kp::ObjectDesc& k : kids)
        if (k.name == step) {
          next = &k;
          break;
        }
    }
    if (!next) return nullptr;
    chain.push_back(next);
  }
  return chain.empty() ? nullptr : chain.back();
}

// State of one Scene or Template call. `seen` lets each template into `pending` once, which also
// ends the loop when templates name each other; `reported` holds the keys of messages already
// given.
struct NeedsCheck::Where {
  std::string label;                                   // scene "Woods", template "X"
  const std::vector<kp::ObjectDesc>* scene = nullptr;  // null: no scene to look in
  const std::vector<kp::ObjectDesc>* copy = nullptr;   // the template copy under check
  std::string sceneName;
  std::vector<std::string> pending;  // templates the scene copies, still to check
  std::set<std::string> seen;
  std::set<std::string> reported;
  std::vector<std::string> errors;
};

// Extra needs are appended to the registered ones, not put in their place. A type that is not
// registered has just its extras.
std::vector<kp::NeedInfo> NeedsCheck::NeedsOf(const std::string& type) const {
  std::vector<kp::NeedInfo> needs;
  if (const kp::TypeInfo* info = kp::Registry::Find(type)) needs = info->needs;
  if (auto it = extra_.find(type); it != extra_.end())
    needs.insert(needs.end(), it->second.begin(), it->second.end());
  return needs;
}

// An Animation offers a clip by its listed path or by the clip's name, an Animator by the states
// of its controller.
bool NeedsCheck::HasClip(const kp::ObjectDesc& d, const std::string& clip) {
  for (const kp::ComponentDesc& c : d.components) {
    for (auto& [field, value] : c.fields) {
      if (c.type == "Animation" && field == "clips") {
        for (const kp::Value& path : value.items) {
          if (path.kind != kp::Value::Kind::String) continue;
          if (path.text == clip) return true;
          const kp::Value* file = content_.Data("clips/" + path.text + ".json", nullptr);
          const kp::Value* name = file ? file->Find("name") : nullptr;
          // Without a slash rfind gives npos, and npos + 1 wraps to 0, so the whole text is the
          // base name.
          std::string base = path.text.substr(path.text.rfind('/') + 1);
          // The base name counts only when no "name" entry was found. A clip "walk/run" whose file
          // is named "Run" answers to "walk/run" and "Run", but not to "run".
          if ((name && name->text == clip) || (!name && base == clip)) return true;
        }
      }
      if (c.type == "Animator" && field == "controller" && value.kind == kp::Value::Kind::String) {
        const kp::Value* file = content_.Data("animators/" + value.text + ".json", nullptr);
        const kp::Value* states = file ? file->Find("states") : nullptr;
        for (const kp::Value& s : states ? states->items : std::vector<kp::Value>{})
          if (const kp::Value* n = s.Find("name"); n && n->text == clip) return true;
      }
    }
  }
  return false;
}

void NeedsCheck::CheckNeed(const kp::NeedInfo& need, const std::string& name,
                           const std::string& type, std::vector<const kp::ObjectDesc*>& chain,
                           const std::string& path, Where& where) {
  using Kind = kp::NeedInfo::Kind;
  const kp::ObjectDesc* found = nullptr;
  bool resolved = false;
  switch (need.kind) {
    case Kind::Object: {
      if (!where.scene) return;  // a stored template alone: checked where a scene copies it
      // "A/B/C" splits into "A", searched for at any depth, and "B/C", which must resolve below
      // it.
      std::string first = name.substr(0, name.find('/'));
      std::string rest = first.size() < name.size() ? name.substr(first.size() + 1) : "";
      std::vector<const kp::ObjectDesc*> scratch;
      found = FindAnywhere(*where.scene, scratch, first, rest);
      // The scene goes first; the template's own copy is tried only when the scene has no match.
      if (!found && where.copy) found = FindAnywhere(*where.copy, scratch, first, rest);
      resolved = found != nullptr;
      break;
    }
    case Kind::Child:
      found = ResolveBelow(chain, name);
      resolved = found != nullptr;
      break;
    case Kind::Template:
      resolved = content_.Template(name, nullptr) != nullptr;
      // Queued only when a scene is being checked; a template checked alone does not follow the
      // templates it names.
      if (resolved && where.scene && where.seen.insert(name).second) where.pending.push_back(name);
      break;
    case Kind::Scene: {
      const std::vector<std::string>& list = content_.BuildList(nullptr);
      resolved = std::find(list.begin(), list.end(), name) != list.end();
      break;
    }
  }
  std::string what = std::string(KindName(need.kind)) + " \"" + name + "\"";
  if (name != need.path) what += " (of \"" + need.path + "\")";
  // Only object and child needs set `found`, so a clip on a template or scene need is not looked
  // up.
  if (resolved && !need.clip.empty() && found && !HasClip(*found, need.clip)) {
    what = "clip or state \"" + need.clip + "\" on " + what;
    resolved = false;
  }
  if (resolved) return;
  // The key leaves out the object's path: ten objects with the same component and the same lack
  // give one message, with the path of the first. The label is part of it, so a copied template
  // reports separately from the scene.
  std::string key = where.label + "\n" + type + "\n" + what;
  if (!where.reported.insert(key).second) return;
  std::string suffix = need.kind == Kind::Scene ? " in the build list" : "";
  where.errors.push_back(where.label + ": " + type + " on \"" + path + "\": no " + what + suffix);
}

// A field's text that names a stored template: the scene can copy it (a spawner's template).
void NeedsCheck::NoteCopies(const kp::Value& v, Where& where) {
  if (v.kind == kp::Value::Kind::Array)
    for (const kp::Value& item : v.items) NoteCopies(item, where);
  // Only texts that do name a template enter `seen`; other texts are looked up again at each
  // occurrence.
  if (v.kind != kp::Value::Kind::String || v.text.empty() || where.seen.count(v.text)) return;
  if (content_.Template(v.text, nullptr) && where.seen.insert(v.text).second)
    where.pending.push_back(v.text);
}

void NeedsCheck::CheckTree(const kp::ObjectDesc& d, std::vector<const kp::ObjectDesc*>& chain,
                           const std::string& path, Where& where) {
  // On entry the chain holds just the ancestors. The object must be on it before its needs are
  // checked, since child paths start at the chain's end.
  chain.push_back(&d);
  for (const kp::ComponentDesc& c : d.components) {
    if (where.scene)
      for (auto& [field, value] : c.fields) NoteCopies(value, where);
  }
  for (const kp::ComponentDesc& c : d.components)
    for (const kp::NeedInfo& need : NeedsOf(c.type))
      for (const std::string& name : kp::ExpandFamily(need.path))
        CheckNeed(need, name, c.type, chain, path, where);
  for (const kp::ObjectDesc& child : d.children)
    CheckTree(child, chain, path + "/" + child.name, where);
  chain.pop_back();
}

std::vector<std::string> NeedsCheck::Scene(const std::string& scene) {
  const kp::SceneDesc* desc = content_.Scene(scene, nullptr);
  if (!desc) return {"scene \"" + scene + "\" does not load"};
  Where where;
  where.label = "scene \"" + scene + "\"";
  where.scene = &desc->roots;
  where.sceneName = scene;
  std::vector<const kp::ObjectDesc*> chain;
  for (const kp::ObjectDesc& root : desc->roots) CheckTree(root, chain, root.name, where);
  // Copies join the scene: their components' objects are looked for there and in the copy.
  for (size_t i = 0; i < where.pending.size(); ++i) {
    // Copied, because CheckTree may append to `pending` and move its strings. The loop goes by
    // index for the same reason, and so reaches templates queued on the way.
    std::string path = where.pending[i];
    const kp::ObjectDesc* t = content_.Template(path, nullptr);
    // A list of one, because FindAnywhere takes a list of roots. The pointer is not tested: a path
    // is queued only after the library has returned a template for it.
    std::vector<kp::ObjectDesc> copy{*t};
    where.label = "template \"" + path + "\" (copied in scene \"" + scene + "\")";
    where.copy = &copy;
    // The chain is empty again here, so the copy is checked as a root and ".." from its top object
    // does not resolve.
    CheckTree(copy.front(), chain, copy.front().name, where);
    where.copy = nullptr;
  }
  return where.errors;
}

std::vector<std::string> NeedsCheck::Template(const std::string& path) {
  // A template with a parameter that has no default is checked through the copies that give
  // it a value.
  if (const kp::Value* params = content_.TemplateParams(path))
    for (auto& [name, fallback] : params->entries)
      if (fallback.kind == kp::Value::Kind::Null) return {};
  const kp::ObjectDesc* desc = content_.Template(path, nullptr);
  if (!desc) return {"template \"" + path + "\" does not load"};
  // `scene` stays null, which makes CheckNeed skip object needs and keeps `pending` empty.
  Where where;
  where.label = "template \"" + path + "\"";
  std::vector<const kp::ObjectDesc*> chain;
  if (desc->part) {
    // A part is a row of objects spliced into whoever includes it.
    for (const kp::ObjectDesc& root : desc->children) CheckTree(root, chain, root.name, where);
  } else {
    CheckTree(*desc, chain, desc->name, where);
  }
  return where.errors;
}

}  // namespace kptest
