#include "shell/autopilot/Autopilot.h"

#include <algorithm>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "shell/RunState.h"

namespace autopilot {

using kp::Vec2;
using kp::Vec3;

namespace {

// The plane flies this far ahead of the finger.
constexpr float kFingerBelowPlane = 4.75f;
// The pop-up screens slide in; a player reads them before pressing.
constexpr long kReadScreen = 45;
// Lifted for a weapon, the slow-time screen should be there by then.
constexpr long kSlowTimeComes = 12;

// Canvas pixels (the design screen's) to window pixels, both from the bottom left.
Vec2 CanvasToScreen(Vec2 p) {
  return {p.x * static_cast<float>(kp::Screen::width()) / static_cast<float>(kp::kDesignWidth),
          p.y * static_cast<float>(kp::Screen::height()) / static_cast<float>(kp::kDesignHeight)};
}

Vec2 OnScreen(Vec2 p) {
  const float w = static_cast<float>(kp::Screen::width()),
              h = static_cast<float>(kp::Screen::height());
  return {std::clamp(p.x, 1.0f, w - 1), std::clamp(p.y, 1.0f, h - 1)};
}

Arsenal ArsenalOf(const KobbinPlaneState& p) {
  Arsenal a;
  const int levels[] = {p.teslaLvl, p.laserLvl, p.bladesLvl, p.bombLvl};
  const int charges[] = {p.teslaWeaponNumber, p.laserWeaponNumber, p.bladesWeaponNumber,
                         p.bombWeaponNumber};
  for (int i = 0; i < kWeapons; ++i) a.levels[i] = levels[i], a.charges[i] = charges[i];
  return a;
}

}  // namespace

Autopilot::Move Autopilot::Decide(const Flight& f, const Sight& s, const Arsenal& a, Goal& goal,
                                  Weapon& weapon) {
  goal = ChooseGoal(s);
  weapon = Weapon::None;
  if (!f.steering || !f.canSlowTime || f.weaponOn || f.bossScene) return Move::Hold;
  weapon = ChooseWeapon(s, a, goal.danger);
  return weapon == Weapon::None ? Move::Hold : Move::Lift;
}

bool Autopilot::Waited(const std::string& situation, long frames) {
  if (situation != situation_) {
    situation_ = situation;
    situationFrames_ = 0;
  }
  if (situationFrames_++ < frames) return false;
  situationFrames_ = 0;  // the next press of the same screen waits again
  return true;
}

bool Autopilot::TapButton(const std::string& operation) {
  const kp::Button* found = nullptr;
  kp::Engine::Current().ForEachObject([&](kp::Object& o) {
    if (found || !o.ActiveInHierarchy()) return;
    const auto* b = o.Get<kp::Button>();
    if (b && b->IsActiveAndEnabled() && b->onClick == operation && b->Interactable()) found = b;
  });
  const auto* rect = found ? found->GetObject()->Get<kp::UIRect>() : nullptr;
  if (!rect) return false;
  kp::Rect r = rect->CanvasRect();
  finger_.Tap(CanvasToScreen({(r.xMin + r.xMax) / 2, (r.yMin + r.yMax) / 2}));
  return true;
}

void Autopilot::ReportRunOver() {
  if (reported_) return;
  reported_ = true;
  ++runs_;
  const RunState& run = MainRun();
  kp::Log::Notice("autopilot: run " + std::to_string(runs_) + " over at stage " +
                  std::to_string(run.levelGenerator.currentStage) + ", score " +
                  std::to_string(run.kobbinPlane.score) + ", deaths " +
                  std::to_string(run.kobbinPlane.numberOfKills));
}

void Autopilot::Fly() {
  PlaneManager* flight = PlaneManager::Instance();
  Sight s;
  if (!flight || !sight_.Read(s)) {
    finger_.Lift();
    return;
  }
  const KobbinPlaneState& plane = MainRun().kobbinPlane;
  // The slow-time screen is open: fire the weapon the finger was lifted for, else fly on.
  if (!flight->normalTime && flight->gameActive && !flight->menuIsActive) {
    if (pending_ != Weapon::None && TapButton(UseOperation(pending_))) {
      pending_ = Weapon::None;
      return;
    }
    pending_ = Weapon::None;
  }
  if (pending_ != Weapon::None && ++pendingFrames_ < kSlowTimeComes) return;  // still lifted
  pending_ = Weapon::None;

  Flight f;
  f.steering =
      flight->gameActive && flight->normalTime && !flight->menuIsActive && plane.health > 0;
  f.canSlowTime = flight->ReturnDontSlowTime() == 0 && flight->isShooting;
  f.weaponOn = static_cast<bool>(flight->activeWeapon);
  f.bossScene = flight->bossTimePart;
  Goal goal;
  Weapon weapon = Weapon::None;
  if (Decide(f, s, ArsenalOf(plane), goal, weapon) == Move::Lift) {
    pending_ = weapon;
    pendingFrames_ = 0;
    finger_.Lift();
    return;
  }
  kp::Camera* camera = kp::Camera::Main();
  Vec3 c = sight_.Camera();
  Vec3 world{goal.position.x, c.y + goal.position.y - kFingerBelowPlane, 0};
  Vec3 screen = camera->WorldToScreenPoint(world);
  finger_.Hold(OnScreen({screen.x, screen.y}));
}

void Autopilot::Step(long /*frame*/, kp::InputEvents& events) {
  if (finger_.Busy()) {
    finger_.Write(events);
    return;
  }
  // Steering in finger mode for this run: the plane goes where the finger points. The stored
  // choice is left as the player made it.
  RunState& run = MainRun();
  run.planeManager.controlType = 1;
  if (run.levelGenerator.currentStage != stage_) {
    stage_ = run.levelGenerator.currentStage;
    kp::Log::Info("autopilot: stage " + std::to_string(stage_) + ", score " +
                  std::to_string(run.kobbinPlane.score) + ", deaths " +
                  std::to_string(run.kobbinPlane.numberOfKills));
  }
  PlaneManager* flight = PlaneManager::Instance();
  PopUpHandler* popUps = PopUpHandler::Instance();
  const int popup = run.popUpHandler.popupType;
  if (!flight || !popUps) {
    finger_.Lift();
  } else if (popup == 4) {  // game over: report, then play again
    ReportRunOver();
    if (Waited("game over", kReadScreen * 2)) TapButton("RestartGame");
  } else if (popup == 3) {  // the second chance, when the stars pay for it
    finger_.Lift();
    if (Waited("keep playing", kReadScreen))
      TapButton(run.kobbinPlane.stars >= popUps->CalculateStarsForKeepPlaying()
                    ? "Ressurect"
                    : "ShowGameOverScreen");
  } else if (popup == 2) {  // paused: back to the flight
    finger_.Lift();
    if (Waited("paused", kReadScreen)) TapButton("ResumeGameFromPause");
  } else if (kp::Object* circle = kp::Engine::Current().Find("StartCircleHolder");
             circle && !flight->gameActive && flight->guiCamera) {
    // Waiting on the start circle: a tap on it takes off.
    reported_ = false;
    finger_.Lift();
    if (Waited("start", kReadScreen)) {
      Vec3 p = flight->guiCamera->WorldToScreenPoint(circle->transform.Position());
      finger_.Tap(OnScreen({p.x, p.y}));
    }
  } else {
    Fly();
  }
  finger_.Write(events);
}

}  // namespace autopilot
