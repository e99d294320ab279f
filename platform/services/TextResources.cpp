/*
 * Reads texts from XML files below the content folder of the running engine, or the default folder
 * without one, and finds which variants of a name exist. A suffix from ResourceSuffixes, appended
 * to the same name, gives a name for ReadTextResource.
 */
#include "platform/services/TextResources.h"

#include <algorithm>
#include <filesystem>
#include <pugixml.hpp>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"

namespace kp::services {

namespace {
std::string ContentDir() {
  return Engine::HasCurrent() ? Engine::Current().Content().ContentDir() : DefaultContentDir();
}
}  // namespace

bool ReadTextResource(const std::string& name, std::vector<std::string>* texts,
                      std::string* error) {
  const std::string shown = "content/" + name + ".xml";
  const std::string path = ContentDir() + "/" + name + ".xml";
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) {
    *error = shown + ": no such text resource";
    return false;
  }
  pugi::xml_document doc;
  pugi::xml_parse_result parsed = doc.load_file(path.c_str());
  if (!parsed) {
    *error = shown + ": not a readable XML document (" + parsed.description() + " at byte " +
             std::to_string(parsed.offset) + ")";
    return false;
  }
  // Cleared only after a good parse, so a failed read leaves the caller's earlier texts in place.
  texts->clear();
  for (pugi::xml_node child : doc.document_element().children())
    if (child.type() == pugi::node_element) texts->push_back(child.text().get());
  return true;
}

std::vector<std::string> ResourceSuffixes(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path base(name);
  const std::string stem = base.filename().string();
  std::vector<std::string> suffixes;
  std::error_code ec;
  // With the error code, a missing folder ends the loop and gives an empty list instead of
  // throwing.
  for (fs::directory_iterator it(fs::path(ContentDir()) / base.parent_path(), ec), end;
       !ec && it != end; it.increment(ec)) {
    std::string file = it->path().filename().string();
    // The 4 is the length of ".xml", and the strict comparison demands a suffix: Language.xml is
    // left out, while Language_en.xml gives 15 - 8 - 4 = 3 characters, "_en".
    if (file.size() > stem.size() + 4 && file.compare(0, stem.size(), stem) == 0 &&
        file.compare(file.size() - 4, 4, ".xml") == 0)
      suffixes.push_back(file.substr(stem.size(), file.size() - stem.size() - 4));
  }
  // Directory order is unspecified; sorting makes the result repeatable.
  std::sort(suffixes.begin(), suffixes.end());
  return suffixes;
}

}  // namespace kp::services
