#pragma once
// Where the engine gets its scenes and template copies: built objects, not files. The content
// library (platform/content) is the one source; it registers itself, so that the engine knows
// no file format and includes nothing of the content loader.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Object.h"

namespace kp {

class ContentLibrary;
struct Value;

// A scene's objects, built and not yet placed.
struct BuiltScene {
  std::string name;
  int buildIndex = -1;
  std::vector<std::unique_ptr<Object>> roots;
};

class SceneSource {
 public:
  virtual ~SceneSource() = default;
  // The objects of a scene by name or build index ("1"); false with `error`.
  virtual bool BuildScene(const std::string& nameOrIndex, BuiltScene& out, std::string& error) = 0;
  // A new copy of a template, not yet placed; null with `error`. References from the root may
  // point into the loaded scenes.
  virtual std::unique_ptr<Object> BuildCopy(const std::string& templatePath,
                                            std::string& error) = 0;
  // Run-time changes to template values on behalf of `owner` (see Engine::SetTemplateField).
  virtual bool SetTemplateField(const std::string& templatePath, const std::string& objectPath,
                                const std::string& componentType, const std::string& field,
                                const Value& value, const void* owner, std::string* error) = 0;
  virtual void RestoreTemplateFields(const void* owner) = 0;
  // The data files behind it.
  virtual ContentLibrary& Library() = 0;

  using Factory = std::unique_ptr<SceneSource> (*)(const std::string& contentDir,
                                                   const std::string& assetDir);
  static void SetFactory(Factory f);
  static Factory GetFactory();
};

}  // namespace kp
