/*
 * Drives a spin and bob, a bar's fill and a counter text, with their values and the Count and
 * Reset operations registered by name so that content can set and call them.
 */
#include "showcase/ShowcaseParts.h"

#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

KP_REGISTER(ShowcaseSpinner) {
  t.Field("degreesPerSecond", &ShowcaseSpinner::degreesPerSecond);
  t.Field("bobHeight", &ShowcaseSpinner::bobHeight);
  t.Field("bobSpeed", &ShowcaseSpinner::bobSpeed);
}

void ShowcaseSpinner::Start() { home_ = transform().localPosition; }

void ShowcaseSpinner::Update() {
  transform().Rotate({0, 0, degreesPerSecond * kp::Time::deltaTime()});
  // The bob is added to the resting place saved in Start, not to the current position, so it does
  // not drift; at height 0 the position is left alone.
  if (bobHeight != 0)
    transform().localPosition =
        home_ +
        kp::Vec3{0, bobHeight * std::sin(static_cast<float>(kp::Time::time()) * bobSpeed), 0};
}

KP_REGISTER(ShowcaseCounter) {
  t.Field("label", &ShowcaseCounter::label);
  t.Field("prefix", &ShowcaseCounter::prefix);
  t.Field("countContacts", &ShowcaseCounter::countContacts);
  t.Op("Count", &ShowcaseCounter::Count);
  t.Op("Reset", &ShowcaseCounter::Reset);
}

void ShowcaseCounter::Start() {
  if (label) label->text = prefix + std::to_string(count);
}

void ShowcaseCounter::Count() {
  ++count;
  if (label) label->text = prefix + std::to_string(count);
}

void ShowcaseCounter::Reset() {
  count = 0;
  if (label) label->text = prefix + "0";
}

void ShowcaseCounter::OnTriggerEnter2D(kp::Collider2D&) {
  if (countContacts) Count();
}

KP_REGISTER(ShowcaseBar) {
  t.Field("speed", &ShowcaseBar::speed);
  t.Field("fill", &ShowcaseBar::fill);
  t.Field("animate", &ShowcaseBar::animate);
}

void ShowcaseBar::Update() {
  auto* img = GetObject()->Get<kp::Image>();
  if (!img) return;
  // speed is in cycles per second: at 0.25 the sine is 1 after one second and the bar full, and
  // after three seconds it is empty.
  if (animate)
    fill = 0.5f + 0.5f * std::sin(static_cast<float>(kp::Time::time()) * speed * 2 * kp::kPi);
  img->fillAmount = fill;
}
