#pragma once
// The game's data files under the content folder: the build list of scenes, scenes,
// templates ("Bullets/BulletPool3" is templates/Bullets/BulletPool3.json) and other data
// (animation clips). Files are read once and kept.

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/content/ObjectDesc.h"
#include "platform/content/TemplateFamilies.h"
#include "platform/engine/SceneSource.h"

namespace kp {

class ContentLibrary : public SceneSource {
 public:
  ContentLibrary(std::string contentDir, std::string assetDir);
  ~ContentLibrary() override;

  const std::string& ContentDir() const { return contentDir_; }
  const std::string& AssetDir() const { return assetDir_; }
  // A built asset (art, sounds) by its relative path, "art/plane/plane_body.png".
  std::string AssetPath(const std::string& rel) const { return assetDir_ + "/" + rel; }

  // Scene names by build index, from build.json. Empty with `error` when unreadable.
  const std::vector<std::string>& BuildList(std::string* error = nullptr);
  // -1 when the name is not in the build list.
  int BuildIndexOf(const std::string& name);
  // A scene by name or by build index ("1"); null with `error`.
  const SceneDesc* Scene(const std::string& nameOrIndex, std::string* error);
  // A template by path; null with `error`. `args` (a map) gives values to the template's
  // parameters; each set of values is expanded once and kept.
  const ObjectDesc* Template(const std::string& path, std::string* error);
  const ObjectDesc* Template(const std::string& path, const Value& args, std::string* error);
  // The parameters a template file declares with their defaults ("params"), or null.
  const Value* TemplateParams(const std::string& path);
  // Any other data file, by path relative to the content folder ("clips/Shake.json").
  const Value* Data(const std::string& relPath, std::string* error);
  // Every template path under templates/ (family members included), for the content check.
  std::vector<std::string> AllTemplatePaths();
  // A fresh anchor number for a template copy.
  int NextAnchor() { return nextAnchor_++; }
  // "content/scenes/Woods.json" for a relative path, as error messages name files.
  std::string DisplayName(const std::string& rel) const;
  // Whether a file or folder of that path (relative to the content folder) exists; false when
  // it cannot be told (a name too long, a folder that cannot be read).
  bool Exists(const std::string& rel) const;
  // The files under the folder `relDir` whose names end in `suffix`, relative to it, in order;
  // folders that cannot be read are passed over.
  std::vector<std::string> FilesUnder(const std::string& relDir, const std::string& suffix) const;

  // Run-time changes to template values (Engine::SetTemplateField), each on behalf of `owner`
  // (the scene active when it was made); Restore drops the changes made for `owner`. Copies
  // made at run time take the changed values (TemplateToCopy); templates that hold a copy of a
  // changed one, and the template as Template() gives it, keep the file's values.
  bool SetTemplateField(const std::string& templatePath, const std::string& objectPath,
                        const std::string& componentType, const std::string& field,
                        const Value& value, const void* owner, std::string* error) override;
  void RestoreTemplateFields(const void* owner) override;
  // The template with its run-time changes; null with `error`.
  const ObjectDesc* TemplateToCopy(const std::string& path, std::string* error);

  // What the engine builds from (SceneSource).
  bool BuildScene(const std::string& nameOrIndex, BuiltScene& out, std::string& error) override;
  std::unique_ptr<Object> BuildCopy(const std::string& templatePath, std::string& error) override;
  ContentLibrary& Library() override { return *this; }

 private:
  struct TemplateEdit {
    const void* owner;
    std::string path, object, component, field;
    Value value;
  };
  bool ApplyEdit(ObjectDesc& root, const TemplateEdit& edit, std::string* error);
  const Value* ReadFile(const std::string& relPath, std::string* error);

  std::string contentDir_;
  std::string assetDir_;
  std::vector<std::string> buildList_;
  bool buildListRead_ = false;
  std::string buildListError_;
  std::map<std::string, std::unique_ptr<Value>> files_;
  std::map<std::string, std::unique_ptr<SceneDesc>> scenes_;
  std::map<std::string, std::unique_ptr<ObjectDesc>> templates_;  // by path and values
  TemplateFamilies families_;
  std::set<std::string>
      expanding_;        // templates being read, to catch a template that contains itself
  std::string tooDeep_;  // why a chain of copies too deep failed, while it unwinds
  int nextAnchor_ = 0;
  std::vector<TemplateEdit> edits_;
  std::map<std::string, std::unique_ptr<ObjectDesc>> edited_;  // templates with changes
  friend class DescReader;
};

// The default content and asset folders: KP_CONTENT_DIR / KP_ASSET_DIR of the build, unless the
// environment sets KOBBIN_CONTENT_DIR / KOBBIN_ASSET_DIR.
std::string DefaultContentDir();
std::string DefaultAssetDir();

}  // namespace kp
