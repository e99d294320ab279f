// The real tanks ("Boss/BossTankHOLDER1..3") in the game's Woods: each level's part list holds
// its part kinds in wave order, bound to the tank; shot down wave by wave, each part shows its own
// wreck (a track pod's turret breaks its pod's guard and bumper, a rear pod's turret its bumper,
// a front laser its housing, the cannon its barrel), a skirt shows its wreck only when its last
// part falls, each wave arms the next and the main gun's fall ends the tank. The cannon turns its
// looks and its beam toward the plane, not only its hit box; a shot's beam shows and burns while
// it is out.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bosses/BossVehicle.h"
#include "bosses/parts/TankParts.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

using bossparts::Showing;

const std::string kA = "AnimationHolder/";

class TankInWoods : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error, kptest::ConfigFor(kp::DefaultContentDir()));
    ASSERT_NE(engine_, nullptr) << error;
    // No waves: the tank alone; the plane takes no hit (a main gun falls only while it flies).
    if (kp::Object* sensor = engine_->FindWithTag("Spawn")) engine_->Destroy(sensor);
    engine_->Frame();
    auto* plane = engine_->FindComponent<KobbinPlane>();
    ASSERT_NE(plane, nullptr);
    plane->invincible = true;
  }
  // The tank of `level` copied in above the plane and made (its parts take their healths).
  BossTank* Make(int level) {
    MainRun().levelGenerator.currentStage = level * 3;
    std::string error;
    kp::Object* o = engine_->Instantiate("Boss/BossTankHOLDER" + std::to_string(level),
                                         {0, 12, -30}, {}, nullptr, &error);
    EXPECT_NE(o, nullptr) << error;
    if (!o) return nullptr;
    boss_ = o;
    kptest::RunFrames(*engine_, 2);
    return o->Get<BossTank>();
  }
  kp::Object* At(const std::string& path) {
    kp::Object* o = boss_->Find(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  static bool Armed(kp::Object* part) {
    auto* box = part->Get<kp::Collider2D>();
    return box && box->Enabled();
  }

  std::unique_ptr<kp::Engine> engine_;
  kp::Object* boss_ = nullptr;
};

// What a falling part shows: objects that must show after it, and before it still hidden.
struct Wreck {
  std::vector<std::string> shown;   // showing once the part fell
  std::vector<std::string> hidden;  // no longer showing
};

struct Part {
  const char* type;
  std::string path;  // the part's object
  Wreck wreck;
};

std::vector<Part> PartsOf(int level) {
  auto bottom = [](std::string s) {
    std::string wheel = kA + "TankWheelDown" + s + "Holder/AnimationHolder/";
    return Part{"BottomTurretTank",
                kA + "TurretLower1Holder" + s + "/AnimationHolder/Gun/Turret",
                {{kA + "TurretLower1Holder" + s + "/AnimationHolder/TurretDamaged",
                  wheel + "MetalThingLower" + s + "DownDamaged/ColorOnMetalThing1",
                  wheel + "ColorWheelBumper" + s + "DownDamaged"},
                 {kA + "TurretLower1Holder" + s + "/AnimationHolder/Gun/TurretGun"}}};
  };
  auto middle = [](std::string s) {
    return Part{"MiddleTurretTank",
                kA + "TurretUpper1Holder" + s + "/AnimationHolder/Gun/Turret",
                {{kA + "TurretUpper1Holder" + s + "/AnimationHolder/TurretDamaged"}, {}}};
  };
  auto laser = [](std::string s) {
    std::string engine = kA + "MainLaser" + s + "/AnimationHolder/LaserHolder/AnimationHolder/";
    return Part{
        "LaserGunTank",
        engine + "LaserGunRoot/LaserGun/Laser",
        {{engine + "Damaged/ColorBossShipEngineDamaged"}, {engine + "LaserGunRoot/LaserGun"}}};
  };
  auto top = [](std::string s, std::string anim) {
    std::string pod = kA + "TankWheelUp" + s + "Holder/" + anim + "/";
    return Part{"TopTurretTank",
                pod + "TurretUpper2Holder" + s + "/AnimationHolder/Gun/Turret",
                {{pod + "TurretUpper2Holder" + s + "/AnimationHolder/TurretDamaged",
                  pod + "ColorWheelBumper" + s + "UpDamaged"},
                 {pod + "ColorWheelBumper" + s + "Up"}}};
  };
  std::string canon = kA + "TankMainCanonHolder/AnimationHolder/TankCanonHolder/";
  Part cannon{"CannonTank",
              canon + "Normal/Cannon",
              {{canon + "Damaged/ColorCanonBodyDamaged"}, {canon + "Normal/ColorCanonBody1"}}};
  std::string gun = kA + "TankBodyHolder/TankMainGun/AnimationHolder/";
  Part mainGun{"TankMainGun", gun, {{gun + "MainGunBodyDamaged"}, {gun + "MainGunBody"}}};
  std::vector<Part> parts = {bottom("Left"), bottom("Right"), cannon, middle("Left")};
  if (level >= 2) parts.push_back(laser("Left"));
  parts.push_back(middle("Right"));
  if (level >= 2) parts.push_back(laser("Right"));
  if (level >= 3) {
    parts.push_back(top("Left", "AnimationHolder2"));
    parts.push_back(top("Right", "AnimationHolder1"));
  }
  parts.push_back(mainGun);
  return parts;
}

class TankLevels : public TankInWoods, public ::testing::WithParamInterface<int> {};

TEST_P(TankLevels, ItsPartsFallWaveByWaveEachShowingItsWreckAndTheMainGunEndsTheTank) {
  const int level = GetParam();
  const std::string shown = "level " + std::to_string(level);
  BossTank* tank = Make(level);
  ASSERT_NE(tank, nullptr);
  const std::vector<Part> expected = PartsOf(level);
  std::vector<kp::Ptr<kp::Object>>& list = tank->CurrentParts();
  const int first = tank->turretsFirstWave, second = tank->turretsSecondWave;
  ASSERT_EQ(list.size(), expected.size()) << shown;
  ASSERT_EQ(static_cast<size_t>(first + second + tank->turretsThirdWave), expected.size());
  std::vector<BossPart*> parts;
  for (size_t i = 0; i < expected.size(); ++i) {
    kp::Object* o = list[i].Get();
    ASSERT_EQ(o, At(expected[i].path)) << shown << ": part " << i;
    BossPart* part = nullptr;
    for (auto& c : o->Components())
      if (c->Type().name == expected[i].type) part = dynamic_cast<BossPart*>(c.get());
    ASSERT_NE(part, nullptr) << shown << ": " << expected[i].path << " is no " << expected[i].type;
    EXPECT_EQ(part->Boss(), tank) << expected[i].path;
    EXPECT_GT(part->health, 100) << expected[i].path << ": its health came from the tank";
    EXPECT_FALSE(Armed(o)) << expected[i].path;
    parts.push_back(part);
  }
  const std::string skirt[2] = {kA + "WingLefttHolder/", kA + "WingRightHolder/"};

  tank->FireAway();
  for (size_t i = 0; i < parts.size(); ++i)
    EXPECT_EQ(Armed(list[i].Get()), static_cast<int>(i) < first) << expected[i].path;
  for (size_t i = 0; i < parts.size(); ++i) {
    const Part& p = expected[i];
    ASSERT_TRUE(Armed(list[i].Get())) << shown << ": " << p.path << " was never armed";
    for (const std::string& s : p.wreck.shown) EXPECT_FALSE(Showing(At(s))) << s;
    parts[i]->TakeDamage(parts[i]->health);
    ASSERT_TRUE(parts[i]->Destroyed()) << p.path;
    for (const std::string& s : p.wreck.shown) EXPECT_TRUE(Showing(At(s))) << shown << ": " << s;
    for (const std::string& s : p.wreck.hidden) EXPECT_FALSE(Showing(At(s))) << shown << ": " << s;
    // A skirt shows its wreck with its last part.
    for (int side = 0; side < 2; ++side) {
      int standing = 0;
      for (size_t j = i + 1; j < parts.size(); ++j)
        standing += (expected[j].type == std::string("MiddleTurretTank") ||
                     expected[j].type == std::string("LaserGunTank")) &&
                    expected[j].path.find(side == 0 ? "Left/" : "Right/") != std::string::npos;
      bool fallen = (side == 0 ? tank->leftWingCount : tank->rightWingCount) == 0;
      EXPECT_EQ(fallen, standing == 0) << shown << " after " << p.path;
      EXPECT_EQ(Showing(At(skirt[side] + "Damaged/ColorWingRightDamaged")), fallen)
          << shown << " after " << p.path;
      EXPECT_NE(
          Showing(At(skirt[side] + (side == 0 ? "Normal/ColorWingLeft" : "Normal/ColorWingRight"))),
          fallen)
          << shown << " after " << p.path;
    }
    kptest::RunFrames(*engine_, 50);  // the next wave comes 0.75 s after its last part fell
  }
  kptest::RunFrames(*engine_, 10);
  EXPECT_TRUE(tank->Destroyed()) << shown << ": the main gun fell, the tank with it";
}

INSTANTIATE_TEST_SUITE_P(Tanks, TankLevels, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& i) {
                           return "Level" + std::to_string(i.param);
                         });

TEST_F(TankInWoods, TheCannonTurnsItsBarrelAndBeamTowardThePlaneWithinItsReach) {
  BossTank* tank = Make(1);
  ASSERT_NE(tank, nullptr);
  auto* flight = engine_->FindComponent<PlaneManager>();
  ASSERT_NE(flight, nullptr);
  const std::string canon = kA + "TankMainCanonHolder/AnimationHolder/TankCanonHolder/";
  kp::Object* beam = At(canon + "Beam");
  // Where the beam goes out: its down axis, in degrees off straight down (to the right positive).
  auto beamAngle = [&] {
    kp::Vec3 down = beam->transform.Rotation() * kp::Vec3{0, -1, 0};
    return std::atan2(down.x, -down.y) * 57.29578f;
  };
  kp::Object* barrel = At(canon + "Normal/ColorCanonBody1/ColorCanonBody2");
  kp::Object* pivot = At(canon);
  for (float side : {-1.0f, 1.0f}) {
    // The plane down and to one side of the cannon: 30 degrees off straight down.
    kp::Vec3 at = pivot->transform.Position();
    flight->transform().SetPosition(
        {at.x + side * 5.77f, at.y - 10, flight->transform().Position().z});
    kptest::RunFrames(*engine_, 60 * 4);
    EXPECT_NEAR(beamAngle(), side * 30, 3) << "the beam points at the plane";
    kp::Vec3 b = barrel->transform.Position();
    EXPECT_GT((b.x - at.x) * side, 0.3f) << "the barrel swings out toward the plane";
    // Far to the side, it stops at its reach.
    flight->transform().SetPosition({at.x + side * 40, at.y - 2, flight->transform().Position().z});
    kptest::RunFrames(*engine_, 60 * 6);
    EXPECT_NEAR(beamAngle(), side * 60, 1);
  }
}

TEST_F(TankInWoods, ALaserGunsAndTheCannonsShotsShowTheirBeamsThatBurnOnlyWhileOut) {
  BossTank* tank = Make(2);
  ASSERT_NE(tank, nullptr);
  const std::string laser = kA + "MainLaserLeft/AnimationHolder/LaserHolder/AnimationHolder/";
  const std::string canon = kA + "TankMainCanonHolder/AnimationHolder/TankCanonHolder/";
  struct Gun {
    LaserPart* part;
    std::string beam;
  };
  const Gun guns[] = {
      {At(laser + "LaserGunRoot/LaserGun/Laser")->Get<LaserGunTank>(), laser + "Beam"},
      {At(canon + "Normal/Cannon")->Get<CannonTank>(), canon + "Beam"}};
  for (const Gun& g : guns) {
    ASSERT_NE(g.part, nullptr) << g.beam;
    kp::Object* beam = At(g.beam);
    kp::Object* burn = At(g.beam + "/BeamDamage");
    EXPECT_FALSE(burn->ActiveInHierarchy()) << g.beam << ": nothing burns before the shot";
    g.part->FireLaser();
    kptest::RunFrames(*engine_, 75);  // the shot charges, then the beam goes out
    EXPECT_TRUE(burn->ActiveInHierarchy()) << g.beam << ": the beam burns";
    EXPECT_NEAR(beam->transform.localScale.y, 1, 1e-3) << g.beam << ": the beam shows whole";
    kptest::RunFrames(*engine_, 60 * 2 + 30);  // it burns 2 s and draws in
    EXPECT_FALSE(burn->ActiveInHierarchy()) << g.beam << ": drawn in, it burns no more";
    EXPECT_NEAR(beam->transform.localScale.y, 0, 1e-3) << g.beam;
  }
}

}  // namespace
