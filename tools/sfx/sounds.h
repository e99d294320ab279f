// Every sound effect of the game, one function each. Each returns raw mono material; the
// catalog trims and levels it.
#pragma once

#include "audio.h"

namespace sfx {

// Menus and dialogs (sounds_ui.cpp).
Buffer buttonClick();
Buffer beepSound();
Buffer clickToAnswer();
Buffer dialogPopupArrival();
Buffer dialogTextTyping();
Buffer dialogTextTypingBoss();

// Rewards and refusals (sounds_rewards.cpp).
Buffer upgradePlane();
Buffer collectStar();
Buffer collectPowerUp();
Buffer activateWeapon();
Buffer notEnoughStars();
Buffer noMoreWeapons();

// Sparkles (sounds_magic.cpp).
Buffer logoGlow();
Buffer planeResurrect();

// The player's and enemies' guns (sounds_weapons.cpp).
Buffer fireBullet();
Buffer enemyFire();
Buffer launchBlades();
Buffer launchBomb();
Buffer launchLaser();
Buffer enemyLaser();
Buffer launchTesla();
Buffer missileLaunch();

// Things being hit (sounds_hits.cpp).
Buffer playerHit();
Buffer enemyHit();
Buffer bossTurretHit();

// Things blowing up (sounds_explosions.cpp).
Buffer enemyPlaneExplode();
Buffer turretExplode();
Buffer tankExplode();
Buffer shipExplode();
Buffer bossTurretExplosion();
Buffer kobbinPlaneExplode();
Buffer bossExplosion();

// Bosses (sounds_boss.cpp).
Buffer bossPlaneArrival();
Buffer bossTime();
Buffer bossMainGunFire();
Buffer bossUniqueAttack();
Buffer bossUniqueBlades();

// Goblin and his bomb (sounds_goblin.cpp).
Buffer goblinLaugh();
Buffer goblinTesla();
Buffer goblinMaceHit();
Buffer bombCountdown();
Buffer bombLaunchMissiles();
Buffer bombBroken();

// Hangar (sounds_doors.cpp).
Buffer doorOpening();
Buffer doorClosing();

// Whooshes (sounds_swooshes.cpp).
Buffer swoosh1();
Buffer swoosh2();
Buffer swoosh3();
Buffer swoosh4();
Buffer meteorMovement();

// Seamless loops (sounds_loops.cpp).
Buffer cloudsPassing();
Buffer bossPlaneMovement();
Buffer bossTankMovement();
Buffer bossShipMovement();
Buffer helicopterMoving();
Buffer goblinMaceSwinging();

// Short tunes (sounds_jingles.cpp).
Buffer stageClear();
Buffer gameOver();

}  // namespace sfx
