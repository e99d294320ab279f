// The enemy in a scene: what it is made with, what each player weapon does to it, a kill paid
// once with its stars and power-up, a ram, and its gun firing from the shared pool.
#include <gtest/gtest.h>

#include <cmath>

#include "plane/GameManager.h"
#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Random.h"
#include "platform/engine/Value.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Renderer.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/StageProgress.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/world/EnemyRange.h"
#include "world/EnemyBullet.h"
#include "world/EnemyDamage.h"
#include "world/EnemyStats.h"

namespace {

using kptest::EnemyKind;

// Each test sets up the run state, spawns an enemy, runs frames or touches it with a tagged
// object, then reads back health, score, counters and the objects left in the scene. The run state
// from MainRun() is shared by all parts: plane state, current stage and the bullet index of the
// enemies. Levels, stage and stored max stage must be set before Spawn, because an enemy's health
// and damage are settled by the time it returns. Tables of cases call Load() at the start of each
// case, and any object pointer is fetched again after it.
class EnemyInPlay : public kptest::EnemyRange {
 protected:
  // Matches the whole name, so a template instance is found under its "(copy)" name. Objects
  // already marked destroyed are left out, since the walk over the scene can still meet them.
  int Count(const std::string& name) const {
    int n = 0;
    engine_->ForEachObject([&](kp::Object& o) { n += o.name == name && !o.IsDestroyed(); });
    return n;
  }
  static KobbinPlaneState& Plane() { return MainRun().kobbinPlane; }
};

// Enemies and the things that touch them are both placed here, so a contact needs no movement.
constexpr kp::Vec3 kInView{4, 6, 0};

TEST_F(EnemyInPlay, IsMadeWithHealthFromTheLevelsAndTheStageAndItsBulletDamage) {
  struct Case {
    const char* what;
    int level;  // every weapon's level
    int stage;
    // The sign picks how the value is stored: 2 is written through the profile, while -5 puts a
    // bare 5 in the store, which the enemy must read as 1.
    int storedMaxStage;  // 0: no "MaxStage"; below 0: its value without its shadows
    EnemyKind kind;
    int health, damage;
  };
  // Rows can be traced by hand: a goblin plane at stage 2 has 110 + 20 = 130, and the bonus of 50
  // makes it 180. The last row is 2000 + 6 x 250 + 1000 + 80 = 4580 health, and its bullets do 22
  // + 4 x 20 = 102.
  const Case cases[] = {
      {"a fresh player's goblin plane", 0, 1, 0, {0, 0}, 110, 22},
      {"no bonus while the max stage is 1", 0, 2, 1, {0, 0}, 130, 42},
      {"the bonus from max stage 2", 0, 2, 2, {0, 0}, 180, 42},
      {"a hand-edited max stage counts as 1", 0, 2, -5, {0, 0}, 130, 42},
      {"a fresh player's static tank", 0, 1, 0, {3, 0}, 220, 22},
      {"all weapons at 10, advanced tesla, stage 5", 10, 5, 0, {2, 0}, 4580, 102},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    if (c.storedMaxStage > 0) profile::WriteMaxStage(c.storedMaxStage);
    if (c.storedMaxStage < 0) kp::Store::SetInt("MaxStage", -c.storedMaxStage);
    profile::Levels levels{};
    levels.fill(c.level);
    profile::SetPlaneLevels(Plane(), levels);
    MainRun().levelGenerator.currentStage = c.stage;
    Enemy* enemy = Spawn(kInView, c.kind);
    ASSERT_NE(enemy, nullptr);
    EXPECT_EQ(enemy->health, c.health);
    EXPECT_EQ(enemy->damage, c.damage);
    // With nothing stored, or a value that is not believed, the enemy falls back to 1, so the rows
    // with 0 and -5 both expect 1 here.
    EXPECT_EQ(enemy->currentMaxStage, std::max(1, c.storedMaxStage));
  }
}

TEST_F(EnemyInPlay, OnlyAnArmedEnemyKeepsItsGunAndAKamikazeLaughsHalfASecondLater) {
  Enemy* unarmed = Spawn(kInView, {0, 0, false});
  Enemy* armed = Spawn({-4, 6, 0}, {0, 0, true});
  Frames(1);
  EXPECT_EQ(unarmed->object().Find("BulletPool"), nullptr);
  EXPECT_NE(armed->object().Find("BulletPool"), nullptr);
  EXPECT_FALSE(unarmed->IsInvoking("GoblinKamikazaLaugh"));

  // This kamikaze laughs only when its sub-kind bonus counts, which takes a max stage of at least
  // 2. It has to be stored before the spawn that reads it.
  profile::WriteMaxStage(2);
  Enemy* kamikaze = Spawn({0, 10, 0}, {1, 16});
  EXPECT_TRUE(kamikaze->IsInvoking("GoblinKamikazaLaugh"));
  // At 60 frames a second, 31 frames are just over half a second, so the pending call has run and
  // is no longer waiting.
  Frames(31);
  EXPECT_FALSE(kamikaze->IsInvoking("GoblinKamikazaLaugh"));
}

// One table of what touches an enemy: the damage each weapon deals and what becomes of it.
TEST_F(EnemyInPlay, EachWeaponHurtsByItsTag) {
  // The three outcomes are independent: a shot goes out on contact, a beam keeps hurting, and the
  // shield bubble stays but flashes. The "Cloud" row stands for a tag that does no harm at all.
  struct Case {
    const char* weapon;
    int damage;  // per hit
    bool beam;   // hurts every 0.1 s while it touches
    bool goesOut;
    int shieldFlashes;
  };
  const Case cases[] = {
      {"MainShot", 11, false, true, 0},   {"WingShot", 12, false, true, 0},
      {"SideShot", 13, false, true, 0},   {"ShieldBubble", 5000, false, false, 1},
      {"BombBlast", 14, false, false, 0}, {"BladeSaw", 15, false, false, 0},
      {"LaserBeam", 16, true, false, 0},  {"TeslaField", 17, true, false, 0},
      {"Cloud", 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Load();
    KobbinPlaneState& p = Plane();
    // Every weapon gets its own damage number, so reading the wrong weapon's field shows up as a
    // wrong loss of health.
    p.mainGunDamage = 11, p.wingGunDamage = 12, p.sideGunDamage = 13, p.bombDamage = 14;
    p.bladesDamage = 15, p.laserDamage = 16, p.teslaDamage = 17;
    Enemy* enemy = Spawn(kInView);
    // Enough health to outlive the shield's 5000 and all beam ticks; a death would stop the damage
    // and spoil the count.
    enemy->health = 100000;
    Frames(1);
    Touch(c.weapon, kInView, 30);  // half a second
    int taken = 100000 - enemy->health;
    if (c.beam) {
      EXPECT_EQ(taken % c.damage, 0);
      // Half a second at one tick per 0.1 s gives about five ticks. The range of 4 to 7 leaves
      // room for where the first and last tick fall among the frames; for the laser that is 64 to
      // 112 damage.
      EXPECT_GE(taken / c.damage, 4);
      EXPECT_LE(taken / c.damage, 7);
      EXPECT_FALSE(enemy->continuousDamage);
      Frames(30);
      EXPECT_EQ(100000 - enemy->health, taken) << "the beam stops with the contact";
    } else {
      // The contact lasts 30 frames, yet these weapons hurt once: damage comes from the start of a
      // contact, not from its length.
      EXPECT_EQ(taken, c.damage);
    }
    kp::Object* weapon = Named(c.weapon);
    EXPECT_EQ(weapon->ActiveSelf(), !c.goesOut);
    EXPECT_EQ(weapon->Get<TestShieldHit>()->flashes, c.shieldFlashes);
  }
}

TEST_F(EnemyInPlay, AnEnemyFarAboveTheViewTakesNoContacts) {
  Plane().mainGunDamage = 10;
  for (float above : {21.5f, 22.0f, 30.0f}) {
    SCOPED_TRACE(above);
    Load();
    Plane().mainGunDamage = 10;
    Enemy* enemy = Spawn({0, above, 0});
    // Read after the spawn, so the test does not depend on how much health this enemy is given.
    int before = enemy->health;
    Touch("MainShot", {0, above, 0}, 3);
    // The comparison is strict: an enemy exactly at the limit is already out of play. A shot that
    // does not count must also stay active rather than be used up.
    bool counted = above < Enemy::kOutOfPlay;
    EXPECT_EQ(enemy->health, counted ? before - 10 : before);
    EXPECT_EQ(Named("MainShot")->ActiveSelf(), !counted);
  }
}

TEST_F(EnemyInPlay, AHitFlashesHalfItsHealthShowsDamageAndExactlyWhatIsLeftLeavesItStanding) {
  Enemy* enemy = Spawn(kInView);
  Frames(1);
  auto* flash = enemy->object().Find("EnemyHIT")->Get<kp::Renderer>();
  auto* damaged = enemy->object().Find("EnemyDamaged")->Get<kp::Renderer>();
  // With 110 health this takes 54 and leaves 56, just above half. The next single point brings it
  // to 55, exactly half, and the damaged look must come on.
  enemy->TakeDamage(enemy->health / 2 - 1);
  EXPECT_FALSE(damaged->Enabled());
  enemy->TakeDamage(1);
  EXPECT_TRUE(damaged->Enabled()) << "battle damage from half its health";
  // Lets the flash of the earlier hits run out, so the flash checked below can only come from the
  // last hit.
  Frames(8);
  enemy->TakeDamage(enemy->health);
  EXPECT_EQ(enemy->health, 0);
  EXPECT_FALSE(enemy->Dying());
  EXPECT_TRUE(flash->Enabled());
  Frames(8);
  EXPECT_FALSE(flash->Enabled());
  EXPECT_EQ(Plane().score, 0);
}

// A kill pays 25 x the stage once: a second hit, a ram and a beam on the explosion pay nothing.
TEST_F(EnemyInPlay, AKillPaysOnceAndScattersItsStars) {
  MainRun().levelGenerator.currentStage = 3;
  // Keeps the power-up interval out of reach. If this kill reached it, the kill counter would
  // return to 0 and the check for 1 would fail.
  Plane().collectableNumber = 100;
  // A seed whose first draw gives the kill some stars.
  uint64_t seed = 1;
  // A kill may draw no stars at all, which would leave nothing to check, so seeds are tried until
  // one gives some.
  for (;; ++seed) {
    kp::Random::Seed(seed);
    if (world::DrawDeathStars() > 0) break;
  }
  kp::Random::Seed(seed);
  int stars = world::DrawDeathStars();
  Enemy* enemy = Spawn(kInView);
  kp::Ptr<kp::Object> holder = enemy->object().Parent();
  Frames(1);
  // Seeded again right before the fatal hit, because the spawn and the frame in between may have
  // used the generator. The kill then draws the same number of stars as the trial draw above.
  kp::Random::Seed(seed);
  enemy->TakeDamage(enemy->health + 1);
  EXPECT_TRUE(enemy->Dying());
  EXPECT_EQ(enemy->health, 0);
  EXPECT_FALSE(enemy->canShoot);
  EXPECT_EQ(Plane().score, 75);
  EXPECT_EQ(Named("ScoreText")->Get<kp::Text>()->text, "SCORE: 75");
  EXPECT_EQ(Plane().enemiesKilledFromLastCollectable, 1);
  EXPECT_TRUE(holder->Get<kp::Animation>()->IsPlaying("Death"));
  EXPECT_FALSE(enemy->object().Get<kp::Collider2D>()->Enabled());
  EXPECT_EQ(Count("StarHolder (copy)"), stars);
  engine_->ForEachObject([&](kp::Object& o) {
    if (o.name != "StarHolder (copy)") return;
    kp::Vec3 p = o.transform.Position();
    EXPECT_LE(std::fabs(p.x - kInView.x), 2.0f);
    EXPECT_LE(std::fabs(p.y - kInView.y), 2.0f);
    EXPECT_EQ(p.z, -45);
  });

  // The explosion is hit, burned for 0.2 s and rammed. Armor is set to 0 so that any ram damage
  // would show directly in the plane's health.
  enemy->TakeDamage(10);
  Touch("LaserBeam", kInView, 12);
  Plane().armor = 0;
  int health = Plane().health;
  Touch("Plane", kInView, 3);
  EXPECT_EQ(Plane().health, health) << "a ram on an explosion costs nothing";
  EXPECT_EQ(Plane().score, 75);
  EXPECT_EQ(Plane().enemiesKilledFromLastCollectable, 1);
  EXPECT_EQ(Count("StarHolder (copy)"), stars);
  Frames(30);
  EXPECT_FALSE(holder) << "the death clip removes the enemy";
}

TEST_F(EnemyInPlay, AnEnemyWithoutADeathClipLeavesPlayWhenShotDown) {
  std::string error;
  // An array value with no elements empties the clip list of the template, so it must be in place
  // before the spawn.
  kp::Value none;
  none.kind = kp::Value::Kind::Array;
  ASSERT_TRUE(engine_->SetTemplateField("TestEnemy", "", "Animation", "clips", none, &error))
      << error;
  Enemy* enemy = Spawn(kInView);
  kptest::LogCapture log;
  enemy->TakeDamage(100000);
  // With no death clip to end the enemy's life, its object is switched off at once. The pay of 25
  // still arrives and the absent clip is reported in one log line.
  EXPECT_FALSE(enemy->object().ActiveSelf());
  EXPECT_EQ(Plane().score, 25);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no clip \"Death\""), std::string::npos) << log.lines[0];
}

TEST_F(EnemyInPlay, EveryIntervalOfKillsDropsAPowerUpUnlessABossFightIsOn) {
  KobbinPlaneState& p = Plane();
  // A list with one entry makes the draw certain: code 1, health. With an interval of 2, the first
  // kill only raises the counter and the second one drops the power-up and sets the counter back
  // to 0.
  p.collectables = {1};
  p.collectableNumber = 2;
  p.enemiesKilledFromLastCollectable = 0;
  Spawn(kInView)->TakeDamage(100000);
  EXPECT_EQ(Count("PowerUp_Health (copy)"), 0);
  // Dies at another place than the first enemy, so the position check proves that the power-up
  // appears where the last kill happened.
  Enemy* second = Spawn({-4, 2, 0});
  second->TakeDamage(100000);
  ASSERT_EQ(Count("PowerUp_Health (copy)"), 1);
  EXPECT_EQ(p.enemiesKilledFromLastCollectable, 0);
  EXPECT_GE(p.collectableNumber, 8) << "no \"MaxStage\": 8 to 15 kills";
  EXPECT_LE(p.collectableNumber, 15);
  kp::Object* powerUp = Named("PowerUp_Health (copy)");
  EXPECT_EQ(powerUp->transform.Position(), (kp::Vec3{-4, 2, -46}));
  auto* look = powerUp->Child(0)->Get<kp::Animation>();
  EXPECT_TRUE(look->IsPlaying("Arrive"));
  Frames(25);
  EXPECT_TRUE(look->IsPlaying("PowerUpIdle"));

  // In a boss fight the draw still moves on, but nothing drops.
  p.collectables = {1, 2};
  // With two entries and the last position at 0, only position 1 is left to draw. Both fields
  // checked below hold that list position, not the power-up code 2 stored there.
  p.lastGeneratedCollectable = 0;
  engine_->FindComponent<GameManager>()->bossTime = true;
  Spawn(kInView)->CollectableOnDeath();
  EXPECT_EQ(p.lastGeneratedCollectable, 1);
  EXPECT_EQ(p.generatedCollectable, 1);
  EXPECT_EQ(Count("PowerUp_DoubleStars (copy)"), 0);
}

TEST_F(EnemyInPlay, AMissingPowerUpTemplateIsLoggedOnceAndSkipped) {
  kptest::LogCapture log;
  Plane().collectables = {5};  // armor: this range has no template for it
  // Three different enemies ask for the same template, so the memory of having logged it must be
  // shared between them and not kept in each enemy.
  for (int i = 0; i < 3; ++i) Spawn(kInView)->CollectableOnDeath();
  int lines = 0;
  for (const std::string& line : log.lines)
    lines += line.find("Collectables/PowerUp_Armor") != std::string::npos;
  EXPECT_EQ(lines, 1);
}

TEST_F(EnemyInPlay, ARamCostsThePlaneWhatTheEnemyHasLeftAtMost500) {
  struct Case {
    int enemyHealth;
    bool shield;
    int planeLoses;
  };
  // The plane loses the smaller of the enemy's health and 500: 300 stays 300, 1200 becomes 500. An
  // active shield brings the loss to 0 but does not save the enemy.
  for (const Case& c : {Case{300, false, 300}, Case{1200, false, 500}, Case{1200, true, 0}}) {
    SCOPED_TRACE(c.enemyHealth);
    Load();
    Plane().armor = 0;
    Plane().health = 1000;
    KobbinPlane::Instance()->shieldActive = c.shield;
    Enemy* enemy = Spawn({6, -8, 0});
    enemy->health = c.enemyHealth;
    Frames(1);
    Touch("Plane", {6, -8, 0}, 2);
    EXPECT_EQ(Plane().health, 1000 - c.planeLoses);
    EXPECT_TRUE(enemy->Dying()) << "the enemy takes 5000, shield or not";
    EXPECT_EQ(Plane().score, 25);
  }
}

// The gun: once seen, a shot every 1.75 s from the next slot of the shared pool.
TEST_F(EnemyInPlay, AnArmedEnemyFiresFromTheNextSlotOnceSeen) {
  Enemy* enemy = Spawn(kInView, {0, 0, true});
  EXPECT_FALSE(enemy->canShoot);
  Frames(2);
  ASSERT_TRUE(enemy->canShoot) << "seen by the camera";
  auto* first = PoolSlot(0)->Get<EnemyBullet>();
  // 1.75 s is about 105 frames, so the limit of 200 ends the wait if no shot comes. Slot 0 is
  // watched because the index starts there.
  int frames = kptest::FramesUntil(
      *engine_, [&] { return !first->available; }, 200);
  EXPECT_NEAR(frames / 60.0, 1.75, 0.1);
  EXPECT_EQ(MainRun().enemy.bulletIndex, 1);
  // The bullet object is shared by all shooters, so the shot must write its own enemy's damage
  // into the slot.
  EXPECT_EQ(PoolSlot(0)->Get<EnemyDamage>()->damage, enemy->damage);
  EXPECT_NEAR(PoolSlot(0)->transform.Position().x, kInView.x, 1e-4);

  // A slot still in flight is passed over: the index moves on, nothing else is claimed.
  MainRun().enemy.bulletIndex = 0;
  // Slot 0 is still flying from the shot above. This call gives up its shot instead of searching
  // for a free slot, which keeps slots 1 to 3 unclaimed.
  enemy->FireBullet();
  EXPECT_EQ(MainRun().enemy.bulletIndex, 1);
  for (int i = 1; i < 4; ++i) EXPECT_FALSE(PoolSlot(i)->Get<EnemyBullet>()->initialized);
  // The index wraps at the end of the pool.
  MainRun().enemy.bulletIndex = 4;
  enemy->FireBullet();
  EXPECT_EQ(MainRun().enemy.bulletIndex, 1);
}

TEST_F(EnemyInPlay, NoShotBelowTheViewNorFromAnEmptyPool) {
  // Unlike a busy slot, a shooter below the view leaves the index where it was.
  Enemy* low = Spawn({0, -23, 0}, {0, 0, true});
  low->FireBullet();
  EXPECT_EQ(MainRun().enemy.bulletIndex, 0);
  EXPECT_TRUE(PoolSlot(0)->Get<EnemyBullet>()->available);
  EXPECT_FALSE(PoolSlot(0)->Get<EnemyBullet>()->initialized);

  Enemy* enemy = Spawn(kInView, {0, 0, true});
  // First a pool with no slots, then no pool at all: both calls must return without touching the
  // shared index.
  enemy->enemyBulletPool = engine_->CreateObject("EmptyPool");
  enemy->FireBullet();
  EXPECT_EQ(MainRun().enemy.bulletIndex, 0);
  enemy->enemyBulletPool = nullptr;
  enemy->FireBullet();
  EXPECT_EQ(MainRun().enemy.bulletIndex, 0);
}

TEST_F(EnemyInPlay, ADeadEnemyThatComesIntoViewDoesNotFire) {
  Enemy* enemy = Spawn({0, 40, 0}, {0, 0, true});
  Frames(2);
  EXPECT_FALSE(enemy->canShoot);
  enemy->TakeDamage(100000);
  // Moved by its parent, the holder that carries the enemy. Two frames are enough for a living
  // armed enemy to be seen and allowed to shoot, and too few for the death clip to remove this
  // one.
  enemy->object().Parent()->transform.SetPosition(kInView);
  Frames(2);
  EXPECT_FALSE(enemy->canShoot);
}

// Tanks, turrets and ships stand on the ground: the plane and its shield bubble fly over them,
// while the player's shots still hurt them.
TEST_F(EnemyInPlay, ThePlaneAndItsShieldPassOverGroundEnemies) {
  struct Case {
    const char* what;
    EnemyKind kind;
    const char* touch;
    bool hurt;       // the enemy takes the touch's damage
    bool planeHurt;  // the plane pays for a ram
  };
  // Families 3 and 4 are the ground and water enemies. For them the plane and the shield bubble do
  // nothing, while shot and bomb work as usual; the goblin plane rows show that the same touches
  // do hurt in the air.
  const Case cases[] = {
      {"a goblin plane rammed", {0, 0}, "Plane", true, true},
      {"a static tank under the plane", {3, 0}, "Plane", false, false},
      {"a turret under the plane", {3, 1}, "Plane", false, false},
      {"a driving tank under the plane", {4, 0}, "Plane", false, false},
      {"a goblin plane in the shield", {0, 0}, "ShieldBubble", true, false},
      {"a static tank under the shield", {3, 0}, "ShieldBubble", false, false},
      {"a ship under the shield", {4, 1}, "ShieldBubble", false, false},
      {"a static tank shot", {3, 0}, "MainShot", true, false},
      {"a static tank under the bomb", {3, 0}, "BombBlast", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    Plane().mainGunDamage = 11, Plane().bombDamage = 14;
    Plane().armor = 0;
    int planeHealth = Plane().health;
    Enemy* enemy = Spawn(kInView, c.kind);
    Frames(1);
    int health = enemy->health;
    Touch(c.touch, kInView, 3);
    // Loss of health or dying both count as hurt, since the table asks whether a touch works and
    // not how much it takes.
    EXPECT_EQ(enemy->health != health || enemy->Dying(), c.hurt);
    EXPECT_EQ(Plane().health != planeHealth, c.planeHurt);
  }
}

}  // namespace
