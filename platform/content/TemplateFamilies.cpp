/*
 * Builds a one-time index from template paths to the family file and position that declare them.
 * Index lists the family files, has DescReader read their member paths, and checks those before
 * storing them. A family ends up either in the member table or in the error table, and the lookups
 * read these two. Index must run before the lookups can find anything.
 */
#include "platform/content/TemplateFamilies.h"

#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/content/DescReader.h"

namespace kp {

namespace {
constexpr const char* kSuffix = ".family.json";

std::string Folder(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}
}  // namespace

void TemplateFamilies::Index(ContentLibrary& lib) {
  if (indexed_) return;
  // Set before the work, so later calls return at once even if some families failed.
  indexed_ = true;
  for (const std::string& rel : lib.FilesUnder("templates", kSuffix)) {
    // Cuts only ".json": "Bullets/BulletPool.family.json" becomes "Bullets/BulletPool.family".
    std::string familyPath = rel.substr(0, rel.size() - std::string(".json").size());
    std::string file = "templates/" + rel;
    std::string error;
    const Value* v = lib.Data(file, &error);
    std::vector<std::string> paths;
    if (v) {
      DescReader reader(lib, lib.DisplayName(file), -1);
      reader.ReadFamilyPaths(*v, paths, &error);
    }
    // Catches repeats within this family, since `members_` holds only families accepted earlier.
    std::set<std::string> declared;
    for (size_t i = 0; error.empty() && i < paths.size(); ++i) {
      const std::string& p = paths[i];
      std::string where = lib.DisplayName(file) + ": object \"" + p + "\": field \"family\": ";
      if (Folder(p) != Folder(rel))
        error = where + "a member lives in the family file's folder (\"" + Folder(rel) + "\")";
      else if (lib.Exists("templates/" + p + ".json"))
        error = where + "templates/" + p + ".json is a file as well";
      else if (members_.count(p))
        error = where + "also a member of " + members_[p].file;
      else if (!declared.insert(p).second)
        error = where + "the family declares it twice";
    }
    // One bad member rejects the whole family, so no part of it is registered.
    if (!error.empty()) {
      errors_[familyPath] = error;
      continue;
    }
    for (size_t i = 0; i < paths.size(); ++i)
      members_[paths[i]] = Member{file, static_cast<int>(i)};
  }
}

const TemplateFamilies::Member* TemplateFamilies::Find(const std::string& path) const {
  auto it = members_.find(path);
  return it == members_.end() ? nullptr : &it->second;
}

std::vector<std::string> TemplateFamilies::Paths() const {
  std::vector<std::string> out;
  for (auto& [p, _] : members_) out.push_back(p);
  for (auto& [p, _] : errors_) out.push_back(p);
  return out;
}

const std::string* TemplateFamilies::ErrorFor(const std::string& path) const {
  // The family's own path comes first; failing that, the first failed family in the same folder.
  auto it = errors_.find(path);
  if (it != errors_.end()) return &it->second;
  for (auto& [family, error] : errors_)
    if (Folder(family) == Folder(path)) return &error;
  return nullptr;
}

}  // namespace kp
