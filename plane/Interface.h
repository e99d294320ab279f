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

 private:
  float SlowTimeScreenAlpha() const;
};
