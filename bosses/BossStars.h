#pragma once
// The star showers of a boss fight: a weapon part that falls sets `spawnPosition` to where it
// stood and asks for a shower; the stars ("StarHolder") come one every 0.1 s within 6 units of
// the point, read anew for every star. The four immediate showers drop theirs all at once around
// this object (for clip events). One per gameplay scene.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Singleton.h"

class BossStars : public kp::Component, public kp::SceneSingleton<BossStars> {
  KP_COMPONENT(BossStars)
  int turretMinCoins = 5, turretMaxCoins = 10;
  int laserMinCoins = 10, laserMaxCoins = 15;
  int bossDeathMinCoins = 25, bossDeathMaxCoins = 30;
  int tankMainGunMinCoins = 12, tankMainGunMaxCoins = 17;
  kp::Vec3 spawnPosition{};

  // A shower of [min, max) stars around `spawnPosition`, 0.1 s apart.
  void GenerateCoins(int min, int max);
  kp::Routine GenerateCoinsWithDelay(int min, int max);
  // Showers all at once around this object, for clip events.
  void GenerateCoinsOnTurretDestroyed();
  void GenerateCoinsOnLaserDestroyed();
  void GenerateCoinsOnTankMainGunDestroyed();
  void GenerateCoinsOnBossDestroyed();

 private:
  // [min, max) stars at once within `spread` of this object, each way.
  void AllAtOnce(int min, int max, float spread);
};
