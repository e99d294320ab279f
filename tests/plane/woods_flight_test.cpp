// Scripted flights through the real "Woods" scene in the game binary.
#include <gtest/gtest.h>

#include <sstream>

#include "tests/plane/WoodsRun.h"

namespace {

using woods::kPlane;
using woods::kRig;

std::string Tap(long frame, int x, int y) {
  std::ostringstream s;
  s << frame << " down " << x << " " << y << "\n" << frame + 1 << " up " << x << " " << y << "\n";
  return s.str();
}

const std::string kStart = Tap(5, woods::kStartCircleX, woods::kStartCircleY);

TEST(WoodsFlight, RigWaitsForTheTapThenClimbsFourUnitsASecond) {
  auto idle = woods::Run("", {120}, 120);
  ASSERT_EQ(idle.size(), 1u);
  EXPECT_FLOAT_EQ(idle[120].Y(kRig), 0.0f);
  EXPECT_TRUE(idle[120].Active("CameraRig/CameraHolder/GUICamera/Interface/StartCircleHolder"));

  auto run = woods::Run(kStart, {66, 126, 200}, 200);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_NEAR(run[126].Y(kRig) - run[66].Y(kRig), 4.0f, 1e-3);
  // Lifting the finger in the first half second of play does not slow time.
  EXPECT_FLOAT_EQ(run[66].TimeScale(), 1.0f);
  // The circle goes away 1.6 s after the tap.
  EXPECT_FALSE(run[200].Active("CameraRig/CameraHolder/GUICamera/Interface/StartCircleHolder"));
}

TEST(WoodsFlight, FingerModeHoldsThePlaneAheadOfTheFingerInsideTheBounds) {
  // The finger at screen (400, 600): 4.33 right of the camera and 4 units below the rig; the
  // plane aims 4.75 above that. It chases a target that climbs at 4 units/s, so it trails by up
  // to 0.5. (The camera drifts sideways after the finger, so x counts from the camera.)
  auto run = woods::Run(kStart + "60 down 400 600\n240 up 400 600\n", {239}, 240);
  ASSERT_EQ(run.size(), 1u);
  const auto& d = run[239];
  EXPECT_NEAR(d.X(kPlane) - d.X("CameraRig/CameraHolder"), 130.0f / 30.0f, 0.05f);
  float ahead = d.Y(kPlane) - d.Y(kRig);
  EXPECT_GT(ahead, -4.0f + 4.75f - 0.6f);
  EXPECT_LT(ahead, -4.0f + 4.75f + 0.05f);

  // A finger near the top would put the plane above the play area: it stops at the bound.
  auto top = woods::Run(kStart + "60 down 270 20\n240 up 270 20\n", {239}, 240);
  ASSERT_EQ(top.size(), 1u);
  float high = top[239].Y(kPlane) - top[239].Y(kRig);
  EXPECT_LE(high, 11.0f + 1e-3f);
  EXPECT_GT(high, 11.0f - 0.6f);
}

TEST(WoodsFlight, ParallelModeMovesByTheDragScaledToTheScreenHeight) {
  // Pause with the button, pick parallel control in the pause menu, unpause.
  std::string script = kStart + Tap(40, woods::kPauseButtonX, woods::kPauseButtonY) +
                       Tap(80, woods::kControlsType2X, woods::kControlsType2Y) +
                       Tap(100, woods::kPauseButtonX, woods::kPauseButtonY);
  // Touch, then drag right by 100 pixels over ten frames.
  script += "120 down 270 700\n";
  for (int i = 1; i <= 10; ++i)
    script += std::to_string(129 + i) + " move " + std::to_string(270 + 10 * i) + " 700\n";
  auto run = woods::Run(script, {90, 129, 160}, 160);
  ASSERT_EQ(run.size(), 3u);
  EXPECT_FLOAT_EQ(run[90].TimeScale(), 0.0f);
  EXPECT_NEAR(
      run[90].X("CameraRig/CameraHolder/GUICamera/Interface/MenuHolder/Menu/ControlsSelection") -
          run[90].X("CameraRig/CameraHolder"),
      2.5f, 1e-3);
  EXPECT_FLOAT_EQ(run[129].TimeScale(), 1.0f);
  // A whole screen height would be 45 units; each frame's step goes 0.97 of the way.
  EXPECT_NEAR(run[160].X(kPlane) - run[129].X(kPlane), 100.0f / 960.0f * 45.0f * 0.97f, 0.01f);
}

TEST(WoodsFlight, LiftingTheFingerSlowsTimeAndTouchingAgainRestoresIt) {
  std::string script = kStart +
                       "60 down 270 700\n70 up 270 700\n80 down 270 700\n100 up 270 700\n" +
                       "110 down 270 700\n111 up 270 700\n";
  auto run = woods::Run(script, {71, 82, 95, 101, 130}, 130);
  ASSERT_EQ(run.size(), 5u);
  EXPECT_FLOAT_EQ(run[71].TimeScale(), 0.1f);
  EXPECT_TRUE(run[71].Active("Canvas/SlowTimeScreen"));
  // 0.01 s of slowed time is six frames: still slow just after the touch...
  EXPECT_FLOAT_EQ(run[82].TimeScale(), 0.1f);
  // ...and normal once it has passed with the finger still down.
  EXPECT_FLOAT_EQ(run[95].TimeScale(), 1.0f);
  EXPECT_FLOAT_EQ(run[101].TimeScale(), 0.1f);
  // A tap that lifts before the 0.01 s are over leaves time slow.
  EXPECT_FLOAT_EQ(run[130].TimeScale(), 0.1f);
}

TEST(WoodsFlight, BackKeyPausesAndResumesIntoSlowTime) {
  auto run = woods::Run(kStart + "60 back\n90 back\n", {61, 100}, 100);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_FLOAT_EQ(run[61].TimeScale(), 0.0f);
  EXPECT_TRUE(run[61].Active("Canvas/PausePopUp"));
  EXPECT_FLOAT_EQ(run[100].TimeScale(), 0.1f);
  EXPECT_TRUE(run[100].Active("Canvas/SlowTimeScreen"));
}

TEST(WoodsFlight, ResumeButtonOfThePauseScreenReturnsToSlowTime) {
  auto run = woods::Run(kStart + "60 back\n" + Tap(80, 270, 510), {79, 90}, 90);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_FLOAT_EQ(run[79].TimeScale(), 0.0f);
  EXPECT_FLOAT_EQ(run[90].TimeScale(), 0.1f);
  EXPECT_TRUE(run[90].Active("Canvas/SlowTimeScreen"));
  EXPECT_FALSE(run[90].Active("Canvas/PausePopUp"));
}

TEST(WoodsFlight, BankingStopsAtThirtyFiveDegrees) {
  // A fast drag to the right banks the plane the other way round, to 325 degrees at most.
  std::string script = kStart + "60 down 100 700\n";
  for (int i = 1; i <= 8; ++i)
    script += std::to_string(60 + i) + " move " + std::to_string(100 + 50 * i) + " 700\n";
  auto run = woods::Run(script, {62, 64, 66, 68}, 70);
  ASSERT_EQ(run.size(), 4u);
  bool reached = false;
  for (auto& [frame, d] : run) {
    float y = d.RotationY("KobbinPlaneGameplayHOLDER/BodyHolder/KobbinPlane");
    EXPECT_TRUE(y <= 35.001f || y >= 324.999f) << "frame " << frame << ": " << y;
    reached = reached || std::abs(y - 325.0f) < 0.01f;
  }
  EXPECT_TRUE(reached);
  // The camera pans toward the movement, within its range.
  float pan = run[68].X("CameraRig/CameraHolder");
  EXPECT_GT(pan, 0.0f);
  EXPECT_LE(pan, 4.0f + 1e-3f);
}

}  // namespace
