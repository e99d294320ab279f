/*
 * Finds and plays the flight animations of launch slots, each taken from the Animation on a slot's
 * first child. PrepareSlots comes first, at creation, then LaunchSlot per slot; a slot without a
 * flight is skipped or reported as false.
 */
#include "world/WaveLaunch.h"

#include <cmath>

#include "platform/anim/Animation.h"

namespace world {

namespace {

kp::Animation* FlightOf(const kp::Object* slot) {
  if (!slot || slot->ChildCount() == 0) return nullptr;
  kp::Object* holder = slot->Child(0);
  return holder ? holder->Get<kp::Animation>() : nullptr;
}

}  // namespace

void PrepareSlots(const kp::Object& root) {
  for (int i = 0; i < root.ChildCount(); ++i)
    if (kp::Animation* flight = FlightOf(root.Child(i))) flight->Prepare();
}

bool LaunchSlot(kp::Object* slot) {
  kp::Animation* flight = FlightOf(slot);
  return flight && flight->Play();
}

std::string CheckSecondsBetween(float seconds) {
  // NaN fails the first comparison, but infinity passes it and is caught only by isfinite.
  return seconds >= 0 && std::isfinite(seconds) ? "" : "must be a number of seconds, 0 or more";
}

float FirstFlightLength(const kp::Object& root) {
  kp::Animation* flight = FlightOf(root.ChildCount() > 0 ? root.Child(0) : nullptr);
  const kp::AnimationClip* clip = flight ? flight->DefaultClip() : nullptr;
  return clip ? clip->length : 0.0f;
}

}  // namespace world
