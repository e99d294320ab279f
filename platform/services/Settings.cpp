/*
 * Looks up settings in one JSON file, taken from the running engine's content or, without an
 * engine, from the default content folder. File() chooses the source at each call, so answers may
 * change when an engine comes or goes. Problems give empty results, which callers must expect.
 */
#include "platform/services/Settings.h"

#include <set>

#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonFile.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kp::services {

namespace {
constexpr const char* kFile = "settings/services.json";

// The settings of the running engine's content, else of the game's own content.
const Value* File() {
  std::string error;
  const Value* file = nullptr;
  if (Engine::HasCurrent()) {
    file = Engine::Current().Content().Data(kFile, &error);
  } else {
    static Value own;
    static std::string ownError;
    // The static initialiser reads the file once, at the first call without an engine; a failed
    // read is not tried again.
    static bool read = ReadJsonFile(DefaultContentDir() + "/" + kFile, own, ownError);
    file = read ? &own : nullptr;
    error = ownError;
  }
  if (!file) {
    static bool told = false;
    if (!told) Log::Warn("services: " + error);
    told = true;
  }
  return file;
}

void TellOnce(const std::string& what) {
  static std::set<std::string> told;
  if (told.insert(what).second) Log::Warn(std::string("content/") + kFile + ": " + what);
}
}  // namespace

std::string Setting(const std::string& name) {
  const Value* file = File();
  if (!file) return "";
  const Value* v = file->Find(name);
  if (!v || v->kind != Value::Kind::String) {
    TellOnce("the setting \"" + name + "\" is missing or not a text");
    return "";
  }
  return v->text;
}

const std::vector<HouseAdvert>& HouseAdverts() {
  static std::vector<HouseAdvert> adverts;
  // The list is rebuilt only when File() returns another pointer. The rebuild clears the same
  // vector, so references to its elements should not be kept across calls.
  static const Value* readFrom = nullptr;
  const Value* file = File();
  if (file == readFrom) return adverts;
  readFrom = file;
  adverts.clear();
  const Value* list = file ? file->Find("houseAdverts") : nullptr;
  if (!list || list->kind != Value::Kind::Array) return adverts;
  for (const Value& item : list->items) {
    // A missing or non-text field becomes empty and the advert is still listed.
    auto text = [&](const char* key) {
      const Value* v = item.Find(key);
      return v && v->kind == Value::Kind::String ? v->text : std::string();
    };
    adverts.push_back({text("title"), text("line"), text("sprite")});
  }
  return adverts;
}

}  // namespace kp::services
