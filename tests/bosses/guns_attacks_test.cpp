// A boss's main-gun attacks on a fixture gun (tests/data/bosses_guns) with the game's own weapon
// templates: which attack each boss level makes, the damages written into the templates, the
// regular shell, the waves' lanes, the lasers' turns and retraction, and that every copy goes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "bosses/FireEvent.h"
#include "bosses/FireLaserEvent.h"
#include "bosses/MainGunFireEvent.h"
#include "bosses/WeaponStock.h"
#include "plane/PlaneRunState.h"
#include "platform/anim/Animation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/ContentNeeds.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/EnemyBullet.h"
#include "world/EnemyDamage.h"

namespace {

namespace fs = std::filesystem;
using Kind = MainGunFireEvent::Kind;

// The case tables below hold references and pointers to these strings, and one test tells the
// waves by address (c.weapon == &kWaves), so each path has to stay one named object that outlives
// the tables.
const std::string kWaves = "BossWeapon/PlaneUniqueWeapon1_Waves";
const std::string kRockets = "BossWeapon/PlaneUniqueWeapon2_Rockets";
const std::string kLasers = "BossWeapon/PlaneUniqueWeapon3_FourLasers";
const std::string kTesla = "BossWeapon/PlaneUniqueWeapon4_Tesla";
const std::string kBombs = "BossWeapon/PlaneUniqueWeapon5_Bombs";
const std::string kBlades = "BossWeapon/PlaneUniqueWeapon6_Blades";
const std::string kReversible = "BossWeapon/PlaneUniqueWeapon7_FourLasersReversible";

// Fixture for the tests that need a scene. SetUp builds a content folder for the test, the test
// calls Load itself, as often as it needs a fresh range, and the helpers below then act on the
// engine of the latest Load. A pointer got from an earlier engine is dead after the next Load.
class GunRange : public ::testing::Test {
 protected:
  void SetUp() override {
    // The game's content goes in first and the fixture's files over it. With overwrite_existing
    // the later copy wins, so the order decides which file is used where both folders have the
    // same name.
    fs::copy(kp::DefaultContentDir(), content_.Dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    fs::copy(kptest::DataDir("bosses_guns"), content_.Dir(),
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  }
  void TearDown() override {
    // rfind with position 0 gives 0 only for a line that begins with "error". Other logged lines,
    // such as what the plane says about its absent HUD, do not fail the test.
    for (const std::string& line : log_.lines) EXPECT_NE(line.rfind("error", 0), 0u) << line;
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  // Starts from nothing each time: the old engine goes first, then the store and the run state are
  // reset, and only then is the new scene made. A test that loops over cases calls it per case, so
  // that no copy, flag or written damage passes from one case to the next.
  void Load(int stage = 1, uint64_t seed = 1) {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    // Set after the reset and before the scene loads: the gun's choice of weapon depends on the
    // stage and is already made when Load returns.
    MainRun().levelGenerator.currentStage = stage;
    kp::EngineConfig config = kptest::ConfigFor(content_.Dir());
    config.seed = seed;
    std::string error;
    engine_ = kptest::LoadGameScene("GunRange", &error, config);
    ASSERT_NE(engine_, nullptr) << error;
  }
  MainGunFireEvent* Gun() const {
    return engine_->FindPath("Boss/Hull/MainGun")->Get<MainGunFireEvent>();
  }
  // Takes 60 frames as a second and rounds to the nearest whole frame, so that a float product a
  // hair under a whole number does not lose a frame: 0.05 s is 3 frames, 1.1 s is 66.
  void Seconds(float s) { kptest::RunFrames(*engine_, static_cast<int>(std::lround(s * 60))); }
  // Fires the particular attack the way the main gun does: its level first.
  void Unique(int level, const std::string& weapon) {
    MainGunFireEvent* gun = Gun();
    gun->uniqueWeapon = weapon;
    gun->bossLevel = level;
    gun->UniqueFire();
  }
  // Counts by the suffix in the name, active or not, so a copy that is put away still counts. A
  // whole weapon counts as one, since its children do not carry the suffix.
  int Copies() const {
    int n = 0;
    engine_->ForEachObject([&](kp::Object& o) {
      if (o.name.find(kp::kCopySuffix) != std::string::npos) ++n;
    });
    return n;
  }
  // The copies in play (a kept copy put away is inactive).
  int CopiesOut() const {
    int n = 0;
    engine_->ForEachObject([&](kp::Object& o) {
      if (o.name.find(kp::kCopySuffix) != std::string::npos && o.ActiveInHierarchy()) ++n;
    });
    return n;
  }
  // Every EnemyDamage under a fresh copy of `path`.
  std::vector<int> DamagesOfCopy(const std::string& path) {
    // Makes a new copy on each call instead of looking at the gun's own, so the result shows what
    // the template holds at this moment. The copy is destroyed again before returning and leaves
    // the counts of copies as they were.
    kp::Object* copy = engine_->Instantiate(path, {0, 200, 0}, {});
    EXPECT_NE(copy, nullptr) << path;
    std::vector<int> out;
    // A fatal ASSERT can't be used in a function that returns a value, so the null copy is
    // reported by the EXPECT above and left here by hand with an empty list.
    if (!copy) return out;
    std::vector<EnemyDamage*> all;
    copy->GetAllInChildren<EnemyDamage>(all, true);
    for (EnemyDamage* d : all) out.push_back(d->damage);
    engine_->Destroy(copy);
    return out;
  }
  // The local turn about z in [0, 360).
  static float Degrees(const kp::Object* o) {
    // fmod keeps the sign of its argument, so a turn of -70 stays -70 and needs the 360 added to
    // become 290.
    float z = std::fmod(o->transform.LocalEulerAngles().z, 360.0f);
    return z < 0 ? z + 360 : z;
  }
  // Degrees `o` turns about z over `seconds`, counted frame by frame (so past a full turn).
  float Turned(const kp::Object* o, float seconds) {
    // Runs the engine itself, so the time it measures is spent: two calls in a row measure two
    // spans that follow each other. The sum is signed, and turning back takes away from it.
    float total = 0, last = Degrees(o);
    for (int f = 0; f < std::lround(seconds * 60); ++f) {
      engine_->Frame();
      float now = Degrees(o), d = now - last;
      // A step over the 0/360 seam is brought back to the short way round: from 350 to 5 the
      // difference is -345, which becomes 15. This holds as long as a single frame turns less than
      // 180 degrees.
      if (d > 180) d -= 360;
      if (d < -180) d += 360;
      total += d, last = now;
    }
    return total;
  }

  // Members are destroyed in reverse order, so the engine goes before the content folder it was
  // loaded from, and the log capture, declared first, outlasts both.
  kptest::LogCapture log_;  // the range has no HUD for the plane to find
  kptest::ScratchContent content_{"guns"};
  std::unique_ptr<kp::Engine> engine_;
};

// KindAt needs no scene, so this runs without the fixture. The level matters as much as the path:
// the reversible lasers are plain Lasers at level 2 and LasersReversible at level 3, blades exist
// only at level 3, and the levels 0 and 4 on either side give None even for the waves.
TEST(MainGunAttacks, EachLevelTestsTheKindsInItsOwnOrder) {
  struct Case {
    int level;
    const std::string& weapon;
    Kind kind;
  } cases[] = {
      {1, kWaves, Kind::Waves},
      {1, kRockets, Kind::None},
      {1, kLasers, Kind::None},
      {1, kReversible, Kind::None},
      {1, kBlades, Kind::None},
      {2, kRockets, Kind::Rockets},
      {2, kWaves, Kind::Waves},
      {2, kTesla, Kind::Tesla},
      {2, kBombs, Kind::Bombs},
      {2, kLasers, Kind::Lasers},
      {2, kReversible, Kind::Lasers},
      {2, kBlades, Kind::None},
      {3, kReversible, Kind::LasersReversible},
      {3, kLasers, Kind::Lasers},
      {3, kBlades, Kind::Blades},
      {3, kRockets, Kind::Rockets},
      {0, kWaves, Kind::None},
      {4, kWaves, Kind::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MainGunFireEvent::KindAt(c.level, c.weapon), c.kind)
        << "level " << c.level << " " << c.weapon;
}

TEST_F(GunRange, AtStage12TheDamagesAreWrittenIntoTheTemplatesASecondAfterTheGunIsMade) {
  struct Case {
    const std::string& weapon;
    int unique;  // the particular damage (bombs keep their own)
    int each;    // what every damaging part of a fresh copy carries
  } cases[] = {
      {kWaves, 230, 230}, {kRockets, 180, 180}, {kLasers, 130, 130}, {kReversible, 130, 130},
      {kTesla, 155, 155}, {kBlades, 210, 210},  {kBombs, 0, 150},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.weapon);
    Load(12);
    // At stage 12 the gun has drawn a weapon of its own, so the case's weapon is put in its place
    // before the second is up; the damages are then written into that weapon's template.
    Gun()->uniqueWeapon = c.weapon;
    std::vector<int> before = DamagesOfCopy(c.weapon);
    // The two waits close in on the moment of writing: 54 frames are still short of one second,
    // and 12 more make 66, just past it.
    Seconds(0.9f);
    EXPECT_EQ(DamagesOfCopy(c.weapon), before) << "nothing is written before the second is up";
    Seconds(0.2f);
    EXPECT_EQ(Gun()->uniqueDamage, c.unique);
    std::vector<int> after = DamagesOfCopy(c.weapon);
    ASSERT_FALSE(after.empty());
    for (int d : after) EXPECT_EQ(d, c.each);
    for (int d : DamagesOfCopy("BossWeapon/MainGunShell")) EXPECT_EQ(d, 80) << "the shell";
  }
}

TEST_F(GunRange, ASalvoRocketDealsTheAttacksDamageNotTheGoblinRocketsBonusOnTop) {
  Load(12);
  Gun()->uniqueWeapon = kRockets;
  // Fired only after the damages are in the templates. A salvo copied earlier would carry the
  // rockets' damage from the content, not the 180 of this stage.
  Seconds(1.1f);
  Unique(2, kRockets);
  Seconds(0.1f);
  kp::Object* salvo = Gun()->gun.Get();
  ASSERT_NE(salvo, nullptr);
  // At 0.1 s only the first rocket is out. The half second waited further down brings the run to
  // 0.6 s, past the second rocket's start at 0.5 s.
  kp::Object* first = salvo->Find("Rocket0/AnimationHolder/Rocket");
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->ActiveInHierarchy());
  EXPECT_EQ(first->Get<EnemyDamage>()->damage, 180);
  EXPECT_FALSE(salvo->Child(1)->ActiveSelf()) << "one rocket each half second";
  Seconds(0.5f);
  EXPECT_TRUE(salvo->Child(1)->ActiveSelf());
}

TEST_F(GunRange, FromStage10TheParticularWeaponIsDrawnFromAllSeven) {
  std::set<std::string> drawn;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Load(10, seed);
    drawn.insert(Gun()->uniqueWeapon);
  }
  // Twelve draws from seven weapons must repeat some, so the test asks for only three different
  // ones: enough to show a draw without depending on which seed gives what.
  EXPECT_GE(drawn.size(), 3u);
  for (const std::string& w : drawn) {
    bool listed = false;
    for (const char* known : MainGunFireEvent::kUniqueWeapons) listed = listed || w == known;
    EXPECT_TRUE(listed) << w;
  }
  // Stage 9 is the last one below the limit, and the fixture's gun is set up with the waves.
  Load(9);
  EXPECT_EQ(Gun()->uniqueWeapon, kWaves) << "below stage 10 the boss's own stays";
}

TEST_F(GunRange, ALevel1BossFiresOnlyWaves) {
  for (const std::string* weapon : {&kRockets, &kLasers, &kTesla, &kBombs, &kBlades, &kWaves}) {
    SCOPED_TRACE(*weapon);
    // A fresh range for each weapon: gun->gun must be null at the start, or a copy left by the
    // case before would look like an attack that was made.
    Load();
    Unique(1, *weapon);
    Seconds(0.1f);
    EXPECT_EQ(Gun()->gun.Get() != nullptr, *weapon == kWaves);
  }
}

TEST_F(GunRange, AMirroredWaveFansDownFrom290To240WithItsSideShotsAt180And0) {
  Load();
  bool mirrored = false, plain = false;
  // Mirroring is left to chance, so attacks are repeated until both forms have been seen. If each
  // came half the time, twenty attacks of one form alone would happen about twice in a million
  // runs.
  for (int attack = 0; attack < 20 && !(mirrored && plain); ++attack) {
    Unique(1, kWaves);
    Seconds(0.05f);
    kp::Object* wave = Gun()->gun.Get();
    ASSERT_NE(wave, nullptr);
    ASSERT_EQ(wave->ChildCount(), 8);
    kp::Vec3 from = wave->transform.Position();
    // The mirror is a negative x scale on the whole wave. The children's angles must make up for
    // that flip, which is why the mirrored wave has its own fan: 290 for the first lane, ten
    // degrees less for each next one, 240 for the sixth.
    bool m = wave->transform.localScale.x < 0;
    if (m) {
      mirrored = true;
      for (int c = 0; c < 6; ++c) EXPECT_NEAR(Degrees(wave->Child(c)), 290 - 10 * c, 0.01) << c;
      EXPECT_NEAR(Degrees(wave->Child(6)), 180, 0.01);
      EXPECT_NEAR(Degrees(wave->Child(7)), 0, 0.01);
    } else {
      plain = true;
    }
    Seconds(1);
    // Mirrored or not, the six fly down the screen and the two off to the sides.
    for (int c = 0; c < 8; ++c) {
      // Measured in world space from where the wave started, so the flip of the parent is
      // included. The local angles checked above could be right by themselves and the shots still
      // fly the wrong way.
      kp::Vec3 d = wave->Child(c)->Child(0)->transform.Position() - from;
      if (c < 6)
        EXPECT_LT(d.y, -8) << (m ? "mirrored " : "plain ") << c;
      else
        EXPECT_GT(std::fabs(d.x), 8) << (m ? "mirrored " : "plain ") << c;
    }
  }
  EXPECT_TRUE(mirrored && plain) << "about half the waves are mirrored";
}

// Two flags decide a call: dontFire holds the shot back, and thirdWaveEnabled says whether that
// call also clears dontFire. Before arming the gun therefore stays silent call after call; after
// arming it misses exactly one.
TEST_F(GunRange, TheRegularAttackSkipsOnceWhileTheGunRisesAndThenFiresAShell) {
  struct Case {
    const char* what;
    bool dontFire, thirdWave;
    bool fires, dontFireAfter;
  } cases[] = {
      {"a free gun fires", false, false, true, false},
      {"the first call after arming is skipped and clears the flag", true, true, false, false},
      {"before arming the flag holds", true, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Load();
    MainGunFireEvent* gun = Gun();
    gun->dontFire = c.dontFire;
    gun->thirdWaveEnabled = c.thirdWave;
    gun->Fire();
    Seconds(0.05f);
    EXPECT_EQ(gun->dontFire, c.dontFireAfter);
    // Checked before the cases part, so the speed has to be set by a skipped call too.
    EXPECT_FLOAT_EQ(gun->speed, 0.75f);
    ASSERT_EQ(gun->gunRegular.Get() != nullptr, c.fires);
    if (!c.fires) continue;
    auto* anim = gun->gunRegular->Get<kp::Animation>();
    EXPECT_TRUE(anim->IsPlaying(MainGunFireEvent::kTrajectoryClip));
    EXPECT_FLOAT_EQ(anim->State(MainGunFireEvent::kTrajectoryClip)->speed, 0.75f);
    float turn = Degrees(gun->gunRegular.Get());
    EXPECT_TRUE(turn >= 0 && turn < 20) << turn;
  }
  // A skipped call after arming is followed by a shell at the next.
  Load();
  // Both calls come in the same frame, so the first must clear the flag within the call itself and
  // not on a later frame.
  Gun()->dontFire = Gun()->thirdWaveEnabled = true;
  Gun()->Fire();
  Gun()->Fire();
  Seconds(0.05f);
  EXPECT_NE(Gun()->gunRegular.Get(), nullptr);
}

// The waits add up from the shot: 0.05 s, then 0.95, 3.45, 5.95, 6.05 and 6.35 s. A change to one
// of them moves all the later checks, which are placed between the known moments of the run: the
// turning starts at 1 s and stops at 5.5 s.
TEST_F(GunRange, Level2TurnsReversibleLasersOneWayAndLevel3TurnsThemBackAfter25Seconds) {
  struct Case {
    int level;
    bool turnsBack;
  } cases[] = {{2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Load();
    Unique(c.level, kReversible);
    Seconds(0.05f);
    kp::Object* lasers = Gun()->gun.Get();
    ASSERT_NE(lasers, nullptr);
    EXPECT_EQ(Gun()->lasers, 1);
    // As children of the gun the lasers follow its turns, and Turned reads their local angle, so
    // what it measures is their own turning alone.
    EXPECT_EQ(lasers->Parent(), &Gun()->object()) << "the lasers turn with the gun";
    EXPECT_NEAR(Turned(lasers, 0.9f), 0, 0.01) << "a second before they turn";
    float first = Turned(lasers, 2.5f);   // 0.95 to 3.45 s
    float second = Turned(lasers, 2.5f);  // to 5.95 s
    EXPECT_GT(first, 100) << "one way";
    if (c.turnsBack) {
      EXPECT_LT(second, -100) << "and back";
      EXPECT_LE(Gun()->laserRotationAngle, -45);
    } else {
      // From 3.45 s to the stop at 5.5 s are 2.05 s, at 45 degrees a second about 92 degrees. The
      // rest of the span, up to 5.95 s, adds nothing.
      EXPECT_NEAR(second, 45 * 2.05f, 2) << "on the same way at 45 degrees a second until 5.5 s";
      EXPECT_EQ(Gun()->laserRotationAngle, 45);
    }
    Seconds(0.1f);
    EXPECT_NEAR(Turned(lasers, 0.3f), 0, 0.01) << "the turning is over";
    // The count is read at 6.35 s, between the two ends: the plain run has already gone back to 0,
    // the reversible one still shows 1.
    EXPECT_EQ(Gun()->lasers, c.turnsBack ? 1 : 0)
        << "a plain run is over at 6 s, a reversible one at 6.5 s";
  }
}

TEST_F(GunRange, LasersRetractOnceWhenTheGunFallsMidRun) {
  Load();
  Unique(3, kLasers);
  Seconds(2);
  MainGunFireEvent* gun = Gun();
  kp::Object* lasers = gun->gun.Get();
  ASSERT_NE(lasers, nullptr);
  ASSERT_EQ(lasers->ChildCount(), 4);
  // Goes down from the laser through its holder to the animation holder, whose clip moves the beam
  // out and, at speed -1, back in.
  auto beam = [&](int i) { return lasers->Child(i)->Child(0)->Child(0)->Get<kp::Animation>(); };
  EXPECT_FALSE(beam(0)->IsPlaying("LaserLaunch")) << "out and burning";
  gun->TurnOffLasers();
  gun->DisableUniqueWeapon();
  // The field is a state more than a count: 1 while a run is on, 0 when it has ended by itself, 2
  // once the gun has fallen. The 2 must last, as it is what tells the run still under way to leave
  // the beams alone.
  EXPECT_EQ(gun->lasers, 2);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(beam(i)->IsPlaying("LaserLaunch")) << i;
    EXPECT_FLOAT_EQ(beam(i)->State("LaserLaunch")->speed, -1) << "drawing back";
  }
  Seconds(0.6f);
  EXPECT_FALSE(beam(0)->IsPlaying("LaserLaunch")) << "drawn back";
  Seconds(0.5f);
  EXPECT_FALSE(lasers->ActiveSelf()) << "the fallen gun's weapon goes out a second later";
  lasers->SetActive(true);  // to see what the run still does to it (its launch replays)
  Seconds(2.6f);            // 5.7 s: the run's own retraction would be playing now
  for (int i = 0; i < 4; ++i) EXPECT_FALSE(beam(i)->IsPlaying("LaserLaunch")) << i;
  // Brings the run to 6.2 s, past the 6 s at which an undisturbed one would end and set the field
  // to 0.
  Seconds(0.5f);
  EXPECT_EQ(gun->lasers, 2) << "a fallen gun's lasers stay off";
}

TEST_F(GunRange, AFallenGunBlowsUpItsRocketsOneByOneAndThenPutsTheSalvoOut) {
  Load();
  Unique(3, kRockets);
  // One rocket leaves at once and one each half second, at 0, 0.5 and 1.0 s.
  Seconds(1.2f);  // three rockets out
  MainGunFireEvent* gun = Gun();
  // A kp::Ptr, not a plain pointer, so that the later check can tell a salvo put out from one that
  // was destroyed.
  kp::Ptr<kp::Object> salvo = gun->gun;
  ASSERT_TRUE(salvo);
  auto blowing = [&](int i) {
    kp::Object* holder = salvo->Child(i)->Child(0);
    return holder && holder->Get<kp::Animation>()->IsPlaying("Death");
  };
  gun->DisableUniqueWeapon();
  // No frame has run since the call, so the first rocket must blow up within it.
  EXPECT_TRUE(blowing(0));
  EXPECT_FALSE(blowing(1)) << "a twentieth of a second apart";
  Seconds(0.1f);
  EXPECT_TRUE(blowing(1));
  EXPECT_TRUE(salvo->ActiveSelf());
  // Five rockets at 0.05 s take 0.25 s and the pause 0.5 s, together 0.75 s. With the 0.1 s
  // before, this reads the salvo at 0.8 s.
  Seconds(0.7f);  // five rockets, 0.05 s each, then half a second
  ASSERT_TRUE(salvo);
  EXPECT_FALSE(salvo->ActiveSelf());
}

TEST_F(GunRange, EveryAttackRemovesItsCopiesOnceItIsOver) {
  for (const std::string* weapon :
       {&kWaves, &kRockets, &kLasers, &kTesla, &kBombs, &kBlades, &kReversible}) {
    SCOPED_TRACE(*weapon);
    Load();
    const int before = Copies(), outBefore = CopiesOut();
    const std::string shell = Gun()->mainGunWeapon;
    kp::Object* firstRun[2] = {nullptr, nullptr};
    // The first round has to make the copies, the second has to find them in the stock. One round
    // alone could not tell a kept copy from a new one.
    for (int round = 0; round < 2; ++round) {
      Unique(3, *weapon);
      Gun()->Fire();
      Seconds(0.1f);
      EXPECT_GT(CopiesOut(), outBefore) << round;
      if (round == 0) {
        firstRun[0] = Gun()->gun.Get();
        firstRun[1] = Gun()->gunRegular.Get();
      } else {
        // The same copies again, whole: nothing is made twice and nothing is lost.
        EXPECT_EQ(Gun()->gun.Get(), firstRun[0]);
        EXPECT_EQ(Gun()->gunRegular.Get(), firstRun[1]);
      }
      // Longer than the longest run timed in these tests, the reversible lasers' 6.5 s, so every
      // weapon has ended by itself.
      Seconds(10);
      EXPECT_EQ(CopiesOut(), outBefore) << round;
      // Gone from play; the shell and the weapon wait, put away, under their keeper.
      EXPECT_EQ(Gun()->Stock().Kept(shell), 1) << round;
      EXPECT_EQ(Gun()->Stock().Kept(*weapon), 1) << round;
      EXPECT_EQ(Copies(), before + 3) << round;  // the keeper, the shell, the weapon
    }
  }
}

// Every object of `a` and `b` in the same place, turn, size and activity, with the same damage.
void ExpectSameTree(const kp::Object& a, const kp::Object& b, const std::string& path) {
  SCOPED_TRACE(path);
  EXPECT_EQ(a.ActiveSelf(), b.ActiveSelf());
  auto near = [](kp::Vec3 x, kp::Vec3 y, float e) {
    EXPECT_NEAR(x.x, y.x, e);
    EXPECT_NEAR(x.y, y.y, e);
    EXPECT_NEAR(x.z, y.z, e);
  };
  near(a.transform.localPosition, b.transform.localPosition, 1e-4f);
  near(a.transform.localScale, b.transform.localScale, 1e-4f);
  near(a.transform.LocalEulerAngles(), b.transform.LocalEulerAngles(), 1e-3f);
  auto* da = a.Get<EnemyDamage>();
  auto* db = b.Get<EnemyDamage>();
  // Both must have the component or both lack it before either is read. A fatal failure leaves
  // only this call, so the rest of the tree is still compared.
  ASSERT_EQ(da == nullptr, db == nullptr);
  if (da) {
    EXPECT_EQ(da->damage, db->damage);
    EXPECT_EQ(da->Enabled(), db->Enabled());
  }
  // Checked fatally because the loop asks `b` for as many children as `a` has.
  ASSERT_EQ(a.ChildCount(), b.ChildCount());
  for (int i = 0; i < a.ChildCount(); ++i)
    ExpectSameTree(*a.Child(i), *b.Child(i), path + "/" + b.Child(i)->name);
}

TEST_F(GunRange, AKeptWeaponComesBackAsAFreshCopyOfItsTemplate) {
  const std::string kShell = "BossWeapon/MainGunShell";
  for (const std::string* weapon :
       {&kShell, &kWaves, &kRockets, &kLasers, &kTesla, &kBombs, &kBlades, &kReversible}) {
    SCOPED_TRACE(*weapon);
    Load();
    // The wait comes before the first copy is made. Otherwise the kept copies would hold the
    // damages from before the writing and the fresh one at the end those from after it, and the
    // trees would differ for that reason alone.
    Seconds(1.1f);  // the damages are in the templates
    WeaponStock stock;
    kp::Object* first = stock.Take(*weapon, {1, 2, 3}, nullptr);
    kp::Object* second = stock.Take(*weapon, {0, 0, 0}, nullptr);
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second) << "two out at once are two copies";
    Seconds(0.5f);
    // What an attack and the player's bomb do to a copy: mirrored, turned, a shot put out, a
    // damage changed, a clip running backwards.
    first->transform.localScale = {-1, 1, 1};
    first->transform.SetRotation(kp::Quat::Euler(0, 0, 77));
    for (int c = 0; c < first->ChildCount(); ++c) {
      kp::Object* child = first->Child(c);
      // A different turn for each child, 0, 13, 26 and so on, so that a reset which misses some
      // child shows in the comparison.
      child->transform.SetLocalEulerAngles({0, 0, 13.0f * static_cast<float>(c)});
      if (kp::Object* inner = child->Child(0)) inner->SetActive(false);
    }
    std::vector<EnemyDamage*> hurts;
    first->GetAllInChildren<EnemyDamage>(hurts, true);
    for (EnemyDamage* h : hurts) {
      h->damage = 1;
      h->SetEnabled(false);
    }
    std::vector<kp::Animation*> anims;
    first->GetAllInChildren<kp::Animation>(anims, true);
    for (kp::Animation* a : anims)
      if (kp::AnimationState* st = a->StateAt(0)) st->speed = -1;
    // Its run ends as the template ends it: the clip's "DeleteThisObject" or the timer.
    first->SendMessage("DeleteThisObject");
    // Both endings are sent to each copy, as the templates differ in which one they use. Neither
    // may destroy the copy, and getting both must not upset the stock.
    first->SendMessage("PutAway");
    second->SendMessage("DeleteThisObject");
    second->SendMessage("PutAway");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(second->ActiveSelf());
    Seconds(0.1f);
    ASSERT_TRUE(first) << "put away, not destroyed";
    kp::Object* again = stock.Take(*weapon, {4, 5, 6}, nullptr);
    kp::Object* againToo = stock.Take(*weapon, {4, 5, 6}, nullptr);
    EXPECT_TRUE((again == first && againToo == second) || (again == second && againToo == first));
    // The count is still 2 with both copies out, so Kept includes those in use, and no third was
    // made.
    EXPECT_EQ(stock.Kept(*weapon), 2);
    // Only the first copy was spoiled above, so the comparison proves a reset only if this is the
    // one that came back.
    ASSERT_EQ(again, first);
    EXPECT_TRUE(first->ActiveInHierarchy());
    EXPECT_NEAR(kp::Vec3::Distance(first->transform.Position(), {4, 5, 6}), 0, 1e-4f);
    // No frame runs between the taking and the comparison. A running clip would otherwise have
    // moved one tree further than the other.
    kp::Object* fresh = engine_->Instantiate(*weapon, {4, 5, 6}, {});
    ASSERT_NE(fresh, nullptr);
    ExpectSameTree(*first, *fresh, first->name);
    // Its clips start again from their start, forward.
    for (kp::Animation* a : anims)
      for (int i = 0; i < a->StateCount(); ++i) {
        EXPECT_FLOAT_EQ(a->StateAt(i)->speed, 1);
        EXPECT_LT(a->StateAt(i)->Time(), 0.05);
      }
    engine_->Destroy(fresh);
  }
}

TEST_F(GunRange, ALaserGunsBeamBurnsForItsDurationAndDrawsBackUnlessThePartFell) {
  for (bool fell : {false, true}) {
    SCOPED_TRACE(fell ? "the part fell" : "standing");
    Load();
    auto* laser = engine_->FindPath("Boss/Hull/LaserGun")->Get<FireLaserEvent>();
    kp::Object* beam = laser->Laser.Get();
    auto* anim = beam->Get<kp::Animation>();
    laser->FireLaser();
    EXPECT_TRUE(laser->laserShooting);
    EXPECT_TRUE(beam->Child(0)->ActiveSelf()) << "the burning part is on";
    EXPECT_TRUE(anim->IsPlaying("LaserLaunch"));
    // Read this flag by its effect, not its name: it is the value false that keeps the beam from
    // drawing back.
    if (fell) laser->dontInvertLaser = false;
    Seconds(2.05f);
    EXPECT_FALSE(laser->laserShooting);
    // The speed is turned round in both cases; what the fallen part lacks is the playing of the
    // clip.
    EXPECT_FLOAT_EQ(anim->State("LaserLaunch")->speed, -1);
    EXPECT_EQ(anim->IsPlaying("LaserLaunch"), !fell) << "draws back only while standing";
    Seconds(3);
    EXPECT_FLOAT_EQ(anim->State("LaserLaunch")->speed, 1) << "ready for the next shot";
    EXPECT_FLOAT_EQ(anim->State("LaserLaunch")->NormalizedTime(), 0);
  }
}

TEST_F(GunRange, ABossGunLaunchesItsPoolInTurnFromWhereThePoolIs) {
  Load();
  auto* fire = engine_->FindPath("Boss/Hull/SmallGun")->Get<FireEvent>();
  kp::Object* pool = engine_->FindPath("Boss/Hull/BulletPool");
  auto* first = pool->Child(0)->Get<EnemyBullet>();
  auto* second = pool->Child(1)->Get<EnemyBullet>();
  kp::Vec3 at = pool->transform.Position();
  fire->BossGunFireBullet();
  fire->BossGunFireBullet();
  Seconds(0.05f);
  EXPECT_FALSE(first->available);
  EXPECT_FALSE(second->available);
  EXPECT_NEAR(first->enemyPosition.x, at.x, 1e-4) << "not from the middle of the world";
  EXPECT_NEAR(first->enemyPosition.y, at.y, 1e-4);
  // The index is that of the next bullet and may stand one past the end. At 2 in this pool of two
  // the next call starts over at 0, tries the first bullet and leaves 1, even though that bullet
  // is still in flight.
  EXPECT_EQ(fire->bulletIndex, 2);
  fire->BossGunFireBullet();  // back to the first, still in flight: nothing
  EXPECT_EQ(fire->bulletIndex, 1);
  EXPECT_FALSE(first->initialized);
  // A pool that lost bullets since: the index starts over instead of reading past the end.
  fire->bulletIndex = 7;
  fire->BossGunFireBullet();
  EXPECT_EQ(fire->bulletIndex, 1);
}

TEST_F(GunRange, EveryAttackHurtsThePlaneByItsOwnDamageAtStage12) {
  struct Case {
    const std::string* weapon;  // null: the regular shell
    const char* part;           // the damaging part, under the copy
    float along;                // how far down the part's own axis the plane sits
    float wait;                 // seconds before the plane flies in (the waves part first)
    int damage;
  } cases[] = {
      {nullptr, "ShellHolder/Shell", 0, 0, 80},
      {&kWaves, "Lane0/Orb", 0, 0.6f, 230},
      {&kRockets, "Rocket0/AnimationHolder/Rocket", 0, 0, 180},
      {&kLasers, "Laser0/LaserHolder/AnimationHolder/LaserOrange", 6, 0, 130},
      {&kReversible, "Laser1/LaserHolder/AnimationHolder/LaserOrange", 6, 0, 130},
      {&kTesla, "Field", 0, 0, 155},
      {&kBombs, "Bomb0/Blast", 0, 0, 150},
      {&kBlades, "Blade0/AnimationHolder/BladeHolderRotation/EnemyBlades", 0, 0, 210},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.part);
    Load(12);
    MainGunFireEvent* gun = Gun();
    if (c.weapon) gun->uniqueWeapon = *c.weapon;
    Seconds(1.1f);
    if (c.weapon)
      Unique(3, *c.weapon);
    else
      gun->Fire();
    Seconds(c.wait);
    KobbinPlaneState& plane = MainRun().kobbinPlane;
    // Without armor the loss of health equals the damage of the hit, and 5000 is far above the
    // largest damage here, 230, so the plane outlives it.
    plane.armor = 0;
    plane.health = 5000;
    kp::Object* planeObject = engine_->FindPath("KobbinPlaneGameplayHOLDER");
    int hit = 0;
    // Up to 4 seconds, ending with the frame of the first hit so that a second one is not added to
    // it. Copy and part are looked up again on each frame, and the plane is set on the part
    // wherever it has moved.
    for (int frame = 0; frame < 240 && hit == 0; ++frame) {
      kp::Object* copy = c.weapon ? gun->gun.Get() : gun->gunRegular.Get();
      kp::Object* part = copy ? copy->Find(c.part) : nullptr;
      if (part && part->ActiveInHierarchy()) {
        // The offset is turned with the part, so the plane stays on the beam whatever its angle:
        // with 6 and no turn it sits 6 units below the part's origin, inside the beam and not at
        // its root.
        kp::Vec3 at =
            part->transform.Position() + part->transform.Rotation() * kp::Vec3{0, -c.along, 0};
        planeObject->transform.SetPosition({at.x, at.y, 0});
      }
      engine_->Frame();
      hit = 5000 - plane.health;
    }
    EXPECT_EQ(hit, c.damage);
    if (!c.weapon || c.weapon == &kWaves) {
      // The shell or the wave shot goes out on the plane; it is not destroyed, so its kept
      // copy comes back whole at a later attack.
      kp::Object* copy = c.weapon ? gun->gun.Get() : gun->gunRegular.Get();
      kp::Object* part = copy ? copy->Find(c.part) : nullptr;
      ASSERT_NE(part, nullptr);
      EXPECT_FALSE(part->ActiveSelf());
    }
  }
}

TEST_F(GunRange, TheWeaponCopiesHoldWhatTheirComponentsLookUpInAGameplayScene) {
  Load();
  kptest::NeedsCheck check(engine_->Content());
  // The bare plane of the range lacks its HUD; the gun and what it copies lack nothing.
  std::vector<std::string> lines = check.Scene("GunRange");
  EXPECT_FALSE(lines.empty()) << "the bare plane's missing HUD shows the check ran";
  // Only lines that name a weapon or something under the boss's hull count against the test; those
  // about the plane are let through.
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("BossWeapon/"), std::string::npos) << line;
    EXPECT_EQ(line.find("Boss/Hull"), std::string::npos) << line;
  }
}

}  // namespace
