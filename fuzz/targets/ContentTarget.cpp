// Content bytes read as every kind of description file: a scene, a template (or part) and a
// family. Copies, includes and styles they name come from the game's own content folder, so a
// fuzzed scene reaches the real templates. A scene that reads is also built into objects.
#include <string>
#include <vector>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/DescReader.h"
#include "platform/content/JsonFile.h"
#include "platform/content/SceneBuilder.h"

namespace kpfuzz {

namespace {
constexpr int kMostFamilyMembers = 16;
}

int ReadContent(const uint8_t* data, size_t size) {
  QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  kp::Value v;
  std::string error;
  if (!kp::ParseJsonText(text, v, error)) return 0;

  // A library of its own per input: what one input expands must not be what the next finds.
  kp::ContentLibrary lib(kp::DefaultContentDir(), kp::DefaultAssetDir());
  kp::SceneDesc scene;
  scene.name = "Fuzzed";
  scene.file = lib.DisplayName("scenes/Fuzzed.json");
  if (kp::DescReader(lib, scene.file, -1).ReadScene(v, scene, &error)) {
    std::vector<const kp::ObjectDesc*> roots;
    for (auto& r : scene.roots) roots.push_back(&r);
    std::vector<std::unique_ptr<kp::Object>> built;
    kp::SceneBuilder::Build(roots, built, &error, false);
  }

  kp::Value noArgs;
  noArgs.kind = kp::Value::Kind::Map;
  kp::ObjectDesc desc;
  kp::DescReader(lib, lib.DisplayName("templates/Fuzzed.json"), lib.NextAnchor())
      .ReadTemplate(v, noArgs, desc, &error);

  std::vector<std::string> members;
  std::string family = lib.DisplayName("templates/Fuzzed.family.json");
  if (kp::DescReader(lib, family, lib.NextAnchor()).ReadFamilyPaths(v, members, &error)) {
    int count = static_cast<int>(members.size());
    for (int i = 0; i < count && i < kMostFamilyMembers; ++i) {
      kp::ObjectDesc member;
      kp::DescReader(lib, family, lib.NextAnchor()).ReadFamilyMember(v, i, member, &error);
    }
  }
  return 0;
}

}  // namespace kpfuzz
