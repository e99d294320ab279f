// A scene that cannot be loaded during play: where a window goes back to, and what is reported.
#include <gtest/gtest.h>

#include "platform/app/SceneLoadGuard.h"
#include "tests/engine/EngineTestSupport.h"

namespace {

using kp::SceneToReturnTo;

// The running scene is preferred unless it is empty or is the one that failed. The first scene
// comes next under the same condition, and an empty result means no candidate is left.
TEST(SceneLoadGuard, GoesBackToTheRunningSceneOrElseTheFirst) {
  struct Case {
    const char *failed, *running, *first, *expected;
  };
  const Case cases[] = {
      {"Woods", "Splash", "Splash", "Splash"},  // the first scene asked for a damaged stage
      {"Shop", "Woods", "Splash", "Woods"},     // the running scene, started afresh
      {"Woods", "Woods", "Splash", "Splash"},   // the running scene itself no longer loads
      {"2", "", "Splash", "Splash"},            // nothing was running
      {"Splash", "Splash", "Splash", ""},       // nowhere left to go
      {"Shop", "Woods", "", "Woods"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneToReturnTo(c.failed, c.running, c.first), c.expected)
        << c.failed << " from " << c.running;
}

// The member `content` is initialised before the constructor body runs, so the scene files are
// written before a test builds its engine on that folder.
class SceneLoadGuardRun : public ::testing::Test {
 protected:
  SceneLoadGuardRun() {
    content.Write("build.json", R"({"scenes": ["Home", "Next"]})");
    content.Write("scenes/Home.json", R"({"objects": [
      {"name": "Drifter", "components": [{"type": "TestDrifter", "speed": 6}]},
      {"name": "Switch", "components": [{"type": "TestSceneSwitch", "scene": "Next", "frame": 3}]}
    ]})");
    // The text "fast" stands where a number belongs, so loading this scene fails. Nesting Arm
    // under Shelf lets the test check that the error gives the object's whole path.
    content.Write("scenes/Next.json", R"({"objects": [
      {"name": "Shelf", "children": [{"name": "Arm",
        "components": [{"type": "TestDrifter", "speed": "fast"}]}]}
    ]})");
  }
  kptest::ScratchContent content{"scene-guard"};
};

TEST_F(SceneLoadGuardRun, ReportsTheFaultOnceAndStartsTheRunningSceneAfresh) {
  kp::Engine engine(kptest::ConfigFor(content.Dir()));
  kptest::LogCapture log;
  kp::SceneLoadGuard guard(engine, "Home");
  ASSERT_TRUE(engine.LoadSceneNow("Home"));
  std::string error;
  kptest::RunFrames(engine, 2);
  EXPECT_FALSE(guard.Failed(&error));
  kptest::RunFrames(engine, 1);  // frame 3 asks for "Next"
  ASSERT_TRUE(guard.Failed(&error));
  for (const char* part : {"\"Next\"", "scenes/Next.json", "Shelf/Arm", "TestDrifter.speed"})
    EXPECT_NE(error.find(part), std::string::npos) << part << ": " << error;
  EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  // The streamed `log.lines[0]` is evaluated only when the check fails, so an empty list is never
  // indexed.
  EXPECT_TRUE(log.lines.empty()) << "the runner reports it, not the engine: " << log.lines[0];
  // Speed 6 moves the drifter 0.1 a frame, so 0.3 after three frames shows that the failed load
  // left the running scene and its state in place.
  EXPECT_NEAR(engine.Find("Drifter")->transform.Position().x, 0.3f, 1e-4);

  // Home is both the running and the first scene here, and Next is what failed, so Home is loaded
  // again and the drifter's 0.3 is lost.
  ASSERT_TRUE(guard.ReturnToWorkingScene(&error)) << error;
  EXPECT_FALSE(guard.Failed(&error));
  ASSERT_NE(engine.ActiveScene(), nullptr);
  EXPECT_EQ(engine.ActiveScene()->Name(), "Home");
  EXPECT_NEAR(engine.Find("Drifter")->transform.Position().x, 0, 1e-4) << "started afresh";
  kptest::RunFrames(engine, 1);
  EXPECT_NEAR(engine.Find("Drifter")->transform.Position().x, 0.1f, 1e-4) << "and running";
}

TEST_F(SceneLoadGuardRun, WithoutAGuardTheEngineLogsTheFaultAndKeepsTheScene) {
  kp::Engine engine(kptest::ConfigFor(content.Dir()));
  kptest::LogCapture log;
  ASSERT_TRUE(engine.LoadSceneNow("Home"));
  kptest::RunFrames(engine, 3);
  // This must be an ASSERT, because the next check indexes the first line.
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("error: cannot load scene \"Next\""), std::string::npos)
      << log.lines[0];
  EXPECT_EQ(engine.ActiveScene()->Name(), "Home");
}

}  // namespace
