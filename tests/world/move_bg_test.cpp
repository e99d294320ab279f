// The ground loop: a tile that falls behind the view moves up by whole loops, in one step however
// far the camera went in a frame; a loop of no length moves nothing and is reported once.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/MoveBg.h"

namespace {

// A 28-unit tile in a loop of three (84 units) under a camera that shows 16 units below its
// centre: the tile moves up once its top (y + 14) is below the view's bottom less 1.
class GroundLoop : public ::testing::Test {
 protected:
  void SetUp() override {
    camera = engine.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->Add<kp::Camera>()->orthographicSize = 16;
    tile = engine.CreateObject("Tile", engine.CreateObject("Ground"));
    tile->transform.SetPosition({0, -4, 50});
    bg = tile->Add<MoveBg>();
    bg->looping = true;
    bg->tileHeight = 28;
    bg->tilesInLoop = 3;
  }
  float TileYWithTheCameraAt(float y) {
    camera->transform.SetPosition({0, y, -10});
    engine.Frame();
    return tile->transform.Position().y;
  }
  kp::Engine engine{kptest::ConfigFor(kptest::DataDir("engine"))};
  kp::Object *camera = nullptr, *tile = nullptr;
  MoveBg* bg = nullptr;
};

TEST_F(GroundLoop, ATileBehindTheViewMovesUpByWholeLoops) {
  struct Case {
    float cameraY, tileY;
  };
  const Case cases[] = {
      {0, -4},       // in view
      {30, 80},      // just behind: one loop up
      {100, 80},     // still in view
      {1000, 1004},  // eleven loops behind, eleven loops up in one frame
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(TileYWithTheCameraAt(c.cameraY), c.tileY) << c.cameraY;

  // So far out that adding one loop to a float changes nothing: still one step, into the view.
  float far = 4e9f;
  float y = TileYWithTheCameraAt(far);
  EXPECT_TRUE(std::isfinite(y));
  EXPECT_LT(std::fabs(y - far), 512.0f) << y;
}

TEST_F(GroundLoop, ALoopOfNoLengthStaysAndIsReportedOnce) {
  kptest::LogCapture log;
  bg->tileHeight = 0;
  for (float cameraY : {100.0f, 200.0f, 300.0f}) EXPECT_FLOAT_EQ(TileYWithTheCameraAt(cameraY), -4);
  bg->tileHeight = 28;
  bg->tilesInLoop = -2;
  EXPECT_FLOAT_EQ(TileYWithTheCameraAt(400), -4);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("\"Ground/Tile\""), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("MoveBg.tileHeight x tilesInLoop is 0 x 3"), std::string::npos)
      << log.lines[0];
}

}  // namespace
