// The game's own content: every scene of the build list and every template loads and builds with
// all of its references resolved. New content is picked up by itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FieldCodec.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderSystem.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

std::string GameContent() { return kp::DefaultContentDir(); }

// An engine set up as a run of the game sets it up, on the game's content.
std::unique_ptr<kp::Engine> GameEngine() {
  kp::EngineConfig config = kptest::ConfigFor(GameContent());
  auto engine = std::make_unique<kp::Engine>(config);
  engine->AddModule(kp::CreateRenderModule(config, nullptr));
  return engine;
}

std::vector<std::string> BuildList() {
  if (!std::filesystem::exists(GameContent() + "/build.json")) return {};
  auto engine = GameEngine();
  std::string error;
  std::vector<std::string> list = engine->Content().BuildList(&error);
  EXPECT_TRUE(error.empty()) << error;
  return list;
}

TEST(ContentCheck, EveryBuildSceneLoads) {
  std::vector<std::string> scenes = BuildList();
  if (scenes.empty()) GTEST_SKIP() << "the game has no build list yet";
  for (size_t i = 0; i < scenes.size(); ++i) {
    auto engine = GameEngine();
    std::string error;
    EXPECT_TRUE(engine->LoadSceneNow(scenes[i], &error)) << scenes[i] << ": " << error;
    if (!error.empty()) continue;
    EXPECT_EQ(engine->ActiveScene()->Name(), scenes[i]);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), static_cast<int>(i));
    engine->Frame();
  }
}

// A template with a parameter that has no default is built by the copies that give it a value.
bool NeedsValues(kp::ContentLibrary& content, const std::string& path) {
  if (const kp::Value* params = content.TemplateParams(path))
    for (auto& [name, fallback] : params->entries)
      if (fallback.kind == kp::Value::Kind::Null) return true;
  return false;
}

TEST(ContentCheck, EveryTemplateBuilds) {
  std::vector<std::string> paths = GameEngine()->Content().AllTemplatePaths();
  if (paths.empty()) GTEST_SKIP() << "the game has no templates yet";
  std::vector<std::string> scenes = BuildList();
  for (const std::string& path : paths) {
    std::string error;
    auto engine = GameEngine();
    if (NeedsValues(engine->Content(), path)) continue;
    if (engine->Instantiate(path, {}, {}, nullptr, &error)) continue;
    // A template may point into the scene it is used in ("/Rig/Camera"): try it in each.
    bool built = false;
    for (const std::string& scene : scenes) {
      auto inScene = GameEngine();
      std::string ignored;
      if (!inScene->LoadSceneNow(scene, &ignored)) continue;
      if (inScene->Instantiate(path, {}, {}, nullptr, &ignored)) {
        built = true;
        break;
      }
    }
    EXPECT_TRUE(built) << path << ": " << error;
  }
}

// Which fields hold template paths: they take both null and any text (one path), or a list of
// those. Text fields refuse null, reference fields refuse text.
class NoObjects : public kp::RefResolver {
 public:
  kp::Object* Resolve(const kp::Value&, std::string& error) const override {
    error = "no objects here";
    return nullptr;
  }
};

enum class PathField { No, One, List };

PathField KindOf(const kp::TypeInfo& type, const kp::FieldInfo& field) {
  if (!type.create) return PathField::No;
  std::unique_ptr<kp::Component> probe = type.create();
  NoObjects none;
  kp::Value null, text = kp::Value::String("Probe/Path");
  auto takes = [&](const kp::Value& v) { return field.set(*probe, v, none).empty(); };
  if (takes(null) && takes(text)) return PathField::One;
  kp::Value nullList, textList;
  nullList.kind = textList.kind = kp::Value::Kind::Array;
  nullList.items = {null};
  textList.items = {text};
  if (takes(nullList) && takes(textList)) return PathField::List;
  return PathField::No;
}

// Every template path written in a field of `d` or below names a template that loads.
void CheckTemplatePaths(kp::Engine& engine, const kp::ObjectDesc& d, const std::string& path,
                        std::map<std::string, PathField>& kinds, std::vector<std::string>& errors) {
  for (const kp::ComponentDesc& c : d.components) {
    const kp::TypeInfo* type = kp::Registry::Find(c.type);
    if (!type) continue;
    for (auto& [name, value] : c.fields) {
      const kp::FieldInfo* field = type->FindField(name);
      if (!field) continue;
      std::string key = c.type + "." + name;
      auto it = kinds.find(key);
      if (it == kinds.end()) it = kinds.emplace(key, KindOf(*type, *field)).first;
      std::vector<const kp::Value*> named;
      if (it->second == PathField::One) named.push_back(&value);
      if (it->second == PathField::List)
        for (auto& item : value.items) named.push_back(&item);
      for (const kp::Value* v : named) {
        if (v->kind != kp::Value::Kind::String) continue;
        std::string error;
        if (!engine.Content().Template(v->text, &error))
          errors.push_back(c.file + ": object \"" + path + "\": field \"" + key + "\": " + error);
      }
    }
  }
  for (const kp::ObjectDesc& child : d.children)
    CheckTemplatePaths(engine, child, path + "/" + child.name, kinds, errors);
}

TEST(ContentCheck, EveryTemplatePathInTheDataNamesATemplate) {
  auto engine = GameEngine();
  std::map<std::string, PathField> kinds;
  std::vector<std::string> errors;
  int files = 0;
  for (const std::string& scene : BuildList()) {
    const kp::SceneDesc* d = engine->Content().Scene(scene, nullptr);
    if (!d) continue;  // reported by EveryBuildSceneLoads
    ++files;
    for (const kp::ObjectDesc& root : d->roots)
      CheckTemplatePaths(*engine, root, root.name, kinds, errors);
  }
  for (const std::string& path : engine->Content().AllTemplatePaths()) {
    const kp::ObjectDesc* d = engine->Content().Template(path, nullptr);
    if (!d) continue;  // reported by EveryTemplateBuilds
    ++files;
    CheckTemplatePaths(*engine, *d, d->name, kinds, errors);
  }
  for (auto& e : errors) ADD_FAILURE() << e;
  if (files == 0) GTEST_SKIP() << "the game has no scenes or templates yet";
}

// The check itself, on fixture types and files whose fields are known.
TEST(ContentCheck, TemplatePathFieldsAreRecognisedAndChecked) {
  kp::Engine engine(kptest::ConfigFor(kptest::DataDir("content")));
  const kp::TypeInfo* part = kp::Registry::Find("TestPart");
  ASSERT_NE(part, nullptr);
  EXPECT_EQ(KindOf(*part, *part->FindField("spawn")), PathField::One);
  for (const char* other : {"label", "target", "peer", "list", "count", "tint"})
    EXPECT_EQ(KindOf(*part, *part->FindField(other)), PathField::No) << other;

  std::map<std::string, PathField> kinds;
  std::vector<std::string> errors;
  const kp::ObjectDesc* kindsDesc = engine.Content().Template("Kinds", nullptr);
  ASSERT_NE(kindsDesc, nullptr);
  CheckTemplatePaths(engine, *kindsDesc, "Kinds", kinds, errors);
  EXPECT_TRUE(errors.empty()) << errors.front();

  kptest::ScratchContent dir("content-check");
  dir.Write(
      "templates/Spawner.json",
      R"({"name": "Spawner", "children": [{"name": "Arm", "components": [{"type": "TestPart", "spawn": "Gone/Away"}]}]})");
  kp::Engine scratch(kptest::ConfigFor(dir.Dir()));
  const kp::ObjectDesc* spawner = scratch.Content().Template("Spawner", nullptr);
  ASSERT_NE(spawner, nullptr);
  CheckTemplatePaths(scratch, *spawner, "Spawner", kinds, errors);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("templates/Spawner.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("object \"Spawner/Arm\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("field \"TestPart.spawn\""), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("Gone/Away"), std::string::npos) << errors[0];
}

}  // namespace
