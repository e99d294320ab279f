/*
 * Finds, parses and keeps the game's JSON descriptions and hands them to SceneBuilder to become
 * objects. A request for a scene or template goes through ReadFile to a parsed value, then through
 * a DescReader to a description, and both results are cached. The reader calls back into Template
 * for the copies it meets, so Template is re-entered while outer templates are still being read;
 * expanding_ tracks that nesting. Run-time changes are kept apart in edits_ and edited_ and reach
 * new objects through TemplateToCopy, which BuildCopy uses.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "platform/content/DescReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/Placeholders.h"
#include "platform/content/SceneBuilder.h"
#include "platform/engine/Registry.h"

namespace kp {

namespace fs = std::filesystem;

namespace {
// Templates copying templates (and parts including parts) deeper than this are refused: each
// level is read by recursion. A boss wired step by step over its hull copies one template per
// weapon part, so the heaviest boss sits about half-way to it.
constexpr size_t kMaxTemplateDepth = 32;
}  // namespace

std::string DefaultContentDir() {
  if (const char* e = std::getenv("KOBBIN_CONTENT_DIR")) return e;
#ifdef KP_CONTENT_DIR
  return KP_CONTENT_DIR;
#else
  return "content";
#endif
}

std::string DefaultAssetDir() {
  if (const char* e = std::getenv("KOBBIN_ASSET_DIR")) return e;
#ifdef KP_ASSET_DIR
  return KP_ASSET_DIR;
#else
  return "assets";
#endif
}

ContentLibrary::ContentLibrary(std::string contentDir, std::string assetDir)
    : contentDir_(contentDir.empty() ? DefaultContentDir() : std::move(contentDir)),
      assetDir_(assetDir.empty() ? DefaultAssetDir() : std::move(assetDir)) {}

ContentLibrary::~ContentLibrary() = default;

// Every engine builds its scenes from the content library.
[[maybe_unused]] static const bool kpSourceRegistered =
    (SceneSource::SetFactory([](const std::string& contentDir,
                                const std::string& assetDir) -> std::unique_ptr<SceneSource> {
       return std::make_unique<ContentLibrary>(contentDir, assetDir);
     }),
     true);

// The roots are passed as pointers into the description kept in scenes_, so the description is not
// copied and can serve the next build. `out.name` and `out.buildIndex` are set only after the
// build has succeeded.
bool ContentLibrary::BuildScene(const std::string& nameOrIndex, BuiltScene& out,
                                std::string& error) {
  const SceneDesc* desc = Scene(nameOrIndex, &error);
  std::vector<const ObjectDesc*> roots;
  if (desc)
    for (auto& r : desc->roots) roots.push_back(&r);
  if (!desc || !SceneBuilder::Build(roots, out.roots, &error, false)) {
    error = OneLine(error);  // names and texts from the files may hold line breaks
    return false;
  }
  out.name = desc->name;
  out.buildIndex = desc->buildIndex;
  return true;
}

// Starts from TemplateToCopy rather than Template, so that the new object carries the run-time
// changes.
std::unique_ptr<Object> ContentLibrary::BuildCopy(const std::string& templatePath,
                                                  std::string& error) {
  const ObjectDesc* desc = TemplateToCopy(templatePath, &error);
  std::vector<std::unique_ptr<Object>> built;
  if (!desc || !SceneBuilder::Build({desc}, built, &error, true)) {
    error = OneLine(error);
    return nullptr;
  }
  return std::move(built.front());
}

std::string ContentLibrary::DisplayName(const std::string& rel) const {
  return fs::path(contentDir_).filename().string() + "/" + rel;
}

bool ContentLibrary::Exists(const std::string& rel) const {
  std::error_code ec;
  return fs::exists(fs::path(contentDir_) / rel, ec) && !ec;
}

std::vector<std::string> ContentLibrary::FilesUnder(const std::string& relDir,
                                                    const std::string& suffix) const {
  std::vector<std::string> out;
  fs::path root = fs::path(contentDir_) / relDir;
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return out;
  auto it =
      fs::recursive_directory_iterator(root, fs::directory_options::skip_permission_denied, ec);
  // The error_code forms keep the walk from throwing. An error while advancing ends it with the
  // files found so far, while an entry whose type cannot be told is just skipped.
  for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    std::error_code fileEc;
    if (!it->is_regular_file(fileEc)) continue;
    std::string rel = it->path().lexically_relative(root).generic_string();
    if (rel.size() >= suffix.size() &&
        rel.compare(rel.size() - suffix.size(), suffix.size(), suffix) == 0)
      out.push_back(rel);
  }
  // Directory iteration has no fixed order; sorting gives the same list on each machine.
  std::sort(out.begin(), out.end());
  return out;
}

// Only successful reads are cached, so a file that failed is tried again on the next request. The
// map owns each Value through a pointer, so the returned address stays good while other files are
// added.
const Value* ContentLibrary::ReadFile(const std::string& rel, std::string* error) {
  auto it = files_.find(rel);
  if (it != files_.end()) return it->second.get();
  auto v = std::make_unique<Value>();
  std::string e;
  if (!ReadJsonFile(contentDir_ + "/" + rel, *v, e)) {
    if (error) *error = OneLine(DisplayName(rel) + ": " + e);
    return nullptr;
  }
  return (files_[rel] = std::move(v)).get();
}

// The file is read on the first call only, and a failure is remembered as well: later calls return
// the same empty list and report the same error. `error` is left untouched when there is nothing
// to report.
const std::vector<std::string>& ContentLibrary::BuildList(std::string* error) {
  if (!buildListRead_) {
    buildListRead_ = true;
    std::string e;
    const Value* v = ReadFile("build.json", &e);
    const Value* list = v ? v->Find("scenes") : nullptr;
    if (!v) {
      buildListError_ = e;
    } else if (!list || list->kind != Value::Kind::Array) {
      buildListError_ =
          DisplayName("build.json") + ": field \"scenes\": expected a list of scene names";
    } else {
      for (size_t i = 0; i < list->items.size(); ++i) {
        if (list->items[i].kind != Value::Kind::String) {
          buildListError_ = DisplayName("build.json") + ": field \"scenes\": item " +
                            std::to_string(i) + ": expected a scene name";
          // One bad item empties the whole list, since dropping just that item would shift the
          // build index of the scenes after it.
          buildList_.clear();
          break;
        }
        buildList_.push_back(list->items[i].text);
      }
    }
  }
  if (error && !buildListError_.empty()) *error = buildListError_;
  return buildList_;
}

int ContentLibrary::BuildIndexOf(const std::string& name) {
  const auto& list = BuildList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == name) return static_cast<int>(i);
  return -1;
}

// A name made only of digits is taken as a build index: "1" becomes the second name in the build
// list, and the search goes on with that name. A scene file named by digits alone therefore cannot
// be asked for by its own name.
const SceneDesc* ContentLibrary::Scene(const std::string& nameOrIndex, std::string* error) {
  std::string name = nameOrIndex;
  bool numeric = !name.empty() && name.find_first_not_of("0123456789") == std::string::npos;
  if (numeric) {
    std::string e;
    const auto& list = BuildList(&e);
    size_t index = std::strtoul(name.c_str(), nullptr, 10);
    // A number too large for strtoul comes back as its maximum and fails here too. An unreadable
    // build list is empty, so its own error is preferred to the message about the index.
    if (index >= list.size()) {
      if (error)
        *error = !e.empty() ? e
                            : "no scene has build index " + name + " (the build list has " +
                                  std::to_string(list.size()) + ")";
      return nullptr;
    }
    name = list[index];
  }
  auto it = scenes_.find(name);
  if (it != scenes_.end()) return it->second.get();
  std::string rel = "scenes/" + name + ".json";
  if (!Exists(rel)) {
    if (error) *error = "no scene named \"" + name + "\" (" + DisplayName(rel) + " is missing)";
    return nullptr;
  }
  const Value* v = ReadFile(rel, error);
  if (!v) return nullptr;
  auto scene = std::make_unique<SceneDesc>();
  scene->name = name;
  scene->buildIndex = BuildIndexOf(name);
  scene->file = DisplayName(rel);
  // The anchor -1 marks references that start from the scene rather than from a template copy.
  DescReader reader(*this, scene->file, -1);
  if (!reader.ReadScene(*v, *scene, error)) return nullptr;
  return (scenes_[name] = std::move(scene)).get();
}

const ObjectDesc* ContentLibrary::Template(const std::string& path, std::string* error) {
  Value none;
  none.kind = Value::Kind::Map;
  return Template(path, none, error);
}

// Expands a template once per path and set of arguments. A file of its own comes first; only when
// there is none are the families searched for a member of that path. The result is cached after a
// complete read, so a failed template is read again when next asked for.
const ObjectDesc* ContentLibrary::Template(const std::string& path, const Value& args,
                                           std::string* error) {
  // A template without arguments is found under its path as it is: no key to build.
  std::string keyed = args.entries.empty() ? std::string() : path + " " + KeyOf(args);
  const std::string& key = args.entries.empty() ? path : keyed;
  auto it = templates_.find(key);
  if (it != templates_.end()) return it->second.get();
  std::string rel = "templates/" + path + ".json";
  const TemplateFamilies::Member* member = nullptr;
  // An unusable path (empty, holding "..", or with control characters) is reported as missing
  // without looking at the disk or at the families.
  bool bad = path.empty() || path.find("..") != std::string::npos ||
             std::any_of(path.begin(), path.end(),
                         [](char c) { return static_cast<unsigned char>(c) < 0x20; });
  if (!bad && !Exists(rel)) {
    families_.Index(*this);
    member = families_.Find(path);
    const std::string* familyError = member ? nullptr : families_.ErrorFor(path);
    if (familyError) {
      if (error) *error = *familyError;
      return nullptr;
    }
    if (member) rel = member->file;
  }
  if (bad || (!member && !Exists(rel))) {
    if (error)
      *error = "no template \"" + Shortened(path, 80) + "\" (" + Shortened(DisplayName(rel), 120) +
               " is missing)";
    return nullptr;
  }
  // The check goes by path alone, not by path and arguments, so a template that copies itself with
  // different values is refused as well.
  if (expanding_.count(path)) {
    if (error) *error = DisplayName(rel) + ": the template contains a copy of itself";
    return nullptr;
  }
  if (expanding_.size() >= kMaxTemplateDepth) {
    tooDeep_ = DisplayName(rel) + ": templates and parts copied inside each other more than " +
               std::to_string(kMaxTemplateDepth) + " deep";
    if (error) *error = tooDeep_;
    return nullptr;
  }
  const Value* v = ReadFile(rel, error);
  if (!v) return nullptr;
  // The path must be in the set while the reader runs, because the reader may call Template again,
  // and it must come out on success and on failure alike. A return between the insert and the
  // erase would make later requests look like self-copies.
  expanding_.insert(path);
  auto desc = std::make_unique<ObjectDesc>();
  // The number ties the references written in this file to this template's root;
  // DescReader::Renumber replaces it in each copy.
  int anchor = NextAnchor();
  DescReader reader(*this, DisplayName(rel), anchor);
  bool ok = member ? reader.ReadFamilyMember(*v, member->index, *desc, error)
                   : reader.ReadTemplate(*v, args, *desc, error);
  expanding_.erase(path);
  // A non-empty tooDeep_ tells every level on the way out that the depth limit was the cause. It
  // is cleared at the outermost level, or it would replace the message of a later, unrelated
  // failure.
  if (!ok && !tooDeep_.empty()) {
    // Only the outermost copy wraps the cause, so that the message stays one short line.
    if (!expanding_.empty() && error) *error = tooDeep_;
    if (expanding_.empty()) tooDeep_.clear();
  }
  if (!ok) return nullptr;
  return (templates_[key] = std::move(desc)).get();
}

// Looks at the file without expanding it, so a copier can check its arguments before calling
// Template. A family member has no file of its own under its path and so gives null.
const Value* ContentLibrary::TemplateParams(const std::string& path) {
  std::string rel = "templates/" + path + ".json";
  if (path.empty() || path.find("..") != std::string::npos || !Exists(rel)) return nullptr;
  const Value* v = ReadFile(rel, nullptr);
  return v && v->kind == Value::Kind::Map ? v->Find("params") : nullptr;
}

const Value* ContentLibrary::Data(const std::string& relPath, std::string* error) {
  if (relPath.find("..") != std::string::npos) {
    if (error) *error = "data path \"" + relPath + "\" leaves the content folder";
    return nullptr;
  }
  return ReadFile(relPath, error);
}

namespace {

// Refuses every reference: a template value is checked before any object exists.
class NoObjectsYet : public RefResolver {
 public:
  Object* Resolve(const Value&, std::string& error) const override {
    error = "references cannot be checked here";
    return nullptr;
  }
};

}  // namespace

// Changes `root` only after the object, the component, the field and the value have been checked,
// so a refused edit leaves it as it was. With several components of one type, the first is
// changed.
bool ContentLibrary::ApplyEdit(ObjectDesc& root, const TemplateEdit& edit, std::string* error) {
  auto fail = [&](const std::string& what) {
    if (error) *error = "template \"" + edit.path + "\": " + what;
    return false;
  };
  ObjectDesc* obj = FindDesc(root, edit.object);
  if (!obj) return fail("no object \"" + edit.object + "\"");
  std::string where = "object \"" + (edit.object.empty() ? obj->name : edit.object) + "\": ";
  ComponentDesc* comp = nullptr;
  for (auto& c : obj->components)
    if (c.type == edit.component) {
      comp = &c;
      break;
    }
  if (!comp) return fail(where + "no " + edit.component);
  const TypeInfo* type = Registry::Find(edit.component);
  const FieldInfo* info = type ? type->FindField(edit.field) : nullptr;
  if (!info) return fail(where + edit.component + " has no field \"" + edit.field + "\"");
  // The value is tried on a throwaway component, so a value of the wrong kind is refused now and
  // not when a copy is built. References skip the trial because there are no objects to resolve
  // them against.
  if (edit.value.kind != Value::Kind::Ref && type->create) {
    auto probe = type->create();
    std::string e = info->set(*probe, edit.value, NoObjectsYet());
    if (!e.empty())
      return fail(where + "field \"" + edit.component + "." + edit.field + "\": " + e);
  }
  for (auto& [name, v] : comp->fields)
    if (name == edit.field) return v = edit.value, true;
  comp->fields.emplace_back(edit.field, edit.value);
  return true;
}

bool ContentLibrary::SetTemplateField(const std::string& templatePath,
                                      const std::string& objectPath,
                                      const std::string& componentType, const std::string& field,
                                      const Value& value, const void* owner, std::string* error) {
  const ObjectDesc* pristine = Template(templatePath, error);
  if (!pristine) return false;
  // The first change to a template works on a copy of the file's values in `fresh`, which moves
  // into the map only after the edit succeeds. A slot left empty after a failure must be erased,
  // or TemplateToCopy would find it and return null without an error.
  auto& edited = edited_[templatePath];
  std::unique_ptr<ObjectDesc> fresh;
  if (!edited) fresh = std::make_unique<ObjectDesc>(*pristine);
  TemplateEdit edit{owner, templatePath, objectPath, componentType, field, value};
  if (!ApplyEdit(fresh ? *fresh : *edited, edit, error)) {
    if (!edited) edited_.erase(templatePath);
    return false;
  }
  if (fresh) edited = std::move(fresh);
  edits_.push_back(std::move(edit));
  return true;
}

// Undoes an owner's changes by replaying the others. If A set a field to 5 and B then set it to 7,
// restoring B gives 5 again, and restoring A as well gives the file's value. Descriptions that
// TemplateToCopy returned earlier for a touched template are destroyed here.
void ContentLibrary::RestoreTemplateFields(const void* owner) {
  std::set<std::string> touched;
  for (auto& e : edits_)
    if (e.owner == owner) touched.insert(e.path);
  if (touched.empty()) return;
  std::erase_if(edits_, [&](const TemplateEdit& e) { return e.owner == owner; });
  // Each touched template again from its file's values, with the changes that remain.
  for (const std::string& path : touched) {
    edited_.erase(path);
    // The entry exists because SetTemplateField loaded the template without arguments, which
    // caches it under its plain path.
    auto desc = std::make_unique<ObjectDesc>(*templates_[path]);
    bool any = false;
    for (auto& e : edits_)
      if (e.path == path) any = ApplyEdit(*desc, e, nullptr) || any;
    if (any) edited_[path] = std::move(desc);
  }
}

const ObjectDesc* ContentLibrary::TemplateToCopy(const std::string& path, std::string* error) {
  auto it = edited_.find(path);
  if (it != edited_.end()) return it->second.get();
  return Template(path, error);
}

std::vector<std::string> ContentLibrary::AllTemplatePaths() {
  std::vector<std::string> out;
  for (const std::string& file : FilesUnder("templates", ".json")) {
    std::string rel = fs::path(file).replace_extension().generic_string();
    // "X.family.json" loses ".json" first, which leaves ".family" as the extension tested here.
    if (fs::path(rel).extension() == ".family") continue;  // listed by its members below
    out.push_back(rel);
  }
  families_.Index(*this);
  for (auto& p : families_.Paths()) out.push_back(p);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace kp
