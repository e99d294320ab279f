#pragma once
// The game's sound sources: X(field, OperationSuffix, Kind).
// Kinds: Effect plays from the start, EffectOnce only when not already playing, Music by the
// music switch.

#define KP_SOUND_SOURCES(X)                             \
  X(menuMusic, MenuMusic, Music)                        \
  X(gameplayMusic, GameplayMusic, Music)                \
  X(bossMusic, BossMusic, Music)                        \
  X(buttonClick, ButtonClick, Effect)                   \
  X(upgradePlane, UpgradePlane, Effect)                 \
  X(doorClosing, DoorClosing, Effect)                   \
  X(doorOpening, DoorOpening, Effect)                   \
  X(cloudsPassing, CloudsPassing, Effect)               \
  X(fireBullet, FireBullet, Effect)                     \
  X(launchBlades, LaunchBlades, Effect)                 \
  X(launchBomb, LaunchBomb, Effect)                     \
  X(collectStar, CollectStar, Effect)                   \
  X(collectPowerUp, CollectPowerUp, Effect)             \
  X(noMoreWeapons, NoMoreWeapons, Effect)               \
  X(bossPlaneArrival, BossPlaneArrival, Effect)         \
  X(dialogPopupArrival, DialogPopupArrival, Effect)     \
  X(dialogTextTyping, DialogTextTyping, Effect)         \
  X(shipExplode, ShipExplode, Effect)                   \
  X(tankExplode, TankExplode, Effect)                   \
  X(dialogTextTypingBoss, DialogTextTypingBoss, Effect) \
  X(bossPlaneMovement, BossPlaneMovement, Effect)       \
  X(enemyPlaneExplode, EnemyPlaneExplode, Effect)       \
  X(turretExplode, TurretExplode, Effect)               \
  X(launchLaser, LaunchLaser, Effect)                   \
  X(launchTesla, LaunchTesla, Effect)                   \
  X(notEnoughStars, NotEnoughStars, Effect)             \
  X(bossUniqueAttack, BossUniqueAttack, Effect)         \
  X(logoGlow, LogoGlow, Effect)                         \
  X(playerHit, PlayerHit, Effect)                       \
  X(enemyHit, EnemyHit, Effect)                         \
  X(bossTankMovement, BossTankMovement, Effect)         \
  X(meteorMovement, MeteorMovement, Effect)             \
  X(bossShipMovement, BossShipMovement, Effect)         \
  X(enemyFire, EnemyFire, Effect)                       \
  X(bossMainGunFire, BossMainGunFire, Effect)           \
  X(missileLaunch, MissileLaunch, Effect)               \
  X(stageClear, StageClear, Effect)                     \
  X(gameOver, GameOver, Effect)                         \
  X(activateWeapon, ActivateWeapon, Effect)             \
  X(bossTime, BossTime, Effect)                         \
  X(enemyLaser, EnemyLaser, Effect)                     \
  X(planeResurrect, PlaneResurrect, Effect)             \
  X(bossTurretHit, BossTurretHit, Effect)               \
  X(bossTurretExplosion, BossTurretExplosion, Effect)   \
  X(kobbinPlaneExplode, KobbinPlaneExplode, Effect)     \
  X(bossExplosion, BossExplosion, Effect)               \
  X(goblinLaugh, GoblinLaugh, EffectOnce)               \
  X(bombCountdown, BombCountdown, EffectOnce)           \
  X(bombLaunchMissiles, BombLaunchMissiles, EffectOnce) \
  X(bombBroken, BombBroken, EffectOnce)                 \
  X(goblinTesla, GoblinTesla, EffectOnce)               \
  X(goblinMaceSwinging, GoblinMaceSwinging, EffectOnce) \
  X(goblinMaceHit, GoblinMaceHit, EffectOnce)           \
  X(helicopterMoving, HelicopterMoving, EffectOnce)     \
  X(BossUniqueBlades, BossUniqueBlades, EffectOnce)

// Sources with a stop operation: X(field, OperationSuffix, Kind); Music stops by the music switch.
#define KP_SOUND_STOPS(X)                           \
  X(cloudsPassing, CloudsPassing, Effect)           \
  X(bossPlaneMovement, BossPlaneMovement, Effect)   \
  X(bossTankMovement, BossTankMovement, Effect)     \
  X(bossShipMovement, BossShipMovement, Effect)     \
  X(bombBroken, BombBroken, Effect)                 \
  X(goblinTesla, GoblinTesla, Effect)               \
  X(goblinMaceSwinging, GoblinMaceSwinging, Effect) \
  X(helicopterMoving, HelicopterMoving, Effect)     \
  X(menuMusic, MenuMusic, Music)                    \
  X(bossMusic, BossMusic, Music)
