// The game's build list: a run picks its stages by build index from 1 to 7, so every one of
// those indices must hold a gameplay scene; the splash opens the game at index 0.
#include <gtest/gtest.h>

#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/render/RenderSystem.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

bool HasComponent(const kp::Object* o, const std::string& type) {
  if (!o) return false;
  for (auto& c : o->Components())
    if (c->Type().name == type) return true;
  return false;
}

TEST(BuildList, IndicesOneToSevenAreGameplayScenes) {
  kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
  std::string error;
  std::vector<std::string> list;
  {
    kp::Engine probe(config);
    list = probe.Content().BuildList(&error);
  }
  ASSERT_TRUE(error.empty()) << error;
  ASSERT_GE(list.size(), 8u);
  EXPECT_EQ(list[0], "Splash");
  EXPECT_EQ(list[1], "Woods") << "a fresh run starts at index 1";
  for (int index = 1; index <= 7; ++index) {
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(config, nullptr));
    ASSERT_TRUE(engine.LoadSceneNow(std::to_string(index), &error)) << index << ": " << error;
    EXPECT_EQ(engine.ActiveScene()->BuildIndex(), index);
    SCOPED_TRACE(engine.ActiveScene()->Name());
    kp::Object* plane = engine.FindPath("KobbinPlaneGameplayHOLDER");
    EXPECT_TRUE(HasComponent(plane, "PlaneManager"));
    EXPECT_TRUE(HasComponent(plane, "KobbinPlane"));
    EXPECT_TRUE(HasComponent(engine.FindPath("CameraRig"), "GameManager"));
    EXPECT_TRUE(HasComponent(engine.FindPath("Canvas"), "PopUpHandler"));
  }
  for (size_t i = 8; i < list.size(); ++i) {
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(config, nullptr));
    ASSERT_TRUE(engine.LoadSceneNow(list[i], &error)) << list[i] << ": " << error;
    EXPECT_EQ(engine.FindPath("KobbinPlaneGameplayHOLDER"), nullptr)
        << list[i] << " comes after the gameplay scenes but is one";
  }
}

// Every scene of the game loads, with the modules that read its files, without an error line:
// a clip, an animator or a sound a scene names that cannot be read is a fault of the content.
TEST(BuildList, EverySceneLoadsWithoutAnError) {
  kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
  std::string error;
  std::vector<std::string> list;
  {
    kp::Engine probe(config);
    list = probe.Content().BuildList(&error);
  }
  ASSERT_FALSE(list.empty()) << error;
  for (const std::string& scene : list) {
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(config, nullptr));
    engine.AddModule(kp::CreateAnimationModule(config));
    kptest::LogCapture logs;
    ASSERT_TRUE(engine.LoadSceneNow(scene, &error)) << scene << ": " << error;
    for (const std::string& line : logs.lines)
      EXPECT_NE(line.rfind("error", 0), 0u) << scene << ": " << line;
  }
}

}  // namespace
