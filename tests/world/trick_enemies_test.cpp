// The trick enemies' behaviours on a small range (tests/data/tricks): a homing rocket's turn
// and flight and its self-destruction, the tesla pairs, the air labyrinth's walls, the fireball
// lanes, the steering movers and the enemies' clip events.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Renderer.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/AirLavirint.h"
#include "world/Enemy.h"
#include "world/EnemyDamage.h"
#include "world/FireBallPosition.h"
#include "world/HomingMovers.h"
#include "world/Homming.h"
#include "world/LogoGlow.h"
#include "world/TeslaEnemy.h"

namespace {

// Fixture for the small range. Each test starts on a freshly loaded scene with an in-memory store
// and a reset main run, so health, armour and score left by one test cannot reach the next. The
// helpers take scene paths and frame counts, and time advances when a test calls Frames.
class TrickRange : public ::testing::Test {
 protected:
  void SetUp() override { Load(); }
  void TearDown() override {
    // A captured line that begins with "error" fails the test, even when its own checks passed.
    // Warnings are let through. The lines are read before the engine goes, so what its shutdown
    // logs is not judged here.
    for (const std::string& line : log_.lines) EXPECT_NE(line.rfind("error", 0), 0u) << line;
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  // May be called again inside a test to start over, with another seed if wanted. Every object
  // belongs to the engine, so pointers fetched before a reload must be fetched again after it. The
  // old engine goes before the store and the run are reset, so no old object is alive to see them
  // change.
  void Load(uint64_t seed = 1) {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("tricks"));
    config.seed = seed;
    std::string error;
    engine_ = kptest::LoadGameScene("TrickRange", &error, config);
    // A fatal failure in SetUp makes gtest skip the test body, so the tests can use engine_
    // without checking it.
    ASSERT_NE(engine_, nullptr) << error;
  }
  kp::Object* At(const std::string& path) const { return engine_->FindPath(path); }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  float Dt() const { return static_cast<float>(engine_->Config().frameTime); }
  void MovePlane(kp::Vec3 to) { KobbinPlane::Instance()->transform().SetPosition(to); }
  // The angle (degrees) of an object's downward axis, measured as atan2.
  static float Heading(const kp::Object* o) {
    // An object without rotation gives atan2(-1, 0) = -90 degrees. Turned by +90 about z, its
    // downward axis becomes (1, 0) and the heading 0. Straight down is therefore -90 and right is
    // 0 in the expectations below.
    kp::Vec3 down = o->transform.Rotation() * kp::Vec3{0, -1, 0};
    return std::atan2(down.y, down.x) * kp::kRad2Deg;
  }
  kptest::LogCapture log_;  // the range has no HUD for the plane to find
  // Declared after log_, so it is destroyed first and the capture outlives the engine in every
  // case.
  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(TrickRange, AHomingRocketTurnsAtMostItsRateAFrameAndFliesAlongItsNose) {
  kp::Object* rocket = At("RocketHolder");
  // The plane level with the rocket, to its right: a quarter turn from straight down.
  MovePlane({20, 10, 0});
  kp::Vec3 start = rocket->transform.Position();
  Frames(1);
  EXPECT_NEAR(Heading(rocket), -90 + 3, 0.05) << "3 degrees in the first frame";
  Frames(9);
  // One frame and then nine make ten, and 10 x 3 = 30 degrees. That is well short of the quarter
  // turn, so the rate limit still decides the angle.
  EXPECT_NEAR(Heading(rocket), -90 + 30, 0.05) << "3 degrees a frame";
  // After 50 frames the limit would have allowed 150 degrees, more than the turn needs, so from
  // here on the heading is set by the aim. The aim is worked out again from the rocket's present
  // place, because it has flown on while turning.
  Frames(40);
  kp::Vec3 to = kp::Vec3{20, 10, 0} - rocket->transform.Position();
  EXPECT_NEAR(Heading(rocket), std::atan2(to.y, to.x) * kp::kRad2Deg, 0.5)
      << "it holds on the plane once it faces it";
  EXPECT_GT(rocket->transform.Position().x - start.x, 0.5f) << "toward the plane";
  // A single frame is measured, once the turn is over, so the step is straight and its length can
  // be compared with speed x frame time.
  kp::Vec3 before = rocket->transform.Position();
  Frames(1);
  kp::Vec3 step = rocket->transform.Position() - before;
  EXPECT_NEAR(step.Length(), 3 * Dt(), 1e-4) << "`speed` units a second";
  float nose = Heading(rocket) * kp::kDeg2Rad;
  EXPECT_NEAR(step.x / step.Length(), std::cos(nose), 1e-3) << "along its nose";

  // A plane right on the rocket: no direction, no nonsense.
  MovePlane(rocket->transform.Position());
  Frames(2);
  // With the plane on the rocket the direction has length zero, and dividing by that length would
  // give NaN, which then sticks to the position. A second frame lets a bad first result show.
  kp::Vec3 p = rocket->transform.Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TrickRange, AutoDestructBlowsTheRocketUpUnlessItIsAvoided) {
  // Both cases run the same timetable: armed at 0 s, the avoiding message at 1 s if there is one,
  // then looks at 2.4, 2.6 and 2.8 s. The blast has to fall between the first two looks and the
  // end of steering between the last two.
  struct Case {
    const char* what;
    bool avoid;
    bool blows;
  };
  for (const Case c : {Case{"left alone", false, true}, Case{"avoided after 1 s", true, false}}) {
    SCOPED_TRACE(c.what);
    // The first case leaves its rocket blown up, so each case takes a new scene and fetches the
    // rocket and its components from it.
    Load();
    kp::Object* rocket = At("RocketHolder");
    auto* anim = rocket->Get<kp::Animation>();
    auto* homing = rocket->Get<Homming>();
    rocket->SendMessage("AutoDestruct");
    int second = static_cast<int>(std::lround(1 / Dt()));
    Frames(second);
    if (c.avoid) rocket->SendMessage("AvoidAutoDestruction");
    // Multiplying before dividing keeps the whole-number division from losing time: at 60 frames a
    // second 60 x 14 / 10 is 84 frames, while 14 / 10 first would give 1 and so 60 frames.
    Frames(second * 14 / 10);  // 2.4 s
    EXPECT_FALSE(anim->IsPlaying("Death"));
    Frames(second * 2 / 10);  // 2.6 s
    EXPECT_EQ(anim->IsPlaying("Death"), c.blows);
    EXPECT_TRUE(homing->Enabled()) << "it steers on for 0.2 s";
    Frames(second * 2 / 10);  // 2.8 s
    // Enabled equals `avoid` because the avoided rocket goes on steering and the blown one does
    // not.
    EXPECT_EQ(homing->Enabled(), c.avoid) << "the blown rocket stops steering";
  }
}

TEST_F(TrickRange, ThePlaneThatHitsARocketBlowsItUpAndStopsItsHomingAndItsSelfDestruction) {
  kp::Object* rocket = At("RocketHolder");
  rocket->SendMessage("AutoDestruct");
  // Health and armour are added up so that the loss shows whichever of the two absorbs the hit.
  auto left = [] { return MainRun().kobbinPlane.health + MainRun().kobbinPlane.armor; };
  int health = left();
  MovePlane(rocket->transform.Position());
  Frames(3);
  EXPECT_TRUE(rocket->Get<kp::Animation>()->IsPlaying("Death"));
  EXPECT_FALSE(rocket->Get<Homming>()->Enabled());
  EXPECT_LT(left(), health);
  // The plane is taken far away so that no new contact can start the clip, and the running clip is
  // stopped. If Death plays after this, the self-destruction armed at the start must have caused
  // it.
  MovePlane({0, -60, 0});
  rocket->Get<kp::Animation>()->Stop();
  // Three seconds reach past the 2.4 to 2.6 s in which an armed rocket blows up.
  Frames(static_cast<int>(3 / Dt()));
  EXPECT_FALSE(rocket->Get<kp::Animation>()->IsPlaying("Death")) << "no second blast";
}

TEST_F(TrickRange, ATeslaHeadThatGoesPlaysItsDeathOnceEvenIfTheOtherGoesLater) {
  kp::Object* tesla = At("Tesla");
  auto* anim = tesla->Get<kp::Animation>();
  Frames(5);
  EXPECT_FALSE(anim->IsPlaying());
  // Switching the head's object off stands for its loss. The pair has to notice this by itself in
  // the next frame, since no message is sent to it.
  At("Tesla/EnemyTeslaHeadLeft/AnimationHolder/RocketKamikazeHolder")->SetActive(false);
  Frames(1);
  EXPECT_TRUE(anim->IsPlaying("TeslaDeathLeft"));
  // The first clip must have run out before the second head goes, or IsPlaying could not tell a
  // new clip from the old one.
  Frames(60);
  EXPECT_FALSE(anim->IsPlaying());
  At("Tesla/EnemyTeslaHeadRight/AnimationHolder/RocketKamikazeHolder")->SetActive(false);
  Frames(5);
  EXPECT_FALSE(anim->IsPlaying()) << "neither clip plays again";
  // The flag stays set after the clip has ended, which is what keeps the second loss from starting
  // another.
  EXPECT_TRUE(tesla->Get<TeslaEnemy>()->animPlayed);
}

TEST_F(TrickRange, ATeslaPairKeepsItsPlacesWhileBothLiveAndTheWreckGlidesIntoTheSurvivor) {
  kp::Object* first = At("TeslaPair/Slot/AnimationHolder/EnemiePlane");
  kp::Object* second = At("TeslaPair")->Child(1)->Find("AnimationHolder/EnemiePlane");
  ASSERT_TRUE(first && second);
  auto* firstLine = first->Find("Lightning")->Get<kp::LineRenderer>();
  Frames(3);
  EXPECT_NEAR(first->transform.Position().x, -4, 1e-4) << "both alive: not parked off screen";
  EXPECT_NEAR(second->transform.Position().x, 4, 1e-4);
  ASSERT_EQ(firstLine->PositionCount(), 2);
  // The lightning belongs to the first plane and runs from it to its partner. Its points are world
  // positions, so they can be compared with the planes directly.
  EXPECT_EQ(firstLine->points[0], first->transform.Position());
  EXPECT_EQ(firstLine->points[1], second->transform.Position());

  Enemy* secondEnemy = second->Get<Enemy>();
  // One more than the health left is sure to bring the enemy down, whatever its content gives it.
  // The other tests here use the same sum.
  secondEnemy->TakeDamage(secondEnemy->health + 1);
  float before = second->transform.Position().x;
  Frames(1);
  // The 2 is the mover's `speed`. At 60 frames a second t is 1/30, so a wreck at x = 4 moves to 4
  // + (-4 - 4) / 30, about 3.73, in its first frame.
  float t = 2 * Dt();
  EXPECT_NEAR(second->transform.Position().x, before + (-4 - before) * t, 1e-4)
      << "a blend of `speed` x frame time toward the living plane";
  // Each frame covers a fixed share of the distance left, so the wreck nears the survivor ever
  // more slowly without quite arriving. At 60 frames a second about 0.01 of the 8 units is left
  // after 200 frames, hence the wider tolerance of 0.05.
  Frames(200);
  EXPECT_NEAR(second->transform.Position().x, -4, 0.05);
  EXPECT_NEAR(first->transform.Position().x, -4, 1e-4) << "the survivor is not pulled";

  Enemy* firstEnemy = first->Get<Enemy>();
  firstEnemy->TakeDamage(firstEnemy->health + 1);
  Frames(2);
  EXPECT_FALSE(firstLine->Enabled()) << "both down: the lightning goes out";
  EXPECT_NEAR(first->transform.Position().x, -4, 1e-4) << "and nothing is parked away";
}

TEST_F(TrickRange, TheLabyrinthsWallsAreDrawnAndMadeSolidFromTheirPoints) {
  kp::Object* wall = At("Labyrinth/Wall0");
  auto* edge = wall->Get<kp::EdgeCollider2D>();
  ASSERT_EQ(edge->points.size(), 3u);
  // The collider's points are offsets and the lines' points are world positions: the same first
  // post is (0, 0) here and (81, 2, 0) below.
  EXPECT_EQ(edge->points[0], (kp::Vec2{0, 0}));
  EXPECT_EQ(edge->points[1], (kp::Vec2{3, 0}));
  EXPECT_EQ(edge->points[2], (kp::Vec2{3, 5}));
  EXPECT_TRUE(edge->Enabled());
  // Each post draws the stretch from itself to the next one, so three posts make two lines and the
  // last post has nothing to draw.
  for (int j = 0; j < 2; ++j) {
    auto* line = wall->Child(j)->Get<kp::LineRenderer>();
    ASSERT_EQ(line->PositionCount(), 2) << j;
    EXPECT_EQ(line->points[0], wall->Child(j)->transform.Position());
    EXPECT_EQ(line->points[1], wall->Child(j + 1)->transform.Position());
  }
  EXPECT_EQ(wall->Child(0)->transform.Position(), (kp::Vec3{81, 2, 0})) << "world points";
  EXPECT_EQ(wall->Child(2)->Get<kp::LineRenderer>()->PositionCount(), 0) << "the last: no line";
  EXPECT_FALSE(At("Labyrinth/Wall1")->Get<kp::EdgeCollider2D>()->Enabled())
      << "one point makes no wall";
}

TEST_F(TrickRange, FiveFireballsTakeLanesWhereNoTwoNeighboursShareOne) {
  std::set<float> lanes;
  // The lanes are picked while the scene loads, so a reload with another seed gives a new draw and
  // no frame has to run. Forty seeds give 200 picks, plenty for each of the five lanes to turn up.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    Load(seed);
    kp::Object* wave = At("Fireballs");
    ASSERT_EQ(wave->ChildCount(), 5);
    for (int i = 0; i < 5; ++i) {
      float x = wave->Child(i)->transform.localPosition.x;
      lanes.insert(x);
      // Neighbours are neighbours in child order, not in x. Two fireballs further apart in the
      // order may share a lane.
      if (i > 0) {
        EXPECT_NE(x, wave->Child(i - 1)->transform.localPosition.x) << seed << " " << i;
      }
    }
  }
  EXPECT_EQ(lanes, (std::set<float>{-10, -5, 0, 5, 10})) << "every lane is used";
}

// TurnToward is called as a plain function on numbers, so this test needs no scene.
TEST(SteeringMovers, AMissileTurnsItsVelocityAtMostItsRateTheShortWayRound) {
  struct Case {
    const char* what;
    kp::Vec2 velocity, toTarget;
    float maxDegrees;
    kp::Vec2 expected;
  };
  // A velocity of length 2 turned to 45 degrees has both parts equal to 2 x sqrt(0.5), about 1.41.
  // The turn changes the direction and keeps the speed.
  const float s = std::sqrt(0.5f) * 2;
  const Case cases[] = {
      {"limited", {2, 0}, {0, 5}, 45, {s, s}},
      {"reaches the aim within the limit", {2, 0}, {0, 5}, 120, {0, 2}},
      {"the short way: clockwise", {0, 2}, {1, -0.01f}, 90, {2, 0}},
      {"target on the missile", {2, 0}, {0, 0}, 45, {2, 0}},
      {"standing still", {0, 0}, {3, 3}, 45, {0, 0}},
  };
  // In the clockwise case the velocity points to 90 degrees and the target lies at about -0.6. The
  // short way is 90.6 degrees, cut to 90, which ends at (2, 0). The long way round would send the
  // missile left. With no direction to the target, or no speed, the velocity comes back as it was.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kp::Vec2 v = Missile::TurnToward(c.velocity, c.toTarget, c.maxDegrees);
    EXPECT_NEAR(v.x, c.expected.x, 0.02);
    EXPECT_NEAR(v.y, c.expected.y, 0.02);
  }
}

TEST_F(TrickRange, MoversReachTheirEndsAndStayNumbersOnTheirTarget) {
  // Held as kp::Ptr because both objects are destroyed during the test. Such a pointer then tests
  // false, where a plain one would dangle.
  kp::Ptr<kp::Object> missile = At("Movers/Missile");
  kp::Ptr<kp::Object> op = At("Movers/OP");
  kp::Object* steered = At("Movers/Steered");
  // The looks at about 0.4 s and 0.7 s lie on either side of both ends, 0.5 s and 0.6 s, so a
  // frame lost when the cast drops a fraction does not matter.
  Frames(static_cast<int>(0.4f / Dt()));
  ASSERT_TRUE(missile) << "3 units at 5 a second: 0.6 s";
  kp::Vec2 v = missile->Get<kp::Rigidbody2D>()->velocity;
  EXPECT_NEAR(v.Length(), 5, 1e-3) << "turning keeps its speed";
  EXPECT_GT(v.y, 0.5f) << "turning toward its target above";
  EXPECT_TRUE(op) << "not yet";
  Frames(static_cast<int>(0.3f / Dt()));
  EXPECT_FALSE(missile);
  EXPECT_FALSE(op) << "exploded after 0.5 s";
  kp::Object* boom = engine_->FindPath("Boom (copy)");
  ASSERT_NE(boom, nullptr) << "and left its explosion";
  EXPECT_EQ(boom->transform.Position(), (kp::Vec3{210, 0, 0}));
  kp::Vec3 p = steered->transform.Position();
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y)) << "a mover on its target";
}

TEST_F(TrickRange, TheEnemiesClipEventsRemoveHideAndReleaseTheirParts) {
  kp::Object* events = At("Events");
  kp::Ptr<kp::Object> kamikaze = At("Events/Kamikaze");
  kp::Object* pilot = At("Events/Kamikaze/Pilot");
  // The event is sent to the pilot, whose clip carries it, yet the homing that stops is his
  // parent's.
  pilot->SendMessage("DeactivateKamikaza");
  EXPECT_FALSE(kamikaze->Get<Homming>()->Enabled());

  kp::Object* mine = At("Events/Mine");
  mine->SendMessage("MineExplode");
  EXPECT_TRUE(mine->Get<kp::Animation>()->IsPlaying("Death"));

  // Set by hand first, so that the death event has something to clear.
  KobbinPlane::Instance()->continuousDamage = true;
  At("Events/JetPack")->SendMessage("JetPackDeath");
  EXPECT_FALSE(KobbinPlane::Instance()->continuousDamage);
  EXPECT_FALSE(At("Events/JetPack/Body/Part4")->ActiveSelf()) << "the fifth child hides";
  EXPECT_TRUE(At("Events/JetPack/Body/Part3")->ActiveSelf());

  // The event takes the bullet out of its parent. It has to keep its world position through that,
  // or it would jump as its parent's offset is dropped.
  At("Events/LongBullets")->SendMessage("LongBulletParent");
  kp::Object* bullet = engine_->FindPath("LongBullet");
  ASSERT_NE(bullet, nullptr) << "the bullet flies on as a root";
  EXPECT_EQ(bullet->Parent(), nullptr);
  EXPECT_EQ(bullet->transform.Position(), (kp::Vec3{160, -1, 0})) << "from where it was";

  kp::Object* heli = At("Events/Helicopter");
  heli->SendMessage("HommingParentHelicopter");
  kp::Object* missile = engine_->FindPath("HommingMissile");
  ASSERT_NE(missile, nullptr);
  EXPECT_TRUE(missile->ActiveSelf());
  EXPECT_EQ(missile->Parent(), nullptr);
  // Letting the missile go also puts the helicopter and its first child back to no rotation.
  EXPECT_EQ(heli->transform.localRotation, kp::Quat{});
  EXPECT_EQ(heli->Child(0)->transform.localRotation, kp::Quat{});

  At("Events/Launcher")->SendMessage("HommingParent");
  kp::Object* launched = engine_->FindPath("Rocket");
  ASSERT_NE(launched, nullptr) << "the rack's fourth child flies on as a root";
  EXPECT_TRUE(launched->ActiveSelf());
  EXPECT_EQ(launched->transform.Position(), (kp::Vec3{160, -2, 0}));

  // The rocket's parent goes back to its origin only when one of the first four children of
  // the grandparent shows.
  kp::Object* rocketParent = At("Events/Gyro/RocketParent");
  kp::Object* gyroRocket = rocketParent->Child(0);
  // Sent twice with different surroundings: first with the four children hidden, where the parent
  // stays at (2, 3, 0), then with the fourth shown, where it returns to its origin.
  gyroRocket->SendMessage("HommingRocketHelicopterPosition");
  EXPECT_EQ(rocketParent->transform.localPosition, (kp::Vec3{2, 3, 0})) << "none shows";
  At("Events/Gyro")->Child(3)->SetActive(true);
  gyroRocket->SendMessage("HommingRocketHelicopterPosition");
  EXPECT_EQ(rocketParent->transform.localPosition, (kp::Vec3{}));

  // The destroying events come last because the checks above still need these objects. One frame
  // is run after each before the pointer is expected to be empty.
  pilot->SendMessage("DestroyEnemyKamikaze");
  Frames(1);
  EXPECT_FALSE(kamikaze) << "the parent goes";
  kp::Ptr<kp::Object> gone = mine;
  mine->SendMessage("DestroyEnemy");
  Frames(1);
  EXPECT_FALSE(gone);
  EXPECT_NE(events, nullptr);
}

}  // namespace

namespace {

namespace fs = std::filesystem;

// The game's content with one probe per trick enemy: each member template flying the
// straight wave path (the rocket flies by itself), as a wave's slot would hold it.
class TrickEnemiesOnWoods : public ::testing::Test {
 protected:
  // Works on a scratch copy of the game's content, so the probe templates can be added without
  // touching the real one. They are written before the scene is loaded from that copy.
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    fs::copy(kp::DefaultContentDir(), content_.Dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    for (const char* name : kFlying)
      content_.Write(std::string("templates/Probe/") + name + ".json",
                     std::string(R"({"name": "Slot", "children": [{"template": "Enemies/)") + name +
                         R"(", "with": {"path": "Waves/Straight"}}]})");
    content_.Write("templates/Probe/AirLabyrinth.json",
                   R"({"name": "Slot", "children": [{"template": "Enemies/AirLabyrinth"}]})");
    content_.Write("templates/Probe/HomingRocket.json",
                   R"({"name": "Slot", "children": [{"template": "Enemies/HomingRocket"}]})");
    // Members that wait for their slot's launch, as the waves hold them.
    for (const char* name : kWaiting)
      content_.Write(std::string("templates/Probe/") + name + ".json",
                     std::string(R"({"name": "Slot", "children": [{"template": "Enemies/)") + name +
                         R"(", "with": {"flies": false}}]})");
    content_.Write("templates/Probe/RocketRack.json",
                   R"({"name": "Slot", "children": [{"template": "Enemies/RocketRack"}]})");
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error, kptest::ConfigFor(content_.Dir()), true);
    ASSERT_NE(engine_, nullptr) << error;
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  static constexpr const char* kFlying[] = {"AirMine",       "TeslaPair",  "Fireball",
                                            "JetPackGoblin", "MaceGoblin", "Helicopter",
                                            "TeslaHeads"};
  static constexpr const char* kWaiting[] = {"Kamikaze", "CountdownMine"};
  // A probe waiting for its launch, made above the plane; the launch is the wave's.
  kp::Object* Waiting(const std::string& name, kp::Vec3 at) {
    kp::Object* slot = engine_->Instantiate("Probe/" + name, at, {});
    EXPECT_NE(slot, nullptr) << name;
    return slot;
  }
  void Frames(int n) { kptest::RunFrames(*engine_, n); }
  // Turns seconds into frames at 60 a second and rounds to the nearest: 1.9 becomes 114. The
  // figure is fixed here and not read from the engine's settings.
  static int Seconds(float s) { return static_cast<int>(std::lround(s * 60)); }
  kptest::ScratchContent content_{"tricks"};
  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(TrickEnemiesOnWoods, EveryTemplateIsCopiedAndFliesWithoutALogLine) {
  std::vector<std::string> names(std::begin(kFlying), std::end(kFlying));
  names.push_back("HomingRocket");
  names.push_back("AirLabyrinth");
  names.insert(names.end(), std::begin(kWaiting), std::end(kWaiting));
  names.push_back("RocketRack");
  for (const std::string& name : names) {
    SCOPED_TRACE(name);
    // A capture for each template, so that a line is reported under the name that caused it. Any
    // line at all fails here, a warning too.
    kptest::LogCapture log;
    kp::Object* slot = engine_->Instantiate("Probe/" + name, {0, 12, 0}, {});
    ASSERT_NE(slot, nullptr);
    // The waiting ones are let go as their wave would.
    if (auto* launch = slot->Child(0)->Get<kp::Animation>(); launch && !launch->IsPlaying()) {
      launch->Play();
      kptest::RunFrames(*engine_, 1);
    }
    std::vector<Enemy*> enemies;
    slot->GetAllInChildren(enemies, true);
    bool hazard = name == "HomingRocket" || name == "AirLabyrinth" ||
                  name == "RocketRack";  // no Enemy: not shot down
    EXPECT_EQ(enemies.empty(), hazard);
    // Held as kp::Ptr so that a member which removes itself within the 90 frames fails the check
    // instead of being read after it is gone.
    kp::Ptr<kp::Object> first = slot->Child(0);
    // The drawn part is followed and not the slot, because the movement may take place in the
    // children while the slot stays where it was made.
    kp::Vec3 start = first->GetInChildren<kp::Renderer>()->object().transform.Position();
    kptest::RunFrames(*engine_, 90);
    ASSERT_TRUE(first);
    kp::Vec3 now = first->GetInChildren<kp::Renderer>()->object().transform.Position();
    if (name != "AirLabyrinth") {  // it stands in the sky as the ground does
      EXPECT_LT(now.y, start.y - 1) << "it comes down the view";
    }
    for (const std::string& line : log.lines) ADD_FAILURE() << line;  // no error, no warning
    // The frame after the removal lets it take effect before the next template is made at the same
    // place.
    engine_->Destroy(slot);
    kptest::RunFrames(*engine_, 1);
  }
}

// The parts the plane's contact rules read: a rocket's name and tag, the mine's blast, the mace.
TEST_F(TrickEnemiesOnWoods, TheHazardsCarryTheTagsThePlaneAnswers) {
  kp::Object* rocket = engine_->Instantiate("Probe/HomingRocket", {0, 12, 0}, {});
  kp::Object* r = rocket->Find("AnimationHolder/RocketKamikaze");
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->tag, "LongBullet");
  EXPECT_EQ(r->layer, "EnemyBullet");
  EXPECT_NE(r->Get<EnemyDamage>()->damage, 0) << "a rocket's damage grows with the stage";
  EXPECT_NE(rocket->Find("AnimationHolder")->Get<Homming>(), nullptr);

  kp::Object* mine = engine_->Instantiate("Probe/AirMine", {4, 12, 0}, {});
  kp::Object* blast = mine->Find("AnimationHolder/MineExplosion");
  ASSERT_NE(blast, nullptr);
  EXPECT_EQ(blast->tag, "MineExplosion");
  EXPECT_FALSE(blast->ActiveSelf());
  Enemy* m = mine->Find("AnimationHolder/EnemiePlane")->Get<Enemy>();
  m->TakeDamage(m->health + 1);
  kptest::RunFrames(*engine_, 2);
  EXPECT_TRUE(blast->ActiveSelf()) << "shot down, the mine goes off";

  kp::Object* mace = engine_->Instantiate("Probe/MaceGoblin", {-4, 12, 0}, {});
  kp::Object* head = mace->Find("AnimationHolder/EnemiePlane/MaceHolder/Mace");
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->tag, "Mace");
  kp::Vec3 a = head->transform.Position();
  kptest::RunFrames(*engine_, 20);
  EXPECT_GT(kp::Vec3::Distance(a, head->transform.Position()), 0.5f) << "it swings";

  // The labyrinth's walls: drawn and solid from their posts; a plane that flies in is hurt.
  kp::Object* maze = engine_->Instantiate("Probe/AirLabyrinth", {0, -12, 0}, {});
  kp::Object* walls = maze->Child(0);
  ASSERT_EQ(walls->ChildCount(), 3);
  for (int w = 0; w < 3; ++w) {
    auto* edge = walls->Child(w)->Get<kp::EdgeCollider2D>();
    EXPECT_EQ(edge->points.size(), 3u) << w;
    EXPECT_TRUE(edge->Enabled());
    EXPECT_EQ(walls->Child(w)->Child(0)->Get<kp::LineRenderer>()->PositionCount(), 2);
  }
  auto left = [] { return MainRun().kobbinPlane.health + MainRun().kobbinPlane.armor; };
  int health = left();
  // The wall's middle post is the corner where its two stretches meet, so the plane is sure to
  // touch the wall there.
  KobbinPlane::Instance()->transform().SetPosition(walls->Child(0)->Child(1)->transform.Position());
  kptest::RunFrames(*engine_, 3);
  EXPECT_LT(left(), health) << "flown into a wall";

  // The tesla beam burns (tag "Laser") until a head goes; then it goes out, once.
  kp::Object* heads = engine_->Instantiate("Probe/TeslaHeads", {0, 14, 0}, {})->Child(0);
  kp::Object* beam = heads->Find("Beam");
  EXPECT_EQ(beam->tag, "Laser");
  Enemy* leftHead =
      heads->Find("EnemyTeslaHeadLeft/AnimationHolder/RocketKamikazeHolder")->Get<Enemy>();
  leftHead->TakeDamage(leftHead->health + 1);
  kptest::RunFrames(*engine_, 2);
  EXPECT_TRUE(heads->Get<kp::Animation>()->IsPlaying("TeslaDeathLeft"));
  // The beam goes out in the course of the death clip, not at the moment the head is lost, so the
  // clip is given 40 frames.
  kptest::RunFrames(*engine_, 40);
  EXPECT_FALSE(beam->ActiveSelf()) << "the beam is out";

  kp::Object* pair = engine_->Instantiate("Probe/TeslaPair", {0, 8, 0}, {});
  kptest::RunFrames(*engine_, 2);
  auto* line =
      pair->Find("TeslaPair/Slot/AnimationHolder/EnemiePlane/Lightning")->Get<kp::LineRenderer>();
  ASSERT_EQ(line->PositionCount(), 2);
  EXPECT_NEAR(kp::Vec3::Distance(line->points[0], line->points[1]), 7.2f, 0.01)
      << "the bolt spans the pair";
}

// A kamikaze waits for his launch; let go, he steers at the plane, then holds his line and dashes
// along it until he has flown off and goes; shot down, the whole of him goes where he is.
TEST_F(TrickEnemiesOnWoods, AKamikazeSteersAtThePlaneThenDashesAlongHisLineAndGoes) {
  kp::Object* plane = engine_->FindPath("KobbinPlaneGameplayHOLDER");
  ASSERT_NE(plane, nullptr);
  // High above the plane and 6 units to its side, so that he has to turn to face it and flying
  // straight down would not pass the checks.
  kp::Object* slot = Waiting("Kamikaze", plane->transform.Position() + kp::Vec3{6, 26, 0});
  ASSERT_NE(slot, nullptr);
  kp::Ptr<kp::Object> diver = slot->Find("Launcher/KamikazeHolder");
  ASSERT_TRUE(diver);
  auto* homing = diver->Get<Homming>();
  ASSERT_NE(homing, nullptr);
  Frames(60);
  EXPECT_FALSE(diver->ActiveSelf()) << "he waits for his slot";
  kp::Vec3 start = diver->transform.Position();
  slot->Child(0)->Get<kp::Animation>()->Play();
  Frames(Seconds(1.9f));
  ASSERT_TRUE(diver);
  EXPECT_TRUE(diver->ActiveSelf());
  EXPECT_TRUE(homing->Enabled());
  kp::Vec3 at = diver->transform.Position();
  kp::Vec3 aim = plane->transform.Position() - at;
  kp::Vec3 nose = diver->transform.Rotation() * kp::Vec3{0, -1, 0};
  EXPECT_LT(kp::Vec3::Distance(at, plane->transform.Position()),
            kp::Vec3::Distance(start, plane->transform.Position()) - 10);
  // The nose has length 1, so the dot product divided by the aim's length is the cosine of the
  // angle between them. More than 0.95 means within about 18 degrees.
  EXPECT_GT((nose.x * aim.x + nose.y * aim.y) / std::hypot(aim.x, aim.y), 0.95f)
      << "his nose points at the plane";
  Frames(Seconds(0.5f));
  EXPECT_FALSE(homing->Enabled()) << "he commits to his line";
  // The dash is measured on the child, and the line it should follow is taken from the holder's
  // rotation once steering has ended.
  kp::Object* goblin = diver->Child(0);
  kp::Vec3 from = goblin->transform.Position();
  kp::Vec3 heading = diver->transform.Rotation() * kp::Vec3{0, -1, 0};
  Frames(Seconds(0.25f));
  ASSERT_TRUE(diver);
  kp::Vec3 moved = goblin->transform.Position() - from;
  // More than 2.5 units in a quarter of a second is over 10 units a second.
  EXPECT_GT(moved.Length(), 2.5f) << "a dash";
  // The cross product with a heading of length 1 is the sideways distance from his line, and it is
  // zero for a movement along it.
  EXPECT_NEAR(moved.x * heading.y - moved.y * heading.x, 0, 0.05f) << "along his line";
  Frames(Seconds(2.3f));
  EXPECT_FALSE(diver) << "flown off or burnt out, he goes";

  // Shot down in his turn at the plane: he stops steering and goes with his bomb.
  slot = Waiting("Kamikaze", plane->transform.Position() + kp::Vec3{-6, 26, 0});
  diver = slot->Find("Launcher/KamikazeHolder");
  slot->Child(0)->Get<kp::Animation>()->Play();
  Frames(Seconds(1.0f));
  Enemy* second = diver->GetInChildren<Enemy>();
  ASSERT_NE(second, nullptr);
  int score = MainRun().kobbinPlane.score;
  second->TakeDamage(second->health + 1);
  // The 25 points are paid inside TakeDamage, before another frame runs. He himself is removed
  // later, after his blast.
  EXPECT_EQ(MainRun().kobbinPlane.score, score + 25);
  Frames(2);
  EXPECT_FALSE(diver->Get<Homming>()->Enabled());
  Frames(Seconds(0.6f));
  EXPECT_FALSE(diver);
}

// A countdown mine waits for its launch, drops into the view and shows 3, 2 and 1 a second each;
// at 0 it blows itself up in its blast (paying nothing); shot first, it goes off at once and
// counts no further.
TEST_F(TrickEnemiesOnWoods, ACountdownMineCountsThreeTwoOneThenBlowsUpUnlessShotFirst) {
  kp::Camera* camera = kp::Camera::Main();
  ASSERT_NE(camera, nullptr);
  kp::Vec3 top = camera->transform().Position() + kp::Vec3{0, 18.5f, 0};
  // The camera's own depth is dropped so that the mine lies in the plane of play.
  top.z = 0;
  kp::Object* slot = Waiting("CountdownMine", top);
  ASSERT_NE(slot, nullptr);
  kp::Object* holder = slot->Child(0);
  kp::Ptr<kp::Object> alive = holder;
  kp::Object* body = holder->Find("EnemiePlane");
  kp::Object* blast = holder->Find("MineExplosion");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(blast, nullptr);
  // Joins the digits that are showing, so two at once would read "32" and fail. Adding 5 to the
  // name skips the letters of "Digit" and leaves the number. `body` is captured by reference, so
  // after it is set to the second mine's body the same lambda reads that one.
  auto shown = [&] {
    std::string digits;
    for (const char* d : {"Digit3", "Digit2", "Digit1"})
      if (body->Find(d)->ActiveSelf()) digits += d + 5;
    return digits;
  };
  Frames(60);
  EXPECT_EQ(holder->transform.Position().y, top.y) << "it waits for its slot";
  holder->Get<kp::Animation>()->Play();
  Frames(Seconds(2.2f));
  EXPECT_EQ(shown(), "");
  EXPECT_LT(std::abs(holder->transform.Position().y - camera->transform().Position().y), 4)
      << "it stops in the middle of the view";
  // The waits add up from the launch: looks at 2.7, 3.7 and 4.7 s, a second apart like the digits,
  // so each falls at the same point of its digit's time.
  const std::pair<float, const char*> ticks[] = {{0.5f, "3"}, {1.0f, "2"}, {1.0f, "1"}};
  for (auto [wait, digit] : ticks) {
    Frames(Seconds(wait));
    EXPECT_EQ(shown(), digit);
    EXPECT_FALSE(blast->ActiveSelf());
  }
  Frames(Seconds(0.7f));
  // Read at 5.4 s and compared at 5.5 s, when the blast must be showing, so points paid for the
  // blast in between would be seen.
  int score = MainRun().kobbinPlane.score;
  Frames(Seconds(0.1f));
  ASSERT_TRUE(alive);
  EXPECT_TRUE(blast->ActiveSelf()) << "at 0 it blows up";
  EXPECT_FALSE(body->ActiveSelf());
  EXPECT_EQ(MainRun().kobbinPlane.score, score) << "a mine that blew itself up pays nothing";
  Frames(Seconds(0.6f));
  EXPECT_FALSE(alive);

  slot = Waiting("CountdownMine", top);
  holder = slot->Child(0);
  body = holder->Find("EnemiePlane");
  holder->Get<kp::Animation>()->Play();
  // At 2.9 s the first digit is up and the count has begun, so the shot has a running countdown to
  // break off.
  Frames(Seconds(2.9f));
  EXPECT_EQ(shown(), "3");
  Enemy* mine = body->Get<Enemy>();
  score = MainRun().kobbinPlane.score;
  mine->TakeDamage(mine->health + 1);
  EXPECT_EQ(MainRun().kobbinPlane.score, score + 25);
  Frames(2);
  EXPECT_TRUE(holder->Find("MineExplosion")->ActiveSelf());
  // The drop clip also carries the countdown, so stopping it ends the count.
  EXPECT_FALSE(holder->Get<kp::Animation>()->IsPlaying("CountdownMineDrop"));
}

}  // namespace
