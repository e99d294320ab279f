// The game binary from the first scene of its build list, headless: a first launch goes from
// the splash to the tutorial (its stand-in), the comic (skipped by two taps) and the main
// scene; a launch after the tutorial goes from the splash straight to the main scene. The
// profile counts the launches.
#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/store/Store.h"
#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::Find;
using kptest::Tap;
using nlohmann::json;

class SceneFlow : public kptest::BinaryRun {
 protected:
  // Runs the game for `frames` with `script`, dumping after each of `at`.
  std::map<long, json> Play(const std::string& script, const std::vector<long>& at, long frames,
                            const std::string& more = "") {
    return RunHeadless("--frames " + std::to_string(frames) + more, script, at);
  }
  // Writes keys into the profile as an earlier launch would have left them.
  void Store(const std::map<std::string, int>& values) {
    std::string error;
    ASSERT_TRUE(kp::Store::Open(profile, &error)) << error;
    for (auto& [key, value] : values) kp::Store::SetInt(key, value);
    ASSERT_TRUE(kp::Store::Close(&error)) << error;
  }
  int Stored(const std::string& key) {
    std::string error;
    EXPECT_TRUE(kp::Store::OpenToRead(profile, &error)) << error;
    int value = kp::Store::HasKey(key) ? kp::Store::GetInt(key) : -1;
    kp::Store::Close();
    kp::Store::UseMemory();
    return value;
  }
};

bool Shown(const json& dump, const std::string& path) {
  const json* o = Find(dump, path);
  return o && o->at("active").get<bool>();
}

// The skip button sits at the bottom of the comic (window pixels from the top left).
constexpr int kSkipX = 270, kSkipY = 924;

TEST_F(SceneFlow, AFirstLaunchGoesThroughTheTutorialAndTheComicToTheMainScene) {
  // The splash takes three seconds (180 frames); the stand-in is left by a tap at 240 and its
  // doors close for 1.2 s; in the comic a tap shows the skip, a tap on it leaves a second later.
  const std::string script =
      Tap(240, 270, 480) + Tap(360, kSkipX, kSkipY) + Tap(400, kSkipX, kSkipY);
  auto d = Play(script, {170, 200, 330, 380, 440, 480}, 480);
  EXPECT_EQ(d[170]["scene"], "Splash");
  EXPECT_EQ(d[200]["scene"], "TutorialLevel");
  EXPECT_EQ(d[330]["scene"], "ComicScene");
  EXPECT_FALSE(Shown(d[330], "Main Camera/SkipText"));
  EXPECT_TRUE(Shown(d[380], "Main Camera/SkipText"));
  EXPECT_EQ(d[440]["scene"], "ComicScene");
  EXPECT_TRUE(Shown(d[440], "Main Camera/BlackBackground"));
  EXPECT_EQ(d[480]["scene"], "MainScene");
  EXPECT_EQ(Stored("appStartedNumber"), 1);
}

TEST_F(SceneFlow, ALaunchAfterTheTutorialGoesStraightToTheMainScene) {
  Store({{"TutorialCompleted", 1}, {"appStartedNumber", 4}});
  auto d = Play("", {170, 200}, 200, " --fps");
  EXPECT_EQ(d[170]["scene"], "Splash");
  const json* bar = Find(d[170], "Canvas/ProgressFrame/ProgressBar");
  ASSERT_TRUE(bar);
  EXPECT_GT(bar->at("fields").at("Image").at("fillAmount").get<double>(), 0.8);
  EXPECT_EQ(d[200]["scene"], "MainScene");
  EXPECT_EQ(Stored("appStartedNumber"), 5);
  // --fps: the display came with the first scene and stays over the next.
  const json* fps = Find(d[200], "FrameRate/FrameRateText");
  ASSERT_TRUE(fps) << "no frame-rate display over the main scene";
  EXPECT_EQ(fps->at("text"), "60.00 FPS");
}

}  // namespace
