#pragma once
// Small components of the showcase scene: a living example for content authors of sprites, bars,
// texts, lines, particles, clips with events, contacts and a button. Example content, built
// beside the engine like the game's own components, not part of it.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Registry.h"

namespace kp {
class Text;
class Image;
}  // namespace kp

// Turns its object about z and bobs it up and down.
class ShowcaseSpinner : public kp::Component {
  KP_COMPONENT(ShowcaseSpinner)
  float degreesPerSecond = 45;
  float bobHeight = 0;
  float bobSpeed = 2;
  void Start() override;
  void Update() override;

 private:
  kp::Vec3 home_;
};

// Counts what happens to its object (contacts, button presses, clip events) into a text.
class ShowcaseCounter : public kp::Component {
  KP_COMPONENT(ShowcaseCounter)
  kp::Ptr<kp::Text> label;
  std::string prefix = "Taps: ";
  int count = 0;
  bool countContacts = true;  // contacts that begin on this object count too
  void Start() override;
  void Count();
  void Reset();
  void OnTriggerEnter2D(kp::Collider2D& other) override;
};

// Moves a bar's fill back and forth.
class ShowcaseBar : public kp::Component {
  KP_COMPONENT(ShowcaseBar)
  float speed = 0.25f;
  float fill = 0.5f;
  bool animate = false;
  void Update() override;
};
