/*
 * Keeps the table of clips with the function that makes each, and turns a clip into finished
 * samples. Rendering calls the maker, refuses empty or non-finite output by throwing with the
 * clip's name, then finishes by kind. Music and loops are only levelled, while effects are also
 * trimmed, faded and evened out in loudness. Loops skip those steps because altered edges would be
 * heard at the join.
 */
#include "catalog.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>

#include "music.h"
#include "sounds.h"

namespace sfx {

namespace {

constexpr double kEffectPeakDb = -3.0;
constexpr double kMusicPeakDb = -6.0;
// Effects whose loudest moment would sit below this (once peaking at kEffectPeakDb) are limited
// by up to kMostLift dB, so that a thin ding does not vanish next to a buzz.
constexpr double kQuietestEffectDb = -12.0;
constexpr double kMostLift = 6.0;

// Each helper fills only the maker that fits its kind and leaves the other null, so the kind must
// be checked before either is called.
Clip effect(std::string_view name, Buffer (*make)()) {
  return {name, ClipKind::Effect, make, nullptr};
}
Clip loop(std::string_view name, Buffer (*make)()) { return {name, ClipKind::Loop, make, nullptr}; }
Clip music(std::string_view name, Stereo (*make)()) {
  return {name, ClipKind::Music, nullptr, make};
}

const std::array kClips = {
    effect("buttonClick", buttonClick),
    effect("upgradePlane", upgradePlane),
    effect("doorClosing", doorClosing),
    effect("doorOpening", doorOpening),
    loop("cloudsPassing", cloudsPassing),
    effect("fireBullet", fireBullet),
    effect("launchBlades", launchBlades),
    effect("launchBomb", launchBomb),
    effect("collectStar", collectStar),
    effect("collectPowerUp", collectPowerUp),
    effect("noMoreWeapons", noMoreWeapons),
    effect("bossPlaneArrival", bossPlaneArrival),
    effect("dialogPopupArrival", dialogPopupArrival),
    effect("dialogTextTyping", dialogTextTyping),
    effect("shipExplode", shipExplode),
    effect("tankExplode", tankExplode),
    effect("dialogTextTypingBoss", dialogTextTypingBoss),
    loop("bossPlaneMovement", bossPlaneMovement),
    effect("enemyPlaneExplode", enemyPlaneExplode),
    effect("turretExplode", turretExplode),
    effect("launchLaser", launchLaser),
    effect("launchTesla", launchTesla),
    effect("notEnoughStars", notEnoughStars),
    effect("bossUniqueAttack", bossUniqueAttack),
    effect("logoGlow", logoGlow),
    effect("playerHit", playerHit),
    effect("enemyHit", enemyHit),
    loop("bossTankMovement", bossTankMovement),
    effect("meteorMovement", meteorMovement),
    loop("bossShipMovement", bossShipMovement),
    effect("enemyFire", enemyFire),
    effect("bossMainGunFire", bossMainGunFire),
    effect("missileLaunch", missileLaunch),
    effect("stageClear", stageClear),
    effect("gameOver", gameOver),
    effect("activateWeapon", activateWeapon),
    effect("bossTime", bossTime),
    effect("enemyLaser", enemyLaser),
    effect("planeResurrect", planeResurrect),
    effect("bossTurretHit", bossTurretHit),
    effect("bossTurretExplosion", bossTurretExplosion),
    effect("kobbinPlaneExplode", kobbinPlaneExplode),
    effect("bossExplosion", bossExplosion),
    effect("goblinLaugh", goblinLaugh),
    effect("bombCountdown", bombCountdown),
    effect("bombLaunchMissiles", bombLaunchMissiles),
    effect("bombBroken", bombBroken),
    effect("goblinTesla", goblinTesla),
    loop("goblinMaceSwinging", goblinMaceSwinging),
    effect("goblinMaceHit", goblinMaceHit),
    loop("helicopterMoving", helicopterMoving),
    effect("BossUniqueBlades", bossUniqueBlades),
    effect("beepSound", beepSound),
    effect("swoosh1", swoosh1),
    effect("swoosh2", swoosh2),
    effect("swoosh3", swoosh3),
    effect("swoosh4", swoosh4),
    effect("clickToAnswer", clickToAnswer),
    music("menuMusic", menuMusic),
    music("gameplayMusic", gameplayMusic),
    music("bossMusic", bossMusic),
    music("comicMusic", comicMusic),
};

void evenOut(Buffer& b) {
  normalizePeak(b, kEffectPeakDb);
  // Measured after levelling to the peak, so that sounds compare fairly. A reading of -15 dB is
  // lifted by 3, one of -20 by the full 6 instead of 8.
  const double lift = std::min(kMostLift, kQuietestEffectDb - momentaryLoudnessDb(b));
  // Sounds already loud enough give a negative lift and stop here too.
  if (lift <= 0.5) return;
  scale(b, static_cast<float>(dbToGain(lift)));
  // The lift can leave the peak 3 dB above full scale; limiting brings the peaks back down while
  // the quieter body stays raised.
  limit(b, static_cast<float>(dbToGain(kEffectPeakDb)), 0.004, 0.06);
}

void check(const Clip& clip, const Buffer& b) {
  const std::string name(clip.name);
  if (b.empty()) throw std::runtime_error(name + ": came out empty");
  for (float s : b) {
    // Must run before levelling: a NaN does not register in the peak search and would pass
    // unnoticed into the result.
    if (!std::isfinite(s)) throw std::runtime_error(name + ": contains a non-finite sample");
  }
}

}  // namespace

std::span<const Clip> allClips() { return kClips; }

std::vector<Buffer> renderClip(const Clip& clip) {
  if (clip.kind == ClipKind::Music) {
    Stereo s = clip.music();
    check(clip, s.left);
    check(clip, s.right);
    // One gain for both channels keeps their balance.
    normalizePeak(s, kMusicPeakDb);
    return {std::move(s.left), std::move(s.right)};
  }
  Buffer b = clip.effect();
  check(clip, b);
  if (clip.kind == ClipKind::Effect) {
    trimSilence(b, -60.0);
    // A silent clip passes the first check, as it does have samples, but trimming empties it, so
    // it is refused here.
    check(clip, b);
    // Trimming can cut in mid-swing; ramps of 44 and 441 samples bring the two ends to zero
    // without a click.
    fadeIn(b, 0.001);
    fadeOut(b, 0.01);
    evenOut(b);  // not loops: the limiter's recovery would leave a seam
  }
  // The only levelling a loop gets; an effect needs it again because the limiter may have left its
  // peak lower.
  normalizePeak(b, kEffectPeakDb);
  return {std::move(b)};
}

}  // namespace sfx
