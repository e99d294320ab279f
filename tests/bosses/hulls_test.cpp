// The nine boss hulls ("Boss/Hulls/{Plane,Ship,Tank}{1..3}") and Wizmaz's bomber of the tutorial
// ("Boss/Hulls/PlaneUltimate"), each copied into a stage-like fixture scene: every sprite the
// vehicle tints is where it looks for it, every weapon part of the level has its holder with one
// hit box (switched off until its wave is armed), hit flashes are off, blasts and beams hidden,
// nothing but looks is on them, their clips play without a complaint, and a level-3 hull is drawn
// darker and bigger than a level-1. Wizmaz's bomber carries the level-3 bomber's parts and, under
// its animation holder, its secret weapon with the weapon's blast hidden.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

namespace fs = std::filesystem;

// The prefix must end in a slash, as "Hatch/" is joined straight onto it: "X/AnimationHolder/"
// gives "X/AnimationHolder/Hatch/ColorBossShipSmallPart1" up to "...Part8". Ship and tank turrets
// share these sprite names, so a change here moves both vehicles' lists.
std::vector<std::string> Hatch(const std::string& prefix) {
  std::vector<std::string> out;
  for (int n = 1; n <= 8; ++n)
    out.push_back(prefix + "Hatch/ColorBossShipSmallPart" + std::to_string(n));
  return out;
}

// Copies the paths in and keeps their order, which matters for Hull::parts. The two arguments must
// be different vectors, since inserting a vector's own range into itself is undefined.
void Append(std::vector<std::string>& to, const std::vector<std::string>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// The sprites each vehicle tints, below the boss, as it names them.
std::vector<std::string> PlaneTints() {
  std::vector<std::string> p = {"AnimationHolder/PlaneBodyHolder/PlaneBody",
                                "AnimationHolder/PlaneBodyHolder/PlaneBodyDamaged"};
  // The loop variable is spelled std::string because the braces hold plain literals; with auto it
  // would be a const char* and the joins below would not compile.
  for (std::string side : {"Left", "Right"}) {
    std::string wing = "AnimationHolder/PlaneWing" + side + "Holder/";
    Append(p, {wing + "PlaneWing", wing + "PlaneWingDamaged"});
    for (std::string size : {"Big", "Small"}) {
      // The side appears twice in an engine's path, once in the wing holder and once at the end of
      // the gun's name: ".../PlaneWingLeftHolder/PlaneEngineLaserGunBigLeft/AnimationHolder/".
      std::string engine = wing + "PlaneEngineLaserGun" + size + side + "/AnimationHolder/";
      Append(p, {engine + "Normal/PlaneEngine", engine + "Damaged/PlaneEngineDamaged"});
    }
  }
  // With the two small wings the list comes to 18 paths: 2 for the body, 6 for each big wing and 2
  // for each small one.
  for (std::string side : {"Left", "Right"}) {
    std::string small = "AnimationHolder/PlaneWingSmall" + side + "Holder/";
    Append(p, {small + "Normal/PlaneWingSmall", small + "Damaged/PlaneWingDamaged"});
  }
  return p;
}

// Gives 36 paths: 7 whole and 1 damaged body part, 16 hatch pieces, 6 engine sprites and 6 wing
// sprites.
std::vector<std::string> ShipTints() {
  std::string body = "AnimationHolder/ShipBodyHolder/";
  std::vector<std::string> p;
  for (std::string n : {"1", "4", "44", "5", "6", "7", "8"})
    p.push_back(body + "BossShipBodyHolder/Normal/ColorBossShipPart" + n);
  p.push_back(body + "BossShipBodyHolder/Damaged/ColorBossShipPart1Damaged");
  Append(p, Hatch(body + "TurretUpperHolderRight/AnimationHolder/"));
  Append(p, Hatch(body + "TurretUpperHolderLeft/AnimationHolder/"));
  // The main laser sits one LaserHolder deeper than the side lasers, so each entry spells out its
  // whole middle path instead of being built from a side name.
  for (std::string laser :
       {"MainLaser/AnimationHolder/LaserHolder/AnimationHolder/",
        "LaserRightHolder/AnimationHolder/", "LaserLeftHolder/AnimationHolder/"})
    Append(p, {body + laser + "Normal/ColorBossShipEngine",
               body + laser + "Damaged/ColorBossShipEngineDamaged"});
  for (std::string wing : {"AnimationHolder/RightWingHolder/", "AnimationHolder/LeftWingHolder/"})
    Append(p, {wing + "Normal/ColorBossShipPart3", wing + "Normal/ColorBossShipPart9",
               wing + "Damaged/ColorBossShipPart3Damaged"});
  return p;
}

// Paths are matched by name against the fixture's objects, so each string has to stay letter for
// letter what the scene holds, even where left and right do not mirror each other.
std::vector<std::string> TankTints() {
  std::string a = "AnimationHolder/";
  std::vector<std::string> p;
  for (std::string n :
       {"Normal/ColorBossTankBody", "Normal/ColorBossTankCockpit", "Normal/ColorMainGun",
        "Damaged/ColorBossTank_56", "Damaged/ColorBossTank_63"})
    p.push_back(a + "TankBodyHolder/" + n);
  for (std::string side : {"Right", "Left"}) {
    std::string laser = a + "MainLaser" + side + "/AnimationHolder/LaserHolder/AnimationHolder/";
    Append(p, {laser + "Normal/ColorBossTankEngine", laser + "Damaged/ColorBossShipEngineDamaged"});
  }
  Append(p, Hatch(a + "TurretUpper1HolderRight/AnimationHolder/"));
  Append(p, Hatch(a + "TurretUpper1HolderLeft/AnimationHolder/"));
  Append(p, {a + "WingRightHolder/Normal/ColorWingRight",
             a + "WingRightHolder/Damaged/ColorWingRightDamaged",
             a + "WingLefttHolder/Normal/ColorWingLeft",
             a + "WingLefttHolder/Damaged/ColorWingRightDamaged"});
  std::string canon = a + "TankMainCanonHolder/AnimationHolder/TankCanonHolder/";
  // ColorCanonBody2 is a child of ColorCanonBody1, not its sibling, hence the longer path.
  Append(p, {canon + "Normal/ColorCanonBody1", canon + "Normal/ColorCanonBody1/ColorCanonBody2",
             canon + "Damaged/ColorCanonBodyDamaged"});
  Append(p, Hatch(a + "TurretLower1HolderRight/AnimationHolder/"));
  Append(p, Hatch(a + "TurretLower1HolderLeft/AnimationHolder/"));
  for (std::string side : {"Left", "Right"}) {
    std::string wheel = a + "TankWheelDown" + side + "Holder/AnimationHolder/";
    // Kept without a trailing slash because it is used in two ways. For the left side it starts
    // "MetalThingLowerLeftDown/MetalThingUpperLeftDown/ColorOnMetalThing1", and with "Damaged"
    // glued on it names a sibling object, "MetalThingLowerLeftDownDamaged/ColorOnMetalThing1".
    std::string lower = "MetalThingLower" + side + "Down";
    std::string upper = lower + "/MetalThingUpper" + side + "Down/";
    Append(p, {wheel + upper + "ColorOnMetalThing1", wheel + upper + "ColorOnMetalThing2",
               wheel + lower + "Damaged/ColorOnMetalThing1",
               wheel + lower + "Damaged/ColorOnMetalThing2",
               wheel + "ColorWheelBumper" + side + "Down",
               wheel + "ColorWheelBumper" + side + "DownDamaged",
               wheel + (side == "Left" ? "ColorWheelBumperShadow" : "ColorWheelBumperShadow2")});
  }
  for (std::string side : {"Right", "Left"}) {
    // The upper wheels' animation holders are numbered by side, 1 for right and 2 for left. The
    // Tank3 row in Hulls() uses the same numbering and has to change along with this.
    std::string wheel = a + "TankWheelUp" + side + "Holder/" +
                        (side == "Right" ? "AnimationHolder1/" : "AnimationHolder2/");
    Append(p, {wheel + "ColorWheelBumper" + side + "Up", wheel + "ColorWheelBumperShadow",
               wheel + "ColorWheelBumper" + side + "UpDamaged"});
    Append(p, Hatch(wheel + "TurretUpper2Holder" + side + "/AnimationHolder/"));
  }
  return p;
}

// One test parameter: what a single fixture scene is expected to contain. The tests only read it.
struct Hull {
  std::string scene;  // the fixture scene, named as the hull
  std::string root;   // the hull's own object name
  std::vector<std::string> tints;
  // Exactly three counts, whose sum must equal parts.size(); the parts test checks this before it
  // uses the list.
  std::vector<int> waves;          // parts of the first, second and third wave
  std::vector<std::string> parts;  // part holders in wave order, below the boss
};

// gtest finds this overload through Hull's own namespace and prints the scene name in its messages
// instead of a dump of the struct's bytes.
void PrintTo(const Hull& h, std::ostream* os) { *os << h.scene; }

// The table of expectations, one row per scene. Adding a part to a row means raising the matching
// wave count too, and adding a row needs a fixture scene of the same name.
std::vector<Hull> Hulls() {
  const std::string a = "AnimationHolder/";
  const std::string pw = a + "PlaneWingLeftHolder/", pr = a + "PlaneWingRightHolder/";
  const std::vector<std::string> planeFirst = {
      a + "PlaneWingSmallLeftHolder/SmallWingTurretLeft",
      a + "PlaneWingSmallRightHolder/SmallWingTurretRight"};
  const std::string planeMain = a + "PlaneBodyHolder/MainGun", tail = a + "PlaneBodyHolder/TailGun";
  const std::string sb = a + "ShipBodyHolder/";
  const std::string shipMain = sb + "ShipMainGun";
  const std::string tankMain = a + "TankBodyHolder/TankMainGun", canon = a + "TankMainCanonHolder";
  // Flattens the wave groups into the one list a row needs, in the order given, so the groups can
  // be written apart and the shared planeFirst reused.
  auto join = [](std::vector<std::vector<std::string>> lists) {
    std::vector<std::string> out;
    for (auto& l : lists) Append(out, l);
    return out;
  };
  // Parts grow with the level: planes have 5, 8 and 12, ships 5, 8 and 10, tanks 6, 8 and 10. The
  // main gun closes each row as the single part of the third wave. PlaneUltimate repeats the wave
  // counts and parts of Plane3.
  return {
      {"Plane1",
       "BossPlane",
       PlaneTints(),
       {2, 2, 1},
       join({planeFirst, {pw + "WingTurret1Left", pr + "WingTurret1Right"}, {planeMain}})},
      {"Plane2",
       "BossPlane",
       PlaneTints(),
       {3, 4, 1},
       join({planeFirst,
             {tail},
             {pw + "WingTurret1Left", pw + "PlaneEngineLaserGunBigLeft", pr + "WingTurret1Right",
              pr + "PlaneEngineLaserGunBigRight"},
             {planeMain}})},
      {"Plane3",
       "BossPlane",
       PlaneTints(),
       {3, 8, 1},
       join({planeFirst,
             {tail},
             {pw + "WingTurret1Left", pw + "WingTurretLeft", pw + "PlaneEngineLaserGunBigLeft",
              pw + "PlaneEngineLaserGunSmallLeft", pr + "WingTurret1Right", pr + "WingTurretRight",
              pr + "PlaneEngineLaserGunBigRight", pr + "PlaneEngineLaserGunSmallRight"},
             {planeMain}})},
      {"PlaneUltimate",
       "BossPlane",
       PlaneTints(),
       {3, 8, 1},
       join({planeFirst,
             {tail},
             {pw + "WingTurret1Left", pw + "WingTurretLeft", pw + "PlaneEngineLaserGunBigLeft",
              pw + "PlaneEngineLaserGunSmallLeft", pr + "WingTurret1Right", pr + "WingTurretRight",
              pr + "PlaneEngineLaserGunBigRight", pr + "PlaneEngineLaserGunSmallRight"},
             {planeMain}})},
      {"Ship1",
       "BossShip",
       ShipTints(),
       {2, 2, 1},
       {sb + "BottomTurretLeft", sb + "BottomTurretRight", a + "LeftWingHolder/MiddleTurretLeft",
        a + "RightWingHolder/MiddleTurretRight", shipMain}},
      {"Ship2",
       "BossShip",
       ShipTints(),
       {3, 4, 1},
       {sb + "BottomTurretLeft", sb + "BottomTurretRight", sb + "MainLaser",
        a + "LeftWingHolder/MiddleTurretLeft", sb + "LaserLeftHolder",
        a + "RightWingHolder/MiddleTurretRight", sb + "LaserRightHolder", shipMain}},
      {"Ship3",
       "BossShip",
       ShipTints(),
       {3, 6, 1},
       {sb + "BottomTurretLeft", sb + "BottomTurretRight", sb + "MainLaser",
        a + "LeftWingHolder/MiddleTurretLeft", sb + "LaserLeftHolder",
        a + "RightWingHolder/MiddleTurretRight", sb + "LaserRightHolder",
        sb + "TurretUpperHolderLeft", sb + "TurretUpperHolderRight", shipMain}},
      {"Tank1",
       "BossTank",
       TankTints(),
       {2, 3, 1},
       {a + "TurretLower1HolderLeft", a + "TurretLower1HolderRight", canon,
        a + "TurretUpper1HolderLeft", a + "TurretUpper1HolderRight", tankMain}},
      {"Tank2",
       "BossTank",
       TankTints(),
       {2, 5, 1},
       {a + "TurretLower1HolderLeft", a + "TurretLower1HolderRight", canon,
        a + "TurretUpper1HolderLeft", a + "MainLaserLeft", a + "TurretUpper1HolderRight",
        a + "MainLaserRight", tankMain}},
      {"Tank3",
       "BossTank",
       TankTints(),
       {2, 7, 1},
       {a + "TurretLower1HolderLeft", a + "TurretLower1HolderRight", canon,
        a + "TurretUpper1HolderLeft", a + "MainLaserLeft", a + "TurretUpper1HolderRight",
        a + "MainLaserRight", a + "TankWheelUpLeftHolder/AnimationHolder2/TurretUpper2HolderLeft",
        a + "TankWheelUpRightHolder/AnimationHolder1/TurretUpper2HolderRight", tankMain}},
  };
}

// The components a hull may carry: looks only, behaviour comes with the bosses.
const std::set<std::string>& LookTypes() {
  // Compared by exact type name, so a new kind of component on a hull fails the looks test until
  // it is listed here. The static set is built once, which keeps the returned reference valid.
  static const std::set<std::string> types = {"SpriteRenderer", "Animation", "BoxCollider2D",
                                              "CircleCollider2D"};
  return types;
}

// Visits the starting object first, then its children depth first. The callback is passed by value
// and copied at each level, so it must gather results through references; a counter held inside
// the callback would be lost. A return in it, including the one hidden in an ASSERT macro, ends
// the visit to that object only, and the walk goes on.
template <class F>
void Walk(kp::Object& o, F f) {
  f(o);
  for (int i = 0; i < o.ChildCount(); ++i) Walk(*o.Child(i), f);
}

// A part's hit box: a 2D collider on the enemies' layer.
bool IsHitBox(kp::Object& o) { return o.layer == "EnemyPlane" && o.Get<kp::Collider2D>(); }

// Each test of each hull gets a freshly loaded scene, so a test may play clips and move things
// without disturbing the next one.
class HullScene : public ::testing::TestWithParam<Hull> {
 protected:
  // A failed ASSERT here makes gtest skip the test body, which is why the tests use boss_ and
  // engine_ without checking them.
  void SetUp() override {
    std::string error;
    engine_ = kptest::LoadGameScene(GetParam().scene, &error,
                                    kptest::ConfigFor(kptest::DataDir("bosses_hulls")), true);
    ASSERT_NE(engine_, nullptr) << error;
    boss_ = engine_->Find("Boss");
    ASSERT_NE(boss_, nullptr);
  }
  // Declared before engine_ on purpose: it is already capturing when SetUp loads the scene, and,
  // as members are destroyed in reverse order, it outlives the engine.
  kptest::LogCapture log_;
  std::unique_ptr<kp::Engine> engine_;
  // Borrowed from the scene that engine_ runs; never freed here.
  kp::Object* boss_ = nullptr;
};

TEST_P(HullScene, EveryTintedSpriteIsWhereTheVehicleLooksForIt) {
  fs::path art = fs::path(kp::DefaultAssetDir()) / "art";
  for (const std::string& path : GetParam().tints) {
    kp::Object* o = boss_->Find(path);
    // A missing object or renderer ends the test, since the next line would use the null pointer;
    // missing art is only noted, so one run can report several files.
    ASSERT_NE(o, nullptr) << path;
    auto* sprite = o->Get<kp::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr) << path;
    // The sprite's name is its path below the art folder without the extension.
    EXPECT_TRUE(fs::exists(art / (sprite->sprite + ".png"))) << path << ": " << sprite->sprite;
  }
  // Every sprite of the hull, tinted or not, has its art.
  Walk(*boss_, [&](kp::Object& o) {
    if (auto* s = o.Get<kp::SpriteRenderer>()) {
      EXPECT_TRUE(fs::exists(art / (s->sprite + ".png"))) << o.Path() << ": " << s->sprite;
    }
  });
}

TEST_P(HullScene, TheLevelsPartsHaveTheirHoldersEachWithOneHitBoxSwitchedOff) {
  const Hull& h = GetParam();
  // Checks the table itself before the scene: Ship3, for one, has 3 + 6 + 1 = 10 and must list ten
  // holders.
  ASSERT_EQ(h.parts.size(), static_cast<size_t>(h.waves[0] + h.waves[1] + h.waves[2]));
  EXPECT_EQ(boss_->Child(0)->name, "AnimationHolder") << "the first child carries the animation";
  std::set<kp::Object*> owned;
  for (const std::string& path : h.parts) {
    kp::Object* holder = boss_->Find(path);
    ASSERT_NE(holder, nullptr) << path;
    std::vector<kp::Object*> boxes;
    // Stays false when the holder has no "Explosion" at all, so the check below fails for a
    // missing blast as well as for one that is showing.
    bool blast = false;
    Walk(*holder, [&](kp::Object& o) {
      if (IsHitBox(o)) boxes.push_back(&o);
      if (o.name == "Explosion") blast = !o.ActiveSelf();
    });
    // Has to be fatal, because the next line reads boxes[0]. Two boxes are as wrong as none.
    ASSERT_EQ(boxes.size(), 1u) << path;
    // It is the collider component that must be off, not the object carrying it.
    EXPECT_FALSE(boxes[0]->Get<kp::Collider2D>()->Enabled()) << boxes[0]->Path();
    EXPECT_TRUE(blast) << path << ": a hidden explosion";
    // Being a set, it counts a holder listed twice only once; the part that was left out then
    // shows up as a surplus box in the total below.
    owned.insert(boxes[0]);
  }
  // No hit box beyond the level's parts: a holder the level leaves unarmed has no gun.
  int boxes = 0;
  // The bool adds 0 or 1. For Plane1 the whole hull must come to five boxes, one for each listed
  // part.
  Walk(*boss_, [&](kp::Object& o) { boxes += IsHitBox(o); });
  EXPECT_EQ(boxes, static_cast<int>(owned.size()));
}

TEST_P(HullScene, OnlyLooksWithFlashesOffAndBlastsAndBeamsHidden) {
  // Counted over the whole hull, while lasers further down are counted only inside the level's
  // parts. The two agree only if no beam is left under a holder that this level does not arm.
  int beams = 0;
  Walk(*boss_, [&](kp::Object& o) {
    for (auto& c : o.Components())
      EXPECT_TRUE(LookTypes().count(c->Type().name)) << o.Path() << ": " << c->Type().name;
    const std::string& n = o.name;
    // The length test comes first because size() is unsigned: for a shorter name the subtraction
    // would wrap and compare would throw. "BodyHit" has 7 letters and is compared from position 4.
    if (n.size() > 3 && n.compare(n.size() - 3, 3, "Hit") == 0) {
      auto* s = o.Get<kp::SpriteRenderer>();
      ASSERT_NE(s, nullptr) << o.Path();
      EXPECT_FALSE(s->Enabled()) << o.Path() << ": a hit flash starts off";
    }
    if (n == "Beam") {
      ++beams;
      EXPECT_FALSE(o.ActiveSelf()) << o.Path();
      // Guards Child(0) below; the first child is taken as the part of the beam that burns.
      ASSERT_GT(o.ChildCount(), 0);
      kp::Object* burn = o.Child(0);
      EXPECT_EQ(burn->layer, "EnemyBullet") << burn->Path();
      EXPECT_EQ(burn->tag, "Laser")
          << burn->Path() << ": the plane takes a beam's damage while touched";
      EXPECT_NE(burn->Get<kp::Collider2D>(), nullptr) << burn->Path();
    }
  });
  int lasers = 0;
  for (const std::string& path : GetParam().parts) {
    kp::Object* holder = boss_->Find(path);
    ASSERT_NE(holder, nullptr);
    Walk(*holder, [&](kp::Object& o) {
      // The walk includes the holder itself, which matters for "TailGun", a part that is its own
      // holder. "TankCanonHolder" lies deeper, under TankMainCanonHolder.
      lasers += o.name == "LaserGun" || o.name == "TailGun" || o.name == "TankCanonHolder";
    });
  }
  EXPECT_EQ(beams, lasers) << "every laser gun has its beam";
}

TEST_P(HullScene, ItsClipsPlayWithoutAComplaint) {
  kp::Object* holder = boss_->Child(0);
  auto* anim = holder->Get<kp::Animation>();
  ASSERT_NE(anim, nullptr);
  // Planes and ships share one movement clip name; the tank has its own.
  std::string movement = GetParam().root == "BossTank" ? "TankMovement" : "BossPlaneMovement1";
  for (const char* clip : {"BossArrival", "DeathAnimation"})
    EXPECT_NE(anim->State(clip), nullptr) << clip;
  EXPECT_NE(anim->State(movement), nullptr) << movement;
  // Play without a name starts the holder's default clip, which the height check below expects to
  // be the arrival.
  ASSERT_TRUE(anim->Play());
  kptest::RunFrames(*engine_, 200);
  EXPECT_NEAR(holder->transform.localPosition.y, 0, 1e-3) << "the arrival settles in place";
  anim->Play(movement);
  kptest::RunFrames(*engine_, 60);
  // Every weapon part's own clips too: turret hatches, shots, beams and main-gun arrival.
  Walk(*boss_, [&](kp::Object& o) {
    // Leaves the hull's own animation on its movement clip; a bare Play would start the default
    // clip there instead.
    if (&o == holder) return;
    if (auto* a = o.Get<kp::Animation>()) a->Play();
  });
  kptest::RunFrames(*engine_, 120);
  anim->Play("DeathAnimation");
  // The run must be long enough for the death clip to reach Blast5, whose being switched on shows
  // that the clip got that far.
  kptest::RunFrames(*engine_, 300);
  EXPECT_TRUE(holder->Find("DeathBlasts/Blast5")->ActiveSelf());
  // The clips' events call the boss's and the guns' operations, which come with them; anything
  // else said is a fault of the hull.
  for (const std::string& line : log_.lines)
    EXPECT_NE(line.find("has that operation"), std::string::npos) << line;
}

// Only Wizmaz's bomber carries the secret weapon: the bomb "Weapon" shown, its blast "BombCloud"
// hidden until the bomb goes off, both drawn.
TEST_P(HullScene, OnlyWizmazsBomberCarriesTheSecretWeaponWithItsBlastHidden) {
  kp::Object* holder = boss_->Child(0);
  kp::Object* weapon = holder->Find("Weapon");
  kp::Object* cloud = holder->Find("BombCloud");
  // For the nine ordinary hulls the test is the reverse: neither object may exist.
  if (GetParam().scene != "PlaneUltimate") {
    EXPECT_EQ(weapon, nullptr);
    EXPECT_EQ(cloud, nullptr);
    return;
  }
  ASSERT_NE(weapon, nullptr);
  ASSERT_NE(cloud, nullptr);
  // Both must hang directly under the animation holder, as a deeper match would still be found by
  // a path but have another parent.
  EXPECT_EQ(weapon->Parent(), holder);
  EXPECT_EQ(cloud->Parent(), holder);
  // Asks about the parents too, since a bomb below a hidden object would not be seen; the blast is
  // checked by its own flag, so it must be hidden in its own right.
  EXPECT_TRUE(weapon->ActiveInHierarchy());
  EXPECT_FALSE(cloud->ActiveSelf()) << "the blast shows when the bomb goes off";
  kp::Object* bomb = weapon->Find("RuneBomb");
  ASSERT_NE(bomb, nullptr);
  EXPECT_NE(bomb->Get<kp::SpriteRenderer>(), nullptr);
  EXPECT_NE(cloud->Get<kp::SpriteRenderer>(), nullptr);
}

// The scene name becomes the suffix of the test's name, so it must be unique among the rows and
// hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Bosses, HullScene, ::testing::ValuesIn(Hulls()),
                         [](const ::testing::TestParamInfo<Hull>& i) { return i.param.scene; });

// The hull as the player sees it: the binary's screenshot of the fixture scene.
struct Shot {
  // Owned and freed by the destructor. Null means that no picture could be had, and callers must
  // check for it. A copied Shot would free the same surface twice, so it is passed around in a
  // unique_ptr.
  SDL_Surface* surface = nullptr;
  ~Shot() {
    if (surface) SDL_FreeSurface(surface);
  }
  // Mean brightness and the share of pixels that are dark armour (not ground, not sky) in the
  // band of the view where the hull holds (camera + 7: rows 60 to 480).
  void Measure(double& brightness, double& covered) const {
    double sum = 0;
    // dark counts pixels that are not clearly green, however bright they are. (60, 90, 50) is
    // ground, as 90 beats both 72 and 62; (90, 95, 92) is counted, as 95 does not beat 102.
    long n = 0, dark = 0;
    // Needs a picture at least 480 rows high, as the rows are not checked against the surface.
    for (int y = 60; y < 480; ++y)
      for (int x = 0; x < surface->w; ++x) {
        // Rows are stepped by pitch because SDL may pad them beyond four bytes a pixel. The bytes
        // run red, green, blue, alpha thanks to the conversion in Screenshot.
        auto* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4;
        // The weights add up to 1, so brightness stays on the 0 to 255 scale: a grey of 100
        // measures 100.
        double l = 0.3 * p[0] + 0.59 * p[1] + 0.11 * p[2];
        sum += l;
        ++n;
        // The Woods ground is green-dominant; the hull's paint and metal are not.
        dark += !(p[1] > p[0] + 12 && p[1] > p[2] + 12);
      }
    brightness = sum / static_cast<double>(n);
    // A share from 0 to 1, not a percentage.
    covered = static_cast<double>(dark) / static_cast<double>(n);
  }
};

// Runs the real game as a child process and loads the picture it writes. A failed run, load or
// conversion gives a Shot with a null surface, never a null pointer.
std::unique_ptr<Shot> Screenshot(const std::string& scene) {
  // The process id keeps test processes running side by side from overwriting each other's files.
  std::string path =
      (fs::temp_directory_path() / ("kp_hull_" + scene + "_" + std::to_string(::getpid()) + ".png"))
          .string();
  // The leading assignments are shell syntax that sets SDL's dummy drivers for this one command,
  // so no display or sound device is needed.
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                    " --headless --content " + kptest::DataDir("bosses_hulls") + " --scene " +
                    scene + " --frames 2 --screenshot 2:" + path;
  auto shot = std::make_unique<Shot>();
  if (std::system(cmd.c_str()) != 0) return shot;
  if (SDL_Surface* s = IMG_Load(path.c_str())) {
    // Brings whatever format the image was loaded in to four bytes a pixel, which Measure relies
    // on.
    shot->surface = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
  }
  // The pixels are in memory by now, so the file is no longer needed.
  fs::remove(path);
  return shot;
}

TEST(HullShots, ALevelThreeHullIsDarkerAndBiggerThanALevelOne) {
  for (std::string kind : {"Plane", "Ship", "Tank"}) {
    auto one = Screenshot(kind + "1"), three = Screenshot(kind + "3");
    ASSERT_NE(one->surface, nullptr) << kind;
    ASSERT_NE(three->surface, nullptr) << kind;
    double b1, c1, b3, c3;
    one->Measure(b1, c1);
    three->Measure(b3, c3);
    // A floor for the comparison that follows: without it, two nearly empty views could still pass
    // as bigger and smaller.
    EXPECT_GT(c1, 0.2) << kind << ": the hull fills its place in the view";
    EXPECT_GT(c3, c1) << kind << ": level 3 covers more of the view";
    // The margin of 8 is on the 0 to 255 scale, so a level 1 at 100 needs a level 3 below 92; a
    // slight difference in shading is not enough.
    EXPECT_LT(b3, b1 - 8) << kind << ": level 3 wears darker armour";
  }
}

}  // namespace
