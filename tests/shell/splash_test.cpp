// The splash: the scene it opens, the launch count (on disk at once), and its timing: two
// seconds, then twenty steps of 0.05 every 0.05 s; the bar is full after the twentieth step and
// the scene loads at the next check, 0.05 s later.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/store/Store.h"
#include "shell/SplashScene.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

namespace fs = std::filesystem;

class Splash : public ::testing::Test {
 protected:
  Splash() {
    content.Write("build.json", R"({"scenes": ["Splash", "MainScene", "TutorialLevel"]})");
    content.Write("scenes/Splash.json", R"({"objects": [
      {"name": "Canvas", "components": [{"type": "Canvas"},
        {"type": "SplashScene", "progressBar": {"ref": "Canvas/ProgressBar", "component": "Image"}}],
       "children": [{"name": "ProgressBar", "components": [{"type": "UIRect"},
         {"type": "Image", "fillMethod": 1, "fillAmount": 0}]}]}]})");
    content.Write("scenes/MainScene.json", R"({"objects": []})");
    content.Write("scenes/TutorialLevel.json", R"({"objects": []})");
    kp::Store::UseMemory();
  }
  ~Splash() override { kp::Store::UseMemory(); }

  // Loads the splash and runs its first frame (its Start).
  void Open() {
    engine.emplace(kptest::ConfigFor(content.Dir()));
    ASSERT_TRUE(engine->LoadSceneNow("Splash"));
    engine->Frame();
  }
  SplashScene* Component() const { return engine->FindComponent<SplashScene>(); }
  std::string SceneName() const { return engine->ActiveScene()->Name(); }
  // Frames until the splash has gone; the scene it opened.
  std::string RunToTheEnd() {
    for (int i = 0; i < 400 && SceneName() == "Splash"; ++i) engine->Frame();
    return SceneName();
  }

  kptest::ScratchContent content{"splash"};
  std::optional<kp::Engine> engine;
};

TEST_F(Splash, OpensTheTutorialUntilItIsCompletedThenTheMainScene) {
  struct Case {
    std::optional<int> tutorialCompleted;
    const char* scene;
  } cases[] = {{std::nullopt, "TutorialLevel"},
               {1, "MainScene"},
               {2, "MainScene"},
               {0, "MainScene"}};  // the key's presence counts, not its value
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    kp::Store::UseMemory();
    if (c.tutorialCompleted) kp::Store::SetInt("TutorialCompleted", *c.tutorialCompleted);
    Open();
    EXPECT_EQ(Component()->sceneToLoad, c.scene);
    EXPECT_EQ(RunToTheEnd(), c.scene);
    EXPECT_EQ(kp::Store::HasKey("TutorialCompleted"), c.tutorialCompleted.has_value())
        << "the splash only reads it";
  }
}

TEST_F(Splash, TheBarIsFullAfterTwentyStepsAndTheSceneLoadsAtTheNextCheck) {
  Open();
  std::vector<float> steps;  // each new progress, with the time it was shown
  std::vector<double> at;
  double fullAt = -1, loadedAt = -1;
  for (int i = 0; i < 400 && loadedAt < 0; ++i) {
    SplashScene* s = Component();
    if (s->progress != (steps.empty() ? 0.0f : steps.back())) {
      steps.push_back(s->progress);
      at.push_back(kp::Time::time());
      EXPECT_FLOAT_EQ(s->progressBar->fillAmount, s->progress);
      if (s->progress >= 1 && fullAt < 0) fullAt = kp::Time::time();
    }
    engine->Frame();
    if (SceneName() != "Splash") loadedAt = kp::Time::time();
  }
  ASSERT_EQ(steps.size(), 20u);
  EXPECT_NEAR(at.front(), 2.0, 1.0 / 60 + 1e-6) << "two seconds before the first step";
  for (size_t i = 0; i < steps.size(); ++i) EXPECT_NEAR(steps[i], 0.05f * (i + 1), 1e-5) << i;
  EXPECT_LT(steps[18], 1.0f) << "the nineteenth step is short of full";
  EXPECT_GE(steps[19], 1.0f) << "twenty steps of 0.05 in single precision reach 1";
  ASSERT_GT(fullAt, 0);
  EXPECT_NEAR(loadedAt - fullAt, 0.05, 1.0 / 60 + 1e-6)
      << "the load waits for the check after the last step";
  EXPECT_NEAR(loadedAt, 3.0, 2.0 / 60) << "about three seconds in all";
}

TEST_F(Splash, CountsTheLaunchAndStoresItAtOnce) {
  fs::path dir = fs::temp_directory_path() / ("kp-splash-launch-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string path = (dir / "profile.db").string(), copy = (dir / "copy.db").string();
  for (int launch = 1; launch <= 3; ++launch) {
    std::string error;
    ASSERT_TRUE(kp::Store::Open(path, &error)) << error;
    Open();
    EXPECT_EQ(Component()->appStartedNumber, launch);
    // What is on disk now, before any later save: the file and its log as they stand.
    for (const char* beside : {"", "-wal"})
      if (fs::exists(path + beside))
        fs::copy_file(path + beside, copy + beside, fs::copy_options::overwrite_existing);
    engine.reset();
    kp::Store::Close();
    ASSERT_TRUE(kp::Store::OpenToRead(copy, &error)) << error;
    EXPECT_EQ(kp::Store::GetInt("appStartedNumber"), launch);
    kp::Store::Close();
    for (const char* beside : {"", "-wal", "-shm"}) fs::remove(copy + beside);
  }
  fs::remove_all(dir);
}

}  // namespace
