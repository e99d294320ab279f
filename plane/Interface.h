#pragma once
// The run's normal-time flag, the pause toggle of the pause button, and the automatic start of
// a later stage of a run.

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/RunMember.h"

class Interface : public kp::Component, public RunMember, public FamilySingleton<Interface> {
  KP_COMPONENT(Interface)
  bool normalTime = false;
  kp::Ptr<kp::Object> slowTimeScreen;
  kp::Ptr<kp::SpriteRenderer> weaponLaser, weaponTesla, weaponBlades, weaponBomb,
      slowTimeScreenSprite;

  void Awake() override;
  void StartPlaying();
  kp::Routine NormalTime();
  void PauseGame();

  // Slow time (0.1) or full speed (1), with every flag that tells them apart agreeing and no
  // menu marked open: in slow time the next touch brings full speed back, at full speed a
  // touch steers.
  void SetPace(bool slow);
  // The pause button's panel is shown.
  bool PausedByButton() const { return pausedByButton_; }
  // Takes the pause button's panel away and gives the controls back, leaving the clock as it
  // is: the pause screen takes its place.
  void ClosePausePanel();

 private:
  float SlowTimeScreenAlpha() const;
  void PlayPanel(const char* state);
  bool pausedByButton_ = false;
};
