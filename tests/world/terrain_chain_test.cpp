// The terrain chain in a small scene (tests/data/chain): pieces follow one another snap to snap
// by their follow-up types, minimum stage and the boss-only mark; a piece counts as passed once
// its end reaches the bottom of the view; the bridge goes where the boss needs one and the boss
// is announced once; a step with no piece that may follow goes on with a free piece and says so.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "plane/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/plane/WoodsScene.h"
#include "world/LevelGenerator.h"
#include "world/MoveBg.h"

// Counts the boss announcements the generator is sent.
class BossCallSpy : public kp::Component {
  KP_COMPONENT(BossCallSpy)
  int summoned = 0;
  int summoning = 0;
  void SummonBoss() { ++summoned; }
  void SummoningBoss() { ++summoning; }
};
KP_REGISTER(BossCallSpy) {
  t.Op("SummonBoss", &BossCallSpy::SummonBoss);
  t.Op("SummoningBoss", &BossCallSpy::SummoningBoss);
}

namespace {

class Chain : public ::testing::Test {
 protected:
  void Load(uint64_t seed = 1, int stage = 1, const char* scene = "Chain") {
    engine_.reset();  // the old engine goes before the new one is made current
    ResetRun(Family::Main);
    MainRun().levelGenerator.currentStage = stage;
    kp::EngineConfig config = kptest::ConfigFor(kptest::DataDir("chain"));
    config.seed = seed;
    engine_ = std::make_unique<kp::Engine>(config);
    std::string error;
    ASSERT_TRUE(engine_->LoadSceneNow(scene, &error)) << error;
    gen = engine_->FindPath("LevelGenerator")->Get<LevelGenerator>();
    spy = gen->object().Add<BossCallSpy>();
    camera = engine_->FindPath("Main Camera");
    pace = engine_->FindPath("Rig")->Get<GameManager>();
    engine_->Frame();
  }
  void TearDown() override {
    engine_.reset();
    ResetRun(Family::Main);
  }
  kp::Object* Piece(const std::string& name) { return engine_->FindPath("LevelGenerator/" + name); }
  MoveBg* Bg(const std::string& name) { return Piece(name)->Get<MoveBg>(); }
  static kp::Vec3 SnapOf(const kp::Object* piece) {
    return piece->Find("SnapObject")->transform.Position();
  }
  // The pieces of the chain, bottom first: the pool's and copies of them at the scene root (not
  // those a switch of terrain kind left behind, which count no more).
  std::vector<kp::Object*> InChain() {
    std::vector<kp::Object*> out;
    engine_->ForEachObject([&](kp::Object& o) {
      if (MoveBg* m = o.Get<MoveBg>(); m && !m->isAvailable && m->Enabled()) out.push_back(&o);
    });
    std::sort(out.begin(), out.end(), [](kp::Object* a, kp::Object* b) {
      return a->transform.Position().y < b->transform.Position().y;
    });
    return out;
  }
  // Checks that every piece of the chain sits on the attach point of the one before and (but for
  // the boss's approach, which lays the boss's ground) is of a type that one admits; returns the
  // names bottom first.
  std::vector<std::string> CheckedChain(bool byType = true) {
    std::vector<kp::Object*> chain = InChain();
    std::vector<std::string> names;
    for (size_t i = 0; i < chain.size(); ++i) {
      names.push_back(chain[i]->name);
      if (i == 0) continue;
      kp::Vec3 base = chain[i]->transform.Position(), snap = SnapOf(chain[i - 1]);
      EXPECT_FLOAT_EQ(base.x, snap.x) << chain[i]->name;
      EXPECT_FLOAT_EQ(base.y, snap.y) << chain[i]->name;
      if (byType) {
        EXPECT_TRUE(chain[i - 1]->Get<MoveBg>()->Admits(chain[i]->Get<MoveBg>()->TerrainType))
            << chain[i - 1]->name << " then " << chain[i]->name;
      }
    }
    return names;
  }
  // The camera where the bottom of its view (16 below its centre) is at `y`, one frame on.
  void ViewBottomAt(float y) {
    camera->transform.SetPosition({0, y + 16, -10});
    engine_->Frame();
  }
  // Moves the view up until the chain's lowest piece has passed.
  void PassLowest() {
    std::vector<kp::Object*> chain = InChain();
    ASSERT_FALSE(chain.empty());
    ViewBottomAt(chain.front()->Find("EndPos")->transform.Position().y);
  }

  std::unique_ptr<kp::Engine> engine_;
  LevelGenerator* gen = nullptr;
  BossCallSpy* spy = nullptr;
  kp::Object* camera = nullptr;
  GameManager* pace = nullptr;
};

TEST_F(Chain, TheStageIsLaidSnapToSnapByTypeStageAndBossMark) {
  bool lateSeen = false;
  for (int stage : {1, 3}) {
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      SCOPED_TRACE("stage " + std::to_string(stage) + " seed " + std::to_string(seed));
      Load(seed, stage);
      std::vector<std::string> names = CheckedChain();
      ASSERT_EQ(names.size(), 8u) << "terenaUPocetku pieces, the first one included";
      EXPECT_EQ(names.front(), "TerrainPreset3");
      EXPECT_EQ(gen->activeTerrain.Get(), InChain().back());
      EXPECT_EQ(gen->snapObject.Get(), InChain().back()->Find("SnapObject"));
      for (const std::string& n : names) {
        EXPECT_NE(n.find("Boss"), 0u) << "boss-only pieces wait for the boss";
        EXPECT_EQ(n.find("Bridge"), std::string::npos);
        if (n.starts_with("Late")) {
          EXPECT_EQ(stage, 3) << "a piece of stage 3 on stage " << stage;
          lateSeen = true;
        }
      }
      EXPECT_EQ(gen->object().ChildCount(), 10) << "copies join the chain outside the pool";
      EXPECT_EQ(spy->summoning, 1) << "the boss is made once the stage is laid";
    }
  }
  EXPECT_TRUE(lateSeen) << "on stage 3 the stage-3 piece is among the candidates";
}

TEST_F(Chain, APoolWithNoFreeFollowerChainsACopyAndStaysAsItWas) {
  Load();
  gen->RepositionTerrain();  // seven more, with most of the pool already in the chain
  std::vector<std::string> names = CheckedChain();
  EXPECT_EQ(names.size(), 15u);
  EXPECT_EQ(gen->object().ChildCount(), 10);
  int copies = 0;
  for (kp::Object* o : InChain())
    if (o->Parent() != &gen->object()) {
      ++copies;
      EXPECT_TRUE(o->name.ends_with(kp::kCopySuffix)) << o->name;
    }
  EXPECT_GT(copies, 0);
}

TEST_F(Chain, APieceIsPassedOnceItsEndReachesTheBottomOfTheView) {
  Load();
  kp::Object* first = Piece("TerrainPreset3");
  float end = first->Find("EndPos")->transform.Position().y;  // -16 + 10
  ViewBottomAt(end - 0.01f);
  EXPECT_FALSE(Bg("TerrainPreset3")->isAvailable);
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 0);
  ViewBottomAt(end);
  EXPECT_TRUE(Bg("TerrainPreset3")->isAvailable) << "back in the pool";
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 1);
  ViewBottomAt(end + 5);
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 1) << "counted once";
  // A free piece parked beside the play area is never counted.
  ViewBottomAt(1000);
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 8);
}

TEST_F(Chain, TheBridgeGoesWhereTheBossNeedsOne) {
  struct Case {
    MoveBg::stage biome;
    int lastType, bossType;
    const char* bridge;  // null: none
  };
  const Case cases[] = {
      {MoveBg::stage::woods, 0, 2, "TerrainBossBridge"},
      {MoveBg::stage::woods, 3, 2, "TerrainBossBridge"},
      {MoveBg::stage::woods, 5, 2, "TerrainBossBridge"},
      {MoveBg::stage::woods, 1, 0, "TerrainBossBridge2"},
      {MoveBg::stage::woods, 2, 0, "TerrainBossBridge2"},
      {MoveBg::stage::woods, 4, 0, "TerrainBossBridge2"},
      {MoveBg::stage::woods, 1, 2, nullptr},
      {MoveBg::stage::woods, 0, -1, nullptr},
      {MoveBg::stage::darkWoods, 3, 2, "TerrainBossBridge"},
      {MoveBg::stage::darkWoods, 5, 2, nullptr},
      {MoveBg::stage::darkWoods, 1, 0, nullptr},
      {MoveBg::stage::ice, 0, 2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(static_cast<int>(c.biome)) + " " + std::to_string(c.lastType) +
                 " " + std::to_string(c.bossType));
    Load();
    kp::Object* last = gen->activeTerrain.Get();
    gen->activeTerrainProperties->TerrainType = c.lastType;
    gen->currentBossAvailableTerrainType = c.bossType;
    kp::Vec3 snap = SnapOf(last);
    gen->RepositionTerrainForBoss(c.biome);
    if (!c.bridge) {
      EXPECT_EQ(gen->activeTerrain.Get(), last);
      EXPECT_FALSE(MainRun().moveBg.hasBridge);
      continue;
    }
    ASSERT_EQ(gen->activeTerrain->name, c.bridge);
    EXPECT_FALSE(Bg(c.bridge)->isAvailable);
    EXPECT_FLOAT_EQ(Piece(c.bridge)->transform.Position().y, snap.y);
    EXPECT_TRUE(MainRun().moveBg.hasBridge);
  }
}

TEST_F(Chain, DuringTheApproachOnlyTheBossesGroundFollows) {
  struct Case {
    int bossType;
    std::vector<std::string> allowed;  // name prefixes
  };
  const Case cases[] = {
      {1, {"Road", "BossRoad", "Late"}},  // the boss-only road too; Late is of stage 3
      {2, {"River"}},
      {-1, {"Road", "BossRoad", "River"}},  // what the active piece admits: roads, the river
  };
  for (const Case& c : cases) {
    for (uint64_t seed = 1; seed <= 6; ++seed) {
      SCOPED_TRACE(std::to_string(c.bossType) + " seed " + std::to_string(seed));
      Load(seed);
      // Free the chain but its top piece, a road, so the approach has the whole pool.
      for (kp::Object* o : InChain())
        if (o != gen->activeTerrain.Get()) o->Get<MoveBg>()->isAvailable = true;
      gen->activeTerrainProperties->availableTerrainTypes = {1, 2};
      gen->currentBossAvailableTerrainType = c.bossType;
      gen->RepositionSingleTerrainForBoss();
      const std::string& got = gen->activeTerrain->name;
      bool fits = std::any_of(c.allowed.begin(), c.allowed.end(),
                              [&](const std::string& p) { return got.starts_with(p); });
      EXPECT_TRUE(fits) << got;
      EXPECT_FALSE(got.starts_with("Late")) << "stage 3 piece on stage 1";
    }
  }
}

TEST_F(Chain, TheBossIsAnnouncedAtTheStagesEndOrWhenItsBridgePasses) {
  kptest::LogCapture log;  // one river in the pool: the approach runs out of river, and says so
  for (int bossType : {-1, 2}) {
    SCOPED_TRACE(bossType);
    Load(3);
    gen->currentBossAvailableTerrainType = bossType;
    // The sixth pass starts the approach: the bridge for a river boss after a land piece.
    for (int pass = 1; pass <= 5; ++pass) PassLowest();
    EXPECT_FALSE(pace->bossTime);
    gen->activeTerrainProperties->TerrainType = 0;
    PassLowest();
    EXPECT_TRUE(pace->bossTime);
    bool bridged = bossType == 2;
    EXPECT_EQ(MainRun().moveBg.hasBridge, bridged);
    EXPECT_EQ(InChain().back()->name == "TerrainBossBridge", bridged);
    for (int pass = 7; pass <= 8; ++pass) PassLowest();
    EXPECT_EQ(spy->summoned, bridged ? 0 : 1) << "at the eighth pass unless a bridge waits";
    if (bridged) {
      PassLowest();  // the bridge
      EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 9);
      EXPECT_EQ(spy->summoned, 1);
    }
    for (int pass = 0; pass < 3; ++pass) PassLowest();
    EXPECT_EQ(spy->summoned, 1) << "once a stage";
    CheckedChain(false);
  }
}

TEST_F(Chain, AStepWithNoPieceThatMayFollowGoesOnWithAFreePieceAndSaysSoOnce) {
  Load();
  for (kp::Object* o : InChain()) o->Get<MoveBg>()->isAvailable = o != gen->activeTerrain.Get();
  kptest::LogCapture log;
  gen->activeTerrainProperties->availableTerrainTypes = {9};
  ASSERT_TRUE(gen->ChainNextPiece());
  EXPECT_TRUE(gen->activeTerrainProperties->isAvailable == false);
  gen->activeTerrainProperties->availableTerrainTypes = {9};
  gen->ChainNextPiece();
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("LevelGenerator"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("no piece may follow"), std::string::npos) << log.lines[0];
  // Nothing free and nothing that may follow: the chain waits at its end.
  for (int i = 0; i < gen->object().ChildCount(); ++i)
    gen->object().Child(i)->Get<MoveBg>()->isAvailable = false;
  kp::Object* last = gen->activeTerrain.Get();
  gen->activeTerrainProperties->availableTerrainTypes = {9};
  EXPECT_FALSE(gen->ChainNextPiece());
  EXPECT_EQ(gen->activeTerrain.Get(), last);
  // No free piece of the boss's ground during the approach: the usual rules go on.
  Load();
  for (kp::Object* o : InChain()) o->Get<MoveBg>()->isAvailable = true;
  Bg("River")->isAvailable = false;
  gen->currentBossAvailableTerrainType = 2;
  kp::Object* before = gen->activeTerrain.Get();
  gen->RepositionSingleTerrainForBoss();
  EXPECT_NE(gen->activeTerrain->name, "River");
  EXPECT_TRUE(before->Get<MoveBg>()->Admits(gen->activeTerrainProperties->TerrainType));
  EXPECT_FLOAT_EQ(gen->activeTerrain->transform.Position().y, SnapOf(before).y);
}

TEST_F(Chain, AChainedPieceBringsFreshNests) {
  Load();
  kp::Object* land = Piece("Land");
  auto liveNests = [&] {
    std::vector<kp::Object*> out;
    for (int i = 0; i < land->ChildCount(); ++i)
      if (land->Child(i)->name == std::string("Nest") + std::string(kp::kCopySuffix))
        out.push_back(land->Child(i));
    return out;
  };
  Bg("Land")->isAvailable = true;
  gen->activeTerrainProperties->availableTerrainTypes = {0};
  ASSERT_TRUE(gen->ChainNextPiece());
  ASSERT_EQ(gen->activeTerrain.Get(), land);
  engine_->Frame();
  std::vector<kp::Object*> first = liveNests();
  ASSERT_EQ(first.size(), 1u);
  EXPECT_TRUE(first[0]->ActiveInHierarchy());
  EXPECT_FLOAT_EQ(first[0]->transform.Position().y, land->transform.Position().y + 5);
  first[0]->Child(0)->SetActive(true);  // a member woke (and was shot down)
  // Passed, then chained again: the old nest goes, a sleeping one comes.
  Bg("Land")->isAvailable = true;
  gen->activeTerrainProperties->availableTerrainTypes = {0};
  ASSERT_TRUE(gen->ChainNextPiece());
  engine_->Frame();
  std::vector<kp::Object*> second = liveNests();
  ASSERT_EQ(second.size(), 1u);
  EXPECT_NE(second[0], first[0]);
  EXPECT_FALSE(second[0]->Child(0)->ActiveSelf());
  EXPECT_FLOAT_EQ(second[0]->transform.Position().y, land->transform.Position().y + 5);
  EXPECT_FALSE(land->Find("Nests")->ActiveSelf()) << "the kept nests sleep on";
}

TEST(TerrainKinds, EachKindIsFollowedByTheNext) {
  EXPECT_EQ(LevelGenerator::NextTerrainKind("Woods"), "Ice");
  EXPECT_EQ(LevelGenerator::NextTerrainKind("Ice"), "Wasteland");
  EXPECT_EQ(LevelGenerator::NextTerrainKind("Wasteland"), "Woods");
  EXPECT_EQ(LevelGenerator::NextTerrainKind("WoodsCopy2"), "");
}

}  // namespace

namespace {

// The Woods pool: every type a piece admits is in the pool, and a flight over the stage lays,
// passes and reuses pieces snap to snap.
TEST(WoodsChain, ThePoolHasAFollowerForEveryTypeAndTheFlightRunsOverAJoinedChain) {
  woods::Scene scene;
  std::string error;
  ASSERT_TRUE(scene.Load(&error)) << error;
  kp::Object* pool = scene.Named("LevelGenerator");
  ASSERT_NE(pool, nullptr);
  std::vector<int> types;
  for (int i = 0; i < pool->ChildCount(); ++i)
    types.push_back(pool->Child(i)->Get<MoveBg>()->TerrainType);
  for (int i = 0; i < pool->ChildCount(); ++i) {
    const MoveBg* m = pool->Child(i)->Get<MoveBg>();
    ASSERT_FALSE(m->availableTerrainTypes.empty()) << pool->Child(i)->name;
    for (int t : m->availableTerrainTypes)
      EXPECT_NE(std::find(types.begin(), types.end(), t), types.end())
          << pool->Child(i)->name << " admits type " << t << ", which no piece has";
  }
  EXPECT_EQ(pool->ChildCount(), 18);

  scene.Tap(woods::Scene::Point(270, 450));  // the start circle
  kptest::LogCapture log;                    // the later waves' families are still to come
  std::vector<kp::Object*> seen;
  for (int second = 0; second < 90; ++second) {
    scene.Frames(60);
    std::vector<std::pair<float, kp::Object*>> chain;
    for (int i = 0; i < pool->ChildCount(); ++i)
      if (!pool->Child(i)->Get<MoveBg>()->isAvailable)
        chain.push_back({pool->Child(i)->transform.Position().y, pool->Child(i)});
    std::sort(chain.begin(), chain.end());
    for (size_t i = 1; i < chain.size(); ++i)
      EXPECT_FLOAT_EQ(chain[i].first,
                      chain[i - 1].second->Find("SnapObject")->transform.Position().y)
          << chain[i].second->name;
    for (auto& [y, piece] : chain) seen.push_back(piece);
    // The chain reaches past the top of the view: no sky shows above the ground.
    kp::Camera* cam = kp::Camera::Main();
    ASSERT_FALSE(chain.empty());
    EXPECT_GE(chain.back().second->Find("SnapObject")->transform.Position().y,
              cam->transform().Position().y + cam->orthographicSize)
        << "second " << second;
  }
  // Laid at once, the stage's pieces pass; from the sixth pass on one piece joins per pass.
  EXPECT_GE(MainRun().levelGenerator.terrainsPassed, 10);
  std::sort(seen.begin(), seen.end());
  EXPECT_GT(std::unique(seen.begin(), seen.end()) - seen.begin(), 8) << "passed pieces come back";
}

}  // namespace

namespace {

TEST_F(Chain, TheTerrainKindSwitchesInTheRunningScene) {
  Load(1, 4, "Wasteland");
  ViewBottomAt(InChain().front()->Find("EndPos")->transform.Position().y);  // one passed
  MainRun().moveBg.hasBridge = true;
  camera->transform.SetPosition({0, 500, -10});  // the warp: the view far above the old chain

  gen->StartRoutine("LoadNewTerrains", {});
  kptest::RunFrames(*engine_, 20);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 5);
  kptest::RunFrames(*engine_, 200);  // the pieces one by one, then 3 s
  ASSERT_EQ(gen->object().ChildCount(), 18) << "sixteen pieces and two bridges of the new kind";
  for (int n = 1; n <= 16; ++n) {
    kp::Object* piece = gen->object().Child(n - 1);
    EXPECT_EQ(piece->name, "TerrainPreset" + std::to_string(n));
    if (piece->Get<MoveBg>()->isAvailable) {
      EXPECT_FLOAT_EQ(piece->transform.localPosition.x, -100.0f - 35.0f * (n - 1));
    }
  }
  EXPECT_EQ(gen->object().Child(16)->name, "TerrainBossBridge");
  EXPECT_EQ(gen->object().Child(17)->name, "TerrainBossBridge2");
  std::vector<std::string> names = CheckedChain();
  ASSERT_EQ(names.size(), 8u);
  EXPECT_FLOAT_EQ(InChain().front()->transform.Position().y, 500 - 22.2f);
  for (kp::Object* o : InChain()) EXPECT_EQ(o->Parent(), &gen->object()) << o->name;
  EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, 0);
  EXPECT_FALSE(MainRun().moveBg.hasBridge);
  EXPECT_FLOAT_EQ(pace->speed, 30);
  EXPECT_EQ(spy->summoning, 2) << "the boss of the first layout, then the new stage's";
}

TEST_F(Chain, ASceneOfNoTerrainKindKeepsItsTerrainAndSaysSo) {
  Load();
  kptest::LogCapture log;
  gen->StartRoutine("LoadNewTerrains", {});
  kptest::RunFrames(*engine_, 240);
  EXPECT_EQ(MainRun().levelGenerator.currentStage, 1);
  EXPECT_EQ(gen->object().ChildCount(), 10);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("\"Chain\" is no terrain kind"), std::string::npos) << log.lines[0];
}

}  // namespace
