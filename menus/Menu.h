#pragma once
// A panel whose opening and closing are driven by the animator bool "IsOpen" (the main scene's
// panels: animators/Menus/). A panel without an animator fades itself in and out over its
// CanvasGroup in real time, so that it also opens while the game is paused. A closed panel takes
// no taps, and goes inactive once it has faded out.

#include <string>

#include "platform/anim/Animator.h"
#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"
#include "platform/ui/UIRect.h"

class Menu : public kp::Component {
  KP_COMPONENT(Menu)
  kp::Ptr<kp::Animator> _animtor;
  kp::Ptr<kp::CanvasGroup> _cancvasGroup;
  float fadeSeconds = 0.15f;

  void Awake() override;
  bool IsOpen() const;
  void SetIsOpen(bool open);
  void ResetObject();
  void LoadScene(std::string name);
  void LoadSceneAsync(std::string name);
  void DisableObject(std::string name);

 private:
  kp::Routine Fade(bool open);
  bool open_ = false;
};
