// Every mix of the pause button, the back key, focus loss and touches, played through the game
// binary: the run must always end where the player can get out, flying again at full speed with
// the plane following the finger, or on a pause screen whose resume works. On the way, time is
// stopped exactly while a pause screen shows, and never two pause screens show at once.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "tests/plane/WoodsRun.h"

namespace {

using woods::kPlane;

const std::string kCamera = "CameraRig/CameraHolder";
const std::string kInterface = "CameraRig/CameraHolder/GUICamera/Interface";
const std::string kButtonPanel = kInterface + "/MenuHolder/Menu";
const std::string kPauseScreen = "Canvas/PausePopUp";
constexpr int kResumeX = 270, kResumeY = 510;  // the pause screen's resume button
constexpr int kFingerY = 700;
constexpr long kStep = 25;  // frames between two steps: every panel has settled by then

enum class Ends { Flying, PauseScreen, ButtonPause };

struct Row {
  const char* steps;  // after take-off, flying with the finger down; or, with a "takeoff" step,
                      // from the start circle
  Ends ends;
};

// Steps: "lift" and "press" (the finger in the play area), "tap" (a short touch there),
// "button" (a tap on the pause button), "back", "pause" and "resume" (focus lost and gained),
// "takeoff" (the tap on the start circle).
const std::vector<Row> kRows = {
    {"lift button back back", Ends::Flying},
    {"back lift button", Ends::Flying},
    {"lift back button", Ends::Flying},
    {"lift back back", Ends::Flying},
    {"back back", Ends::Flying},
    {"back lift back", Ends::Flying},
    {"lift button button", Ends::Flying},
    {"lift button tap button", Ends::Flying},
    {"lift tap back tap back", Ends::Flying},
    {"lift button back", Ends::PauseScreen},
    {"lift button", Ends::ButtonPause},
    {"lift pause resume", Ends::PauseScreen},
    {"pause resume", Ends::PauseScreen},
    {"lift button pause resume", Ends::PauseScreen},
    {"lift pause button button", Ends::ButtonPause},
    {"lift pause back button button back", Ends::PauseScreen},
    {"lift back pause resume back press", Ends::Flying},
    {"lift back pause resume back press lift back", Ends::PauseScreen},
    {"lift button pause back button back", Ends::PauseScreen},
    {"lift pause resume button press lift press", Ends::Flying},
    {"lift tap button pause resume back button tap", Ends::ButtonPause},
    {"lift button tap back pause resume back tap", Ends::Flying},
    {"pause back takeoff", Ends::Flying},
    {"button button takeoff", Ends::Flying},
    {"pause button takeoff", Ends::Flying},
    {"button pause resume back takeoff", Ends::Flying},
};

struct Script {
  std::ostringstream text;
  long frame = 0;
  bool down = false;
  std::vector<long> checks;  // frames dumped after each step
  long tookOff = 0;          // the check after the take-off

  void Down(int x, int y) {
    EXPECT_FALSE(down) << "a touch while the finger is down at frame " << frame;
    text << frame << " down " << x << " " << y << "\n";
    down = true;
  }
  void Up(int x, int y) {
    EXPECT_TRUE(down) << "a lift while the finger is up at frame " << frame;
    text << frame << " up " << x << " " << y << "\n";
    down = false;
  }
  void Tap(int x, int y) {
    Down(x, y);
    ++frame;
    Up(x, y);
  }
  void Step(const std::string& step) {
    if (step == "lift") {
      Up(270, kFingerY);
    } else if (step == "press") {
      Down(270, kFingerY);
    } else if (step == "tap") {
      Tap(270, kFingerY);
    } else if (step == "button") {
      Tap(woods::kPauseButtonX, woods::kPauseButtonY);
    } else if (step == "takeoff") {
      Tap(woods::kStartCircleX, woods::kStartCircleY);
      tookOff = frame + kStep - 3;
    } else if (step == "back" || step == "pause" || step == "resume") {
      text << frame << " " << step << "\n";
    } else {
      ADD_FAILURE() << "unknown step " << step;
    }
    checks.push_back(frame + kStep - 3);
    frame += kStep;
  }
};

bool ButtonPanelShows(const woods::Dump& d) { return d.Y(kButtonPanel) - d.Y(kInterface) < 20; }

std::string Describe(const woods::Dump& d) {
  std::ostringstream s;
  s << "time " << d.TimeScale() << ", pause screen " << d.Active(kPauseScreen)
    << ", button's pause panel " << ButtonPanelShows(d);
  return s.str();
}

TEST(PauseSoftLock, EveryMixOfPauseBackFocusAndTouchCanBeLeft) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.steps);
    Script s;
    if (std::string(row.steps).find("takeoff") == std::string::npos) {
      s.frame = 5;
      s.Tap(woods::kStartCircleX, woods::kStartCircleY);
      s.frame = 40;  // past the first half second of play: lifting the finger slows time
      s.Down(270, kFingerY);
    }
    s.frame = 70;
    std::istringstream steps(row.steps);
    for (std::string step; steps >> step;) s.Step(step);
    long end = s.checks.back();
    // Leave what the sequence ended in, then fly: finger down on the left, then on the right.
    if (s.down) s.Up(270, kFingerY);
    s.frame += 5;
    if (row.ends == Ends::PauseScreen) s.Tap(kResumeX, kResumeY);
    if (row.ends == Ends::ButtonPause) s.Tap(woods::kPauseButtonX, woods::kPauseButtonY);
    s.frame += 10;
    s.Down(150, kFingerY);
    long left = s.frame + 60;
    s.frame = left + 1;
    s.text << s.frame << " move 400 " << kFingerY << "\n";
    long right = s.frame + 60;
    std::vector<long> at = s.checks;
    at.push_back(left);
    at.push_back(right);
    auto run = woods::Run(s.text.str(), at, right + 1,
                          "--dump-only " + kCamera + "," + kPauseScreen + "," + kPlane);
    ASSERT_EQ(run.size(), at.size());

    for (long f : s.checks) {
      const woods::Dump& d = run[f];
      bool screen = d.Active(kPauseScreen), panel = ButtonPanelShows(d);
      EXPECT_FALSE(screen && panel) << "two pause panels at frame " << f;
      EXPECT_EQ(screen || panel, d.TimeScale() == 0.0f) << "frame " << f << ": " << Describe(d);
    }
    // A run takes off at full speed, whatever happened on the ground.
    if (s.tookOff) {
      EXPECT_FLOAT_EQ(run[s.tookOff].TimeScale(), 1.0f) << "after the take-off";
    }
    const woods::Dump& last = run[end];
    switch (row.ends) {
      case Ends::Flying:
        EXPECT_FALSE(last.Active(kPauseScreen) || ButtonPanelShows(last)) << Describe(last);
        break;
      case Ends::PauseScreen:
        EXPECT_TRUE(last.Active(kPauseScreen)) << Describe(last);
        break;
      case Ends::ButtonPause:
        EXPECT_TRUE(ButtonPanelShows(last)) << Describe(last);
        break;
    }
    // Flying again: full speed, and the plane follows the finger (4 units left of the camera,
    // then 4.33 right of it).
    for (auto [f, dx] : {std::pair{left, -4.0f}, std::pair{right, 130.0f / 30.0f}}) {
      EXPECT_FLOAT_EQ(run[f].TimeScale(), 1.0f) << "frame " << f;
      EXPECT_NEAR(run[f].X(kPlane) - run[f].X(kCamera), dx, 0.3f) << "frame " << f;
    }
  }
}

}  // namespace
