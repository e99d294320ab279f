// The plane's numbers on show: the score label, healing, the health and armor bars, the
// low-health overlay and the visible damage of the plane.
#include <algorithm>
#include <charconv>
#include <string_view>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animator.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"

namespace {

// Writes `prefix` and `n` into the label in place (a short text needs no new memory).
void Show(kp::Text* label, std::string_view prefix, int n) {
  if (!label) return;
  char digits[16];
  auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
  label->text.assign(prefix);
  label->text.append(digits, end);
}

// Current over full; an empty full value (no armor bought) reads as an empty bar.
float Fill(int value, int full) {
  return full > 0 ? static_cast<float>(value) / static_cast<float>(full) : 0.0f;
}

int Level(int level) { return std::clamp(level, 0, 10); }

// `value` + `gain`, never above `full`.
void Heal(int& value, int gain, int full) { value = std::min(value + gain, full); }

constexpr float kDangerFill = 0.1f;
constexpr int kOverlays = 9;

}  // namespace

void KobbinPlane::AddScore(int n) {
  KobbinPlaneState& plane = Run().kobbinPlane;
  plane.score += n;
  Show(scoreText.Get(), "SCORE: ", plane.score);
}

void KobbinPlane::AddHealthPercent(int percent) {
  const KobbinPlaneState& plane = Run().kobbinPlane;
  AddHealth(plane.tables->healthValues[static_cast<size_t>(Level(plane.healthLvl))] * percent /
            100);
}

void KobbinPlane::AddArmorPercent(int percent) {
  const KobbinPlaneState& plane = Run().kobbinPlane;
  AddArmor(plane.tables->armorValues[static_cast<size_t>(Level(plane.armorLvl))] * percent / 100);
}

void KobbinPlane::AddHealth(int n) {
  KobbinPlaneState& plane = Run().kobbinPlane;
  Heal(plane.health, n, plane.tables->healthValues[static_cast<size_t>(Level(plane.healthLvl))]);
  SetHealthBar();
}

void KobbinPlane::AddArmor(int n) {
  KobbinPlaneState& plane = Run().kobbinPlane;
  Heal(plane.armor, n, plane.tables->armorValues[static_cast<size_t>(Level(plane.armorLvl))]);
  SetArmorBar();
}

int KobbinPlane::DamageStageFor(float fill, int current) {
  if (fill == 0.9f) return current;
  if (fill > 0.9f) return 0;
  // One stage more for every tenth below 0.9: [0.8, 0.9) is 1 ... [0.1, 0.2) is 8, below 9.
  for (int stage = 1; stage < 9; ++stage)
    if (fill >= static_cast<float>(9 - stage) / 10.0f) return stage;
  return 9;
}

void KobbinPlane::SetHealthBar() {
  const KobbinPlaneState& plane = Run().kobbinPlane;
  healthFillRate = Fill(plane.health, plane.healthStart);

  // The red overlay pulses at low health and stops once the plane is down.
  if (healthFillRate <= kDangerFill && !dangerZoneBlinking) {
    if (dangerZone) dangerZone->Play("DangerZoneBlink");
    dangerZoneBlinking = true;
  } else if (healthFillRate > kDangerFill && dangerZoneBlinking) {
    if (dangerZone) dangerZone->Play("Default");
    dangerZoneBlinking = false;
  }
  if (healthFillRate <= 0 && dangerZoneBlinking) {
    if (dangerZone) dangerZone->SetTrigger("StopBlink");
    dangerZoneBlinking = false;
  }

  // The overlays change only with the stage: the first `stage` of the nine are shown.
  if (PlaneRules().showsVisibleDamage) damagedState = DamageStageFor(healthFillRate, damagedState);
  if (damagedState != lastDamagedState) {
    if (kp::Object* holder = damagedPlaneHolder.Get())
      for (int i = 0; i < kOverlays; ++i)
        if (kp::Object* overlay = holder->Child(i)) overlay->SetActive(i < damagedState);
    lastDamagedState = damagedState;
  }

  if (kobbinHealthBar) kobbinHealthBar->fillAmount = healthFillRate;
  Show(healthText.Get(), "", plane.health);
}

void KobbinPlane::SetArmorBar() {
  const KobbinPlaneState& plane = Run().kobbinPlane;
  armorFillRate = Fill(plane.armor, plane.armorStart);
  if (kobbinArmorBar) kobbinArmorBar->fillAmount = armorFillRate;
  Show(armorText.Get(), "", plane.armor);
}
