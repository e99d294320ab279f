// The plane's weapons on a small range (tests/data/weapons): the laser's ray, the bomb's and
// the shield's rule for enemy fire, the blades' flight, a star's vanishing and its magnet pull,
// the tesla's particle streams and the scrolling texture.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "plane/Blades.h"
#include "plane/Bomb.h"
#include "plane/DrawCurve.h"
#include "plane/Laser2D.h"
#include "plane/ParticleFollow.h"
#include "plane/ScrollingTexture.h"
#include "plane/StarDestroyer.h"
#include "plane/TeslaArcs.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/TargetPlane.h"

// Stands in for an enemy: adds up the damage it is told to take.
class WeaponsTestEnemy : public kp::Component {
  KP_COMPONENT(WeaponsTestEnemy)
  int taken = 0;
  int hits = 0;
  void TakeDamage(int d) { taken += d, ++hits; }
};
KP_REGISTER(WeaponsTestEnemy) { t.Op("TakeDamage", &WeaponsTestEnemy::TakeDamage); }

// Stands in for a pooled enemy shot: counts the times it is sent back to its pool.
class WeaponsTestBullet : public kp::Component {
  KP_COMPONENT(WeaponsTestBullet)
  int resets = 0;
  void ResetBullet() { ++resets; }
};
KP_REGISTER(WeaponsTestBullet) { t.Op("ResetBullet", &WeaponsTestBullet::ResetBullet); }

namespace {

class WeaponsRange : public ::testing::Test {
 protected:
  void SetUp() override {
    engine_.reset();
    ResetRun(Family::Main);
    kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("weapons"));
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow("WeaponsRange", &error)) << error;
    engine_->Frame();
  }
  void TearDown() override {
    engine_.reset();
    ResetRun(Family::Main);
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60))); }
  kp::Object* Named(const std::string& path) {
    kp::Object* o = engine_->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  void Place(const std::string& path, kp::Vec3 at) { Named(path)->transform.SetPosition(at); }

  std::unique_ptr<kp::Engine> engine_;
};

// The ray from the beam's foot finds the nearest enemy body above it: that one takes 100 a
// frame. Enemy fire in between does not shield it; a body that is no enemy does; what is off
// the beam's column or beyond its reach takes nothing.
TEST_F(WeaponsRange, TheLaserRayHurtsTheNearestEnemyAboveIt) {
  struct Case {
    const char* what;
    float nearY, farY, meteorY, shotY;  // heights on the beam's column (x = 0); NaN: off it
    int near, far, meteor;              // damage after 10 frames
  };
  const float off = NAN;
  const Case cases[] = {
      {"the nearest of two", 0, 10, off, off, 1000, 0, 0},
      {"enemy fire in front does not count", 5, off, off, 0, 1000, 0, 0},
      {"a meteor in front shields it", 5, off, 0, off, 0, 0, 0},
      {"below the beam's foot", -12, 10, off, off, 0, 1000, 0},
      {"beyond the beam's reach", 31, off, off, off, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    auto put = [&](const char* name, float y) {
      kp::Object* o = Named(std::string("Column/") + name);
      if (!std::isnan(y)) o->transform.SetPosition({0, y, 0});
    };
    put("EnemyNear", c.nearY);
    put("EnemyFar", c.farY);
    put("Meteor", c.meteorY);
    put("EnemyShot", c.shotY);
    Frames(10);
    EXPECT_EQ(Named("Column/EnemyNear")->Get<WeaponsTestEnemy>()->taken, c.near);
    EXPECT_EQ(Named("Column/EnemyFar")->Get<WeaponsTestEnemy>()->taken, c.far);
    EXPECT_EQ(Named("Column/Meteor")->Get<WeaponsTestEnemy>()->taken, c.meteor);
  }
  // The beam is drawn as a line of the set widths, 40 units up.
  auto* line = Named("Laser")->Get<kp::LineRenderer>();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_FLOAT_EQ(line->startWidth, 1.5f);
  EXPECT_FLOAT_EQ(line->points[1].y, 40);
  EXPECT_FLOAT_EQ(line->points[1].z, -1);
}

// Enemy fire that touches the blast or the shield: a shot goes back to its pool, a mine's blast
// is switched off, a mace for one second; an enemy body is left to itself. Only the shield
// flashes.
TEST_F(WeaponsRange, BlastAndShieldClearEnemyFire) {
  struct Case {
    const char* hazard;
    const char* weapon;
    int resets;
    bool offAtOnce, backAfterASecond, flash;
  };
  const Case cases[] = {
      {"Bullet", "Blast", 1, false, false, false},     {"Bullet", "Shield", 1, false, false, true},
      {"Mace", "Blast", 0, true, true, false},         {"Mace", "Shield", 0, true, true, true},
      {"Mine", "Blast", 0, true, false, false},        {"Mine", "Shield", 0, true, false, true},
      {"EnemyBody", "Shield", 0, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.hazard) + " on the " + c.weapon);
    SetUp();
    kp::Object* hazard = Named(std::string("Fire/") + c.hazard);
    kp::Object* weapon = Named(c.weapon);
    auto* shape = hazard->Get<kp::Collider2D>();
    kp::Renderer* flash =
        weapon->ChildCount() > 0 ? weapon->Child(0)->Get<kp::Renderer>() : nullptr;
    kp::Vec3 home = hazard->transform.Position();
    hazard->transform.SetPosition(weapon->transform.Position());
    Frames(2);
    hazard->transform.SetPosition(home);
    EXPECT_EQ(hazard->Get<WeaponsTestBullet>()->resets, c.resets);
    EXPECT_EQ(shape->Enabled(), !c.offAtOnce);
    if (flash) {
      EXPECT_EQ(flash->Enabled(), c.flash);
    }
    Seconds(0.8f);
    EXPECT_EQ(shape->Enabled(), !c.offAtOnce);
    if (flash) {
      EXPECT_FALSE(flash->Enabled()) << "the flash lasts a tenth of a second";
    }
    Seconds(0.3f);
    EXPECT_EQ(shape->Enabled(), !c.offAtOnce || c.backAfterASecond);
  }
}

// The blast is gone after 1.25 s, sooner than a mace's rest may end: the mace comes back all
// the same, and a shield switched off mid-flash comes back without it.
TEST_F(WeaponsRange, AMaceComesBackAfterTheBlastIsGone) {
  kp::Object* mace = Named("Fire/Mace");
  auto* shape = mace->Get<kp::Collider2D>();
  mace->transform.SetPosition(Named("Blast")->transform.Position());
  Frames(2);
  mace->transform.SetPosition({-100, 10, 0});
  Named("Blast")->SetActive(false);
  ASSERT_FALSE(shape->Enabled());
  Seconds(1.1f);
  EXPECT_TRUE(shape->Enabled());

  kp::Object* bullet = Named("Fire/Bullet");
  bullet->transform.SetPosition(Named("Shield")->transform.Position());
  Frames(2);
  auto* flash = Named("Shield/ShieldHIT")->Get<kp::Renderer>();
  ASSERT_TRUE(flash->Enabled());
  Named("Shield")->SetActive(false);
  Named("Shield")->SetActive(true);
  EXPECT_FALSE(flash->Enabled());
}

// Out over a second toward left, up, right and down at the set distance, spinning at the set
// speed for the blades' time, then back to the middle over a second.
TEST_F(WeaponsRange, BladesExtendSpinAndRetract) {
  kp::Object* root = Named("Blades");
  auto* blades = root->Get<Blades>();
  const kp::Vec3 out[4] = {{-3, 0, 0}, {0, 3, 0}, {3, 0, 0}, {0, -3, 0}};
  auto distanceOut = [&](int i) {
    return kp::Vec3::Distance(root->Child(i)->transform.localPosition, out[i]);
  };
  EXPECT_EQ(blades->NumberOfChildren, 4);
  blades->Activate();
  // Each frame covers the part t / duration of what is left: a tenth of a second in, about a
  // quarter of the way.
  Seconds(0.1f);
  for (int i = 0; i < 4; ++i) {
    EXPECT_GT(distanceOut(i), 1.8f) << i;
    EXPECT_LT(distanceOut(i), 2.6f) << i;
  }
  EXPECT_FALSE(blades->rotationActive);
  Seconds(0.85f);
  EXPECT_FALSE(blades->rotationActive);
  Seconds(0.1f);
  EXPECT_TRUE(blades->rotationActive);
  for (int i = 0; i < 4; ++i) EXPECT_LT(distanceOut(i), 0.05f) << i;
  // A quarter turn a second: after one second blade 0 (left) stands below the middle.
  float z0 = root->transform.EulerAngles().z;
  Seconds(1);
  float turned = std::remainder(root->transform.EulerAngles().z - z0, 360.0f);
  EXPECT_NEAR(turned, 90, 2);
  kp::Vec3 left = root->Child(0)->transform.Position();
  EXPECT_NEAR(left.x, 0, 0.2f);
  EXPECT_NEAR(left.y, -3, 0.2f);
  Seconds(6.1f);  // seven seconds of spin in all
  EXPECT_FALSE(blades->rotationActive);
  Seconds(1.05f);
  for (int i = 0; i < 4; ++i)
    EXPECT_LT(root->Child(i)->transform.localPosition.Length(), 0.05f) << i;
  // Asked again, they come out again.
  blades->Activate();
  Seconds(1.05f);
  EXPECT_TRUE(blades->rotationActive);
  for (int i = 0; i < 4; ++i) EXPECT_LT(distanceOut(i), 0.05f) << i;
}

// A star that leaves the view more than 12 units below the camera is removed; one that leaves
// it ahead, or to the side near the camera's height, stays.
TEST_F(WeaponsRange, StarsLeftBehindVanishOthersStay) {
  struct Case {
    kp::Vec3 to;
    bool removed;
  };
  const Case cases[] = {
      {{0, -20, 0}, true},    // out of the bottom
      {{0, 20, 0}, false},    // out of the top
      {{30, -13, 0}, true},   // out of the side, 13 below
      {{30, -11, 0}, false},  // out of the side, 11 below
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.to.y);
    SetUp();
    Frames(2);
    ASSERT_TRUE(Named("Star/Mover/Trigger")->Get<kp::Renderer>()->isVisible);
    Place("Star", c.to);
    Frames(2);
    engine_->Frame();
    EXPECT_EQ(engine_->Find("Star") == nullptr, c.removed);
  }
}

// The magnet's touch pulls the mover toward the magnet at 25 units a second, in x and y only,
// once however often it touches; when the plane clears `dragging` the pull stops.
TEST_F(WeaponsRange, TheMagnetPullsAStarAt25UnitsASecond) {
  kp::Object* mover = Named("Star/Mover");
  auto* star = Named("Star/Mover/Trigger")->Get<StarDestroyer>();
  mover->transform.localPosition = {0, 0, 5};
  Place("Magnet", {3, 8, 0});  // 8.5 units off: in reach of nothing
  Frames(3);
  EXPECT_FALSE(star->dragging);
  EXPECT_EQ(mover->transform.Position().y, 0);
  Place("Magnet", {1.8f, 2.4f, 0});  // 3 units off: touching
  ASSERT_GT(kptest::FramesUntil(
                *engine_, [&] { return star->dragging; }, 3),
            0);
  kp::Vec3 start = mover->transform.Position();
  Frames(3);
  kp::Vec3 now = mover->transform.Position();
  EXPECT_NEAR(std::hypot(now.x - start.x, now.y - start.y), 3 * 25.0f / 60, 0.01f);
  EXPECT_NEAR(now.y / now.x, 2.4f / 1.8f, 1e-3f) << "straight at the magnet";
  EXPECT_FLOAT_EQ(now.z, 5);
  // The field is left and touched again: still one pull, not two.
  Place("Magnet", {40, 0, 0});
  Frames(3);
  kp::Vec3 m = mover->transform.Position();
  Place("Magnet", {m.x + 2, m.y, 0});
  Frames(3);
  kp::Vec3 a = mover->transform.Position();
  Frames(1);
  EXPECT_NEAR(kp::Vec3::Distance(a, mover->transform.Position()), 25.0f / 60, 0.01f);
  Frames(30);
  EXPECT_NEAR(mover->transform.Position().x, m.x + 2, 1e-3f) << "arrives and stays";
  EXPECT_NEAR(mover->transform.Position().y, m.y, 1e-3f);
  // Collected: the plane clears `dragging` and the pull stops.
  star->dragging = false;
  Place("Magnet", {m.x + 4, m.y, 0});
  Frames(5);
  EXPECT_NEAR(mover->transform.Position().x, m.x + 2, 1e-3f);
}

// A node ending in 1 streams to its sibling ending in 2: the system's lifetime is the planar
// distance over the speed, and live particles head for the finish. Two nodes on one spot keep
// the system's own lifetime and their particles move nowhere strange.
TEST_F(WeaponsRange, TeslaStreamsRunToTheNextNode) {
  auto* stream = Named("Tesla/Arc1")->Get<ParticleFollow>();
  ASSERT_TRUE(stream->FinishObject);
  EXPECT_EQ(stream->FinishObject->name, "Arc2");
  auto* system = Named("Tesla/Arc1")->Get<kp::ParticleSystem>();
  EXPECT_FLOAT_EQ(system->startLifetime, 0.5f);  // 5 units at 10 a second
  Frames(20);
  ASSERT_GT(system->ParticleCount(), 3);
  const kp::Vec3 finish{3, 4, 0};
  int steered = 0;
  for (const kp::Particle& p : system->Live()) {
    if (p.remainingLifetime >= p.startLifetime) continue;
    kp::Vec3 want = (finish - p.position) / p.startLifetime;
    // The particle moved one frame since it was steered.
    EXPECT_NEAR(p.velocity.x, want.x, 0.2f);
    EXPECT_NEAR(p.velocity.y, want.y, 0.2f);
    ++steered;
  }
  EXPECT_GT(steered, 0);

  auto* still = Named("Tesla/Spot1")->Get<kp::ParticleSystem>();
  EXPECT_FLOAT_EQ(still->startLifetime, 2);
  for (const kp::Particle& p : still->Live()) {
    EXPECT_TRUE(std::isfinite(p.position.x) && std::isfinite(p.velocity.x));
    EXPECT_LT(p.position.Length(), 12);
  }
  EXPECT_EQ(ParticleFollow::NextName("Arc9"), "Arc10");
  EXPECT_EQ(ParticleFollow::NextName("Arc"), "");
  EXPECT_FLOAT_EQ(ParticleStream::Lifetime(5, 0, 1.5f), 1.5f);
}

// Every enemy body that enters the field gets a bolt, as long as bolts are free; a bolt runs
// from the middle to its enemy and its spark stream's target rides on it. An enemy that leaves,
// or is gone, frees its bolt; a body that is no enemy gets none; a field hidden and shown again
// reaches anew for the enemies in it.
TEST_F(WeaponsRange, TeslaBoltsLeapToTheEnemiesInReach) {
  kp::Object* field = Named("TeslaField");
  auto* arcs = field->Get<TeslaArcs>();
  const kp::Vec3 middle = field->transform.Position();
  auto bolt = [&](int i) {
    return Named("TeslaField/Arc" + std::to_string(i))->Get<kp::LineRenderer>();
  };
  auto sparks = [&](int i) {
    return Named("TeslaField/Arc" + std::to_string(i) + "/Sparks")->Get<kp::ParticleSystem>();
  };
  EXPECT_FALSE(bolt(0)->Enabled());
  Place("Prey/Rock", middle + kp::Vec3{-2, 0, 0});
  Place("Prey/Prey0", middle + kp::Vec3{2, 1, 0});
  Frames(3);
  ASSERT_EQ(arcs->ArcCount(), 1);
  EXPECT_EQ(arcs->ArcTarget(0), Named("Prey/Prey0"));
  EXPECT_TRUE(bolt(0)->Enabled());
  EXPECT_TRUE(sparks(0)->IsPlaying());
  EXPECT_EQ(bolt(0)->points[0], middle);
  EXPECT_NEAR(bolt(0)->points[2].x, middle.x + 2, 1e-4f);
  EXPECT_NEAR(bolt(0)->points[2].y, middle.y + 1, 1e-4f);
  EXPECT_EQ(Named("TeslaField/Arc0/Target")->transform.Position(), bolt(0)->points[2]);
  EXPECT_EQ(Named("TeslaField/Arc0/Sparks")->Get<ParticleFollowPublicTarget>()->FinishObject.Get(),
            Named("TeslaField/Arc0/Target"));
  // Two bolts in this field: a third enemy waits.
  Place("Prey/Prey1", middle + kp::Vec3{0, -2, 0});
  Place("Prey/Prey2", middle + kp::Vec3{-1, 2, 0});
  Frames(3);
  EXPECT_EQ(arcs->ArcCount(), 2);
  // The first leaves, the second is gone.
  Place("Prey/Prey0", middle + kp::Vec3{20, 0, 0});
  Named("Prey/Prey1")->SetActive(false);
  Frames(3);
  EXPECT_EQ(arcs->ArcCount(), 0);
  EXPECT_FALSE(bolt(0)->Enabled());
  EXPECT_FALSE(sparks(1)->IsPlaying());
  // Hidden with the weapon and shown again, it finds the one still in reach.
  field->SetActive(false);
  Frames(2);
  field->SetActive(true);
  Frames(3);
  ASSERT_EQ(arcs->ArcCount(), 1);
  EXPECT_EQ(arcs->ArcTarget(0), Named("Prey/Prey2"));
}

// The curve runs from `start` through the pull of `middle` to `end`; 1.2 s after the call the
// rocket flies it point by point, nose toward the end.
TEST_F(WeaponsRange, TheRocketFliesItsCurve) {
  auto* curve = Named("Curve")->Get<DrawCurve>();
  auto* line = Named("Curve")->Get<kp::LineRenderer>();
  ASSERT_NE(line, nullptr) << "a line is added when there is none";
  ASSERT_EQ(line->PositionCount(), 20);
  EXPECT_EQ(line->points[0], (kp::Vec3{0, 40, 0}));
  EXPECT_NEAR(kp::Vec3::Distance(line->points[19], {8, 40, 0}), 0, 1e-4f);
  for (const kp::Vec3& p : line->points) {
    EXPECT_GE(p.y, 40 - 1e-4f);
    EXPECT_LE(p.y, 42 + 1e-4f);  // half the middle's pull at the top
  }
  EXPECT_NEAR(DrawCurve::Bezier({0, 40, 0}, {4, 44, 0}, {8, 40, 0}, 0.5).y, 42, 1e-5f);
  kp::Object* rocket = Named("Curve/Rocket");
  Seconds(1.1f);
  EXPECT_FALSE(curve->pozvana);
  EXPECT_EQ(rocket->transform.Position(), (kp::Vec3{0, 40, 0}));
  Seconds(0.2f);
  EXPECT_TRUE(curve->pozvana);
  Seconds(0.3f);
  kp::Vec3 at = rocket->transform.Position();
  bool onCurve = false;
  for (const kp::Vec3& p : line->points) onCurve = onCurve || kp::Vec3::Distance(p, at) < 1e-4f;
  EXPECT_TRUE(onCurve);
  EXPECT_GT(at.x, 0.5f);
  kp::Vec3 toEnd = (kp::Vec3{8, 40, 0} - at).Normalized();
  EXPECT_NEAR(kp::Vec3::Dot(rocket->transform.Up(), toEnd), 1, 1e-3f);
  Seconds(1);
  EXPECT_NEAR(kp::Vec3::Distance(rocket->transform.Position(), {8, 40, 0}), 0, 1e-4f);
  EXPECT_TRUE(std::isfinite(rocket->transform.Up().x))
      << "the last point leaves the nose as it was";
}

// A turret's barrel (its -y side) turned to the plane: straight below needs no turn.
TEST(TargetPlaneAim, TurnsTheBarrelTowardThePlane) {
  struct Case {
    kp::Vec3 plane;
    float degrees;
  };
  const Case cases[] = {{{0, -5}, 0}, {{5, 0}, 90}, {{0, 5}, 180}, {{-5, 0}, -90}, {{0, 0}, 90}};
  for (const Case& c : cases) {
    kp::Quat aim = TargetPlane::Aim(c.plane.x, c.plane.y);
    EXPECT_NEAR(kp::Quat::Angle(aim, kp::Quat::AngleAxis(c.degrees, {0, 0, 1})), 0, 1e-2f)
        << c.plane.x << "," << c.plane.y;
    kp::Vec3 barrel = aim * kp::Vec3{0, -1, 0};
    if (c.plane.Length() > 0) {
      EXPECT_NEAR(kp::Vec3::Dot(barrel, c.plane.Normalized()), 1, 1e-4f);
    }
  }
}

// The offset moves one texture cycle per `speed` seconds and starts again from (0, 0) the frame
// after either part reaches 1; the other part starts again with it.
TEST(OffsetTextureStep, WrapsAsSoonAsEitherPartReachesOne) {
  struct Case {
    kp::Vec2 from;
    float dt, speedX, speedY;
    kp::Vec2 to;
  };
  const Case cases[] = {
      {{0, 0}, 0.5f, 0, 25, {0, 0.02f}},         // y only by default
      {{0, 0.99f}, 0.5f, 0, 25, {0, 1.01f}},     // may pass 1 for a frame
      {{0, 1.0f}, 0.5f, 0, 25, {0, 0.02f}},      // then starts again
      {{1.0f, 0.5f}, 0.1f, 1, 0, {0.1f, 0}},     // x reaching 1 resets y too
      {{0.3f, 0.4f}, 0.1f, 0, 0, {0.3f, 0.4f}},  // no speed holds
      {{0.2f, 0.95f}, 0.1f, 2, 25, {0.25f, 0.954f}},
  };
  for (const Case& c : cases) {
    kp::Vec2 got = OffsetTexture::Step(c.from, c.dt, c.speedX, c.speedY);
    EXPECT_NEAR(got.x, c.to.x, 1e-5f) << c.from.x << "," << c.from.y;
    EXPECT_NEAR(got.y, c.to.y, 1e-5f) << c.from.x << "," << c.from.y;
  }
}

}  // namespace
