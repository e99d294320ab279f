// Every short mix of a touch, the pause button, the back key and a focus loss, in-process: from
// slow time, and from a flight with the finger down that the back key or a focus loss breaks
// into. Whatever the mix, time is stopped exactly while one pause panel shows, and leaving what
// it ended in (the pause screen's resume, or the pause button) brings back a flight at full
// speed with the plane following the finger.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "plane/PlaneManager.h"
#include "platform/engine/Time.h"
#include "platform/store/Store.h"
#include "tests/plane/WoodsScene.h"

namespace {

using woods::Scene;

constexpr int kStepFrames = 25;  // every panel has settled by then
const std::vector<std::string> kKinds = {"tap", "button", "back", "focus"};

struct Shown {
  bool pauseScreen, buttonPanel;
};

Shown Panels(Scene& s) {
  kp::Engine& e = s.Engine();
  kp::Object* screen = e.FindPath("Canvas/PausePopUp");
  kp::Object* ui = e.FindPath("CameraRig/CameraHolder/GUICamera/Interface");
  kp::Object* panel = ui ? ui->Find("MenuHolder/Menu") : nullptr;
  EXPECT_TRUE(screen && panel);
  if (!screen || !panel) return {false, false};
  return {screen->ActiveInHierarchy(),
          panel->transform.Position().y - ui->transform.Position().y < 20};
}

float PlaneFromCamera(Scene& s) {
  return s.plane->transform().Position().x - s.plane->cameraParent->transform.Position().x;
}

void Play(Scene& s, const std::string& step) {
  const kp::Vec2 finger = Scene::Point(270, 700);
  if (step == "lift") {
    s.Release();
  } else if (step == "tap") {
    s.Tap(finger);
  } else if (step == "button") {
    s.Tap(s.Middle("Canvas/PauseButton"));
  } else if (step == "back") {
    s.Back();
  } else if (step == "focus") {
    s.FocusLost();
    s.FocusGained();
  }
  s.Frames(kStepFrames);
}

std::vector<std::vector<std::string>> Mixes() {
  std::vector<std::vector<std::string>> out, shorter = {{}};
  for (int length = 1; length <= 3; ++length) {
    std::vector<std::vector<std::string>> longer;
    for (auto& m : shorter)
      for (auto& k : kKinds) {
        longer.push_back(m);
        longer.back().push_back(k);
      }
    shorter = longer;
    for (auto& m : longer) {
      // From slow time...
      out.push_back({"lift"});
      out.back().insert(out.back().end(), m.begin(), m.end());
      // ...and from a flight broken into with the finger down.
      if (length <= 2)
        for (const char* first : {"back", "focus"}) {
          out.push_back({first, "lift"});
          out.back().insert(out.back().end(), m.begin(), m.end());
        }
    }
  }
  return out;
}

// What went wrong in one mix, or "".
std::string Problems(const std::vector<std::string>& mix) {
  std::ostringstream out;
  Scene s;
  std::string error;
  if (!s.Load(&error)) return error;
  s.Tap(Scene::Point(270, 450));  // the start circle
  s.Frames(35);
  s.Press(Scene::Point(270, 700));
  s.Frames(20);
  for (auto& step : mix) {
    Play(s, step);
    Shown p = Panels(s);
    float time = kp::Time::timeScale();
    if (p.pauseScreen && p.buttonPanel) out << "two pause panels after " << step << "; ";
    if ((p.pauseScreen || p.buttonPanel) != (time == 0))
      out << "time " << time << (time == 0 ? " without" : " behind") << " a pause panel after "
          << step << "; ";
  }
  Shown end = Panels(s);
  if (end.pauseScreen) s.Tap(s.Middle("Canvas/PausePopUp/Panel/ResumeButton"));
  if (end.buttonPanel) s.Tap(s.Middle("Canvas/PauseButton"));
  s.Frames(10);
  s.Press(Scene::Point(150, 700));
  s.Frames(60);
  for (float dx : {-4.0f, 130.0f / 30.0f}) {
    float time = kp::Time::timeScale(), x = PlaneFromCamera(s);
    if (time != 1 || std::abs(x - dx) > 0.3f)
      out << "flying on: time " << time << ", plane " << x << " from the camera, not " << dx
          << "; ";
    s.Move(Scene::Point(400, 700));
    s.Frames(60);
  }
  return out.str();
}

TEST(PauseSweep, EveryShortMixCanBeLeft) {
  kp::Store::UseMemory();
  std::vector<std::string> bad;
  auto mixes = Mixes();
  for (const auto& mix : mixes) {
    std::string problems = Problems(mix);
    if (problems.empty()) continue;
    std::string name;
    for (auto& step : mix) name += step + " ";
    bad.push_back(name + ": " + problems);
  }
  std::ostringstream report;
  for (size_t i = 0; i < bad.size() && i < 10; ++i) report << "\n  " << bad[i];
  EXPECT_TRUE(bad.empty()) << bad.size() << " of " << mixes.size()
                           << " mixes fail:" << report.str();
  kp::Store::UseMemory();
}

}  // namespace
