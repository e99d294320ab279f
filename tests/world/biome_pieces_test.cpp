// The terrain pieces of the stages laid from the shared piece (Ice, Wasteland, Lava, Jungle, Dark
// Woods, Tropic): every stored piece is made and read as the chain reads it (its `MoveBg`, where
// the next piece attaches, where it counts as passed, what may follow), the stages built from them
// load cleanly, chain snap to snap from their own pools over many pieces, and lay the boss's ground
// (and the bridge where the biome has one) when the boss comes.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "plane/GameManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/LevelGenerator.h"
#include "world/MoveBg.h"

// Counts the boss announcements the generator is sent.
class BiomeBossCalls : public kp::Component {
  KP_COMPONENT(BiomeBossCalls)
  int summoned = 0;
  void SummonBoss() { ++summoned; }
};
KP_REGISTER(BiomeBossCalls) { t.Op("SummonBoss", &BiomeBossCalls::SummonBoss); }

namespace {

constexpr float kPieceHeight = 28;

struct Piece {
  std::string name;
  int type = 0, minimumStage = 1;
  bool bossOnly = false;
  std::vector<int> follow;
};

// Which edge a piece of each type starts with at its bottom: the art joins a piece to the one
// before only when that one's top edge is the same. Land for plain land and lakes, the road for
// roads and bridges, the river for rivers.
std::string BottomEdge(int type) {
  switch (type) {
    case 0:
    case 3:
      return "land";
    case 1:
    case 5:
      return "road";
    case 2:
      return "river";
    default:
      return "type " + std::to_string(type);
  }
}

std::vector<std::string> PieceNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 16; ++n) names.push_back("TerrainPreset" + std::to_string(n));
  names.push_back("TerrainBossBridge");
  names.push_back("TerrainBossBridge2");
  return names;
}

// The terrain kinds of these stages (the scene of each is named as its kind) and the stage their
// pieces are made for.
const std::map<std::string, MoveBg::stage>& Kinds() {
  static const std::map<std::string, MoveBg::stage> kinds = {
      {"Ice", MoveBg::stage::ice},
      {"Wasteland", MoveBg::stage::wasteland},
      {"Lava", MoveBg::stage::lava},
      {"Jungle", MoveBg::stage::jungle},
      {"DarkWoods", MoveBg::stage::darkWoods},
      {"Tropic", MoveBg::stage::tropic}};
  return kinds;
}

class BiomePieces : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
    ResetRun(Family::Main);
  }
  kp::Engine& Make(const std::string& contentDir, uint64_t seed = 1) {
    engine_.reset();  // the old engine goes before the new one is made current
    kp::EngineConfig config = kptest::ConfigFor(contentDir);
    config.headless = true;
    config.seed = seed;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    engine_->AddModule(kp::CreateAudioModule(engine_->Config()));
    return *engine_;
  }
  // The stage scene `kind` of tests/data/biomes on stage `stage`; its generator.
  LevelGenerator* LoadStage(const std::string& kind, int stage, uint64_t seed) {
    ResetRun(Family::Main);
    MainRun().levelGenerator.currentStage = stage;
    kp::Engine& engine = Make(kptest::DataDir("biomes"), seed);
    std::string error;
    EXPECT_TRUE(engine.LoadSceneNow(kind, &error)) << error;
    engine.Frame();  // the stage is laid and its boss made at the generator's start
    kp::Object* generator = engine.Find("LevelGenerator");
    return generator ? generator->Get<LevelGenerator>() : nullptr;
  }
  // The pieces of the chain, bottom first: the pool's and copies of them at the scene root.
  std::vector<kp::Object*> InChain() {
    std::vector<kp::Object*> out;
    engine_->ForEachObject([&](kp::Object& o) {
      if (MoveBg* m = o.Get<MoveBg>(); m && !m->isAvailable) out.push_back(&o);
    });
    std::sort(out.begin(), out.end(), [](kp::Object* a, kp::Object* b) {
      return a->transform.Position().y < b->transform.Position().y;
    });
    return out;
  }
  // Moves the camera rig up until the lowest piece of the chain has passed, one frame on.
  void PassLowest() {
    std::vector<kp::Object*> chain = InChain();
    ASSERT_FALSE(chain.empty());
    kp::Camera* cam = kp::Camera::Main();
    ASSERT_NE(cam, nullptr);
    float bottom = cam->transform().Position().y - cam->orthographicSize;
    float end = chain.front()->Find("EndPos")->transform.Position().y;
    kp::Object* rig = engine_->Find("CameraRig");
    ASSERT_NE(rig, nullptr);
    kp::Vec3 p = rig->transform.Position();
    p.y += end - bottom + 0.01f;
    rig->transform.SetPosition(p);
    engine_->Frame();
  }
  static std::vector<std::string> ErrorLines(const kptest::LogCapture& log) {
    std::vector<std::string> out;
    for (const std::string& line : log.lines)
      if (line.rfind("error: ", 0) == 0) out.push_back(line);
    return out;
  }
  std::unique_ptr<kp::Engine> engine_;
};

TEST_F(BiomePieces, EveryPieceAttachesAtItsTopAndHasAFollowerForEveryTypeItLists) {
  kp::Engine& engine = Make(kp::DefaultContentDir());
  std::string error;
  ASSERT_TRUE(engine.LoadSceneNow("Woods", &error)) << error;
  for (const auto& [kind, stage] : Kinds()) {
    std::vector<Piece> pieces;
    for (const std::string& name : PieceNames()) {
      std::string path = "Terrain/" + kind + "/" + name;
      SCOPED_TRACE(path);
      kptest::LogCapture log;
      kp::Object* root = engine.Instantiate(path, kp::Vec3{0, 0, 0});
      ASSERT_NE(root, nullptr);
      EXPECT_TRUE(log.lines.empty()) << log.lines.front();
      EXPECT_EQ(root->name, name + std::string(kp::kCopySuffix));
      const MoveBg* bg = root->Get<MoveBg>();
      ASSERT_NE(bg, nullptr);
      EXPECT_EQ(bg->stageSelected, stage);
      EXPECT_TRUE(bg->isAvailable);
      EXPECT_GE(bg->minimumStage, 1);
      EXPECT_FALSE(bg->availableTerrainTypes.empty());

      const kp::Object* snap = root->Find("SnapObject");
      ASSERT_NE(snap, nullptr);
      EXPECT_FLOAT_EQ(snap->transform.localPosition.x, 0);
      EXPECT_FLOAT_EQ(snap->transform.localPosition.y, kPieceHeight);
      EXPECT_FLOAT_EQ(snap->transform.localPosition.z, 0);
      const kp::Object* end = root->Find("EndPos");
      ASSERT_NE(end, nullptr);
      EXPECT_GT(end->transform.localPosition.y, 0);
      EXPECT_LE(end->transform.localPosition.y, kPieceHeight);
      const kp::Object* ground = root->Find("Ground");
      ASSERT_NE(ground, nullptr);
      EXPECT_FLOAT_EQ(ground->transform.localPosition.z, 50);

      pieces.push_back({name, bg->TerrainType, bg->minimumStage, bg->notAvailableUntilBoss,
                        bg->availableTerrainTypes});
      engine.Destroy(root);
    }
    engine.Frame();

    // The bridges wait for the boss; the rest chain normally.
    for (const Piece& p : pieces)
      EXPECT_EQ(p.bossOnly, p.name.find("Bridge") != std::string::npos) << kind << " " << p.name;
    // Piece 3 opens the stage, before any piece can be chosen by stage.
    EXPECT_EQ(pieces[2].minimumStage, 1) << kind;

    for (const Piece& p : pieces) {
      SCOPED_TRACE(kind + "/" + p.name);
      std::set<std::string> edges;
      for (int type : p.follow) {
        edges.insert(BottomEdge(type));
        // A follower of the normal chain, allowed wherever this piece is.
        bool found = false;
        for (const Piece& q : pieces)
          found = found || (!q.bossOnly && q.type == type && q.minimumStage <= p.minimumStage);
        EXPECT_TRUE(found) << "no piece of type " << type << " follows";
      }
      // Everything that may follow starts with the same edge, the one this piece's art ends in.
      EXPECT_EQ(edges.size(), 1u) << "followers start with " << edges.size() << " kinds of edge";
    }
  }
}

TEST_F(BiomePieces, EveryStageLoadsAndFliesLaidByTheChainWithoutAnError) {
  for (const auto& [scene, stage] : Kinds()) {
    SCOPED_TRACE(scene);
    kptest::LogCapture log;
    kp::Engine& engine = Make(kptest::DataDir("biomes"));
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow(scene, &error)) << error;
    kptest::RunFrames(engine, 120);
    for (const std::string& line : log.lines) EXPECT_NE(line.rfind("error: ", 0), 0u) << line;
    // The stage is laid by the chain from the kind's own pieces, one on top of the other.
    kp::Object* generator = engine.Find("LevelGenerator");
    ASSERT_NE(generator, nullptr);
    std::vector<float> bottoms;
    for (int i = 0; i < generator->ChildCount(); ++i) {
      const MoveBg* bg = generator->Child(i)->Get<MoveBg>();
      ASSERT_NE(bg, nullptr);
      EXPECT_EQ(bg->stageSelected, stage);
      if (!bg->isAvailable) bottoms.push_back(generator->Child(i)->transform.Position().y);
    }
    std::sort(bottoms.begin(), bottoms.end());
    ASSERT_GE(bottoms.size(), 3u) << "the chain laid the stage";
    for (size_t i = 1; i < bottoms.size(); ++i)
      EXPECT_FLOAT_EQ(bottoms[i] - bottoms[i - 1], kPieceHeight);
    engine_.reset();
  }
}

// The chain goes on as a long flight has it: the oldest piece passes back to the pool and the next
// is chosen, 150 times over. Every piece sits on the attach point of the one before and is of a
// type that one admits, on the first stage and on a later one, with no step left without a piece
// that may follow (which would be logged).
TEST_F(BiomePieces, EveryStageChainsSnapToSnapOverManyPiecesFromItsOwnPool) {
  for (const auto& [kind, stage] : Kinds()) {
    for (int onStage : {1, 4}) {
      for (uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(kind + " stage " + std::to_string(onStage) + " seed " + std::to_string(seed));
        kptest::LogCapture log;
        LevelGenerator* gen = LoadStage(kind, onStage, seed);
        ASSERT_NE(gen, nullptr);
        std::set<std::string> used;
        for (int step = 0; step < 150; ++step) {
          std::vector<kp::Object*> chain = InChain();
          ASSERT_FALSE(chain.empty());
          if (chain.size() >= 8) chain.front()->Get<MoveBg>()->isAvailable = true;
          kp::Object* last = gen->activeTerrain.Get();
          ASSERT_NE(last, nullptr);
          kp::Vec3 snap = last->Find("SnapObject")->transform.Position();
          ASSERT_TRUE(gen->ChainNextPiece());
          kp::Object* next = gen->activeTerrain.Get();
          ASSERT_NE(next, last);
          EXPECT_FLOAT_EQ(next->transform.Position().x, snap.x) << next->name;
          EXPECT_FLOAT_EQ(next->transform.Position().y, snap.y) << next->name;
          const MoveBg* bg = next->Get<MoveBg>();
          EXPECT_TRUE(last->Get<MoveBg>()->Admits(bg->TerrainType))
              << last->name << " then " << next->name;
          EXPECT_EQ(bg->stageSelected, stage) << next->name;
          EXPECT_FALSE(bg->notAvailableUntilBoss) << next->name;
          EXPECT_LE(bg->minimumStage, onStage) << next->name;
          used.insert(next->name.substr(0, next->name.find(' ')));
        }
        EXPECT_GE(used.size(), 10u) << "the chain draws on most of the pool";
        for (const std::string& line : ErrorLines(log)) ADD_FAILURE() << line;
        engine_.reset();
      }
    }
  }
}

// Flown piece by piece through the boss's approach, with the bosses of stages 1, 2 and 3 (a plane
// over any ground, a ship on the river, a tank on land): once the sixth piece has passed, every
// piece laid is of the boss's ground (or, for the plane, one the piece before admits); the bridge
// comes where the biome's table asks for one (the Dark Woods, after land, for the ship), never
// else; the boss is announced once, and nothing is logged.
TEST_F(BiomePieces, TheBossApproachLaysTheBossesGroundAndTheBiomesBridge) {
  for (const auto& [kind, stage] : Kinds()) {
    bool bridged = false;
    for (int onStage : {1, 2, 3}) {
      for (uint64_t seed = 1; seed <= 6; ++seed) {
        SCOPED_TRACE(kind + " stage " + std::to_string(onStage) + " seed " + std::to_string(seed));
        kptest::LogCapture log;
        LevelGenerator* gen = LoadStage(kind, onStage, seed);
        ASSERT_NE(gen, nullptr);
        BiomeBossCalls* calls = gen->object().Add<BiomeBossCalls>();
        const int bossType = gen->currentBossAvailableTerrainType;
        EXPECT_EQ(bossType, (std::vector<int>{-1, 2, 0})[static_cast<size_t>(onStage - 1)]);
        for (int pass = 1; pass <= 14; ++pass) {
          kp::Object* before = gen->activeTerrain.Get();
          int beforeType = gen->activeTerrainProperties->TerrainType;
          PassLowest();
          EXPECT_EQ(MainRun().levelGenerator.terrainsPassed, pass);
          if (pass < 6) continue;
          std::vector<kp::Object*> chain = InChain();
          auto from = std::find(chain.begin(), chain.end(), before);
          ASSERT_NE(from, chain.end()) << "the piece that was on top is still in the chain";
          bool bridge = false;
          for (auto it = from + 1; it != chain.end(); ++it) {
            const MoveBg* bg = (*it)->Get<MoveBg>();
            kp::Vec3 snap = (*(it - 1))->Find("SnapObject")->transform.Position();
            EXPECT_FLOAT_EQ((*it)->transform.Position().y, snap.y) << (*it)->name;
            if ((*it)->name == "TerrainBossBridge" && pass == 6) {
              bridge = true;
              continue;
            }
            EXPECT_EQ((*it)->name.find("Bridge"), std::string::npos)
                << "the approach lays no bridge by itself: it would announce the boss again";
            if (bossType == -1) {
              EXPECT_TRUE((*(it - 1))->Get<MoveBg>()->Admits(bg->TerrainType)) << (*it)->name;
            } else {
              EXPECT_EQ(bg->TerrainType, bossType) << (*it)->name;
            }
          }
          if (pass == 6) {
            bool wanted = stage == MoveBg::stage::darkWoods && bossType == 2 &&
                          (beforeType == 0 || beforeType == 3);
            EXPECT_EQ(bridge, wanted) << "after a piece of type " << beforeType;
            EXPECT_EQ(MainRun().moveBg.hasBridge, wanted);
            bridged = bridged || bridge;
          }
        }
        EXPECT_EQ(calls->summoned, 1) << "the boss is announced once a stage";
        for (const std::string& line : ErrorLines(log)) ADD_FAILURE() << line;
        engine_.reset();
      }
    }
    if (stage == MoveBg::stage::darkWoods) {
      EXPECT_TRUE(bridged) << "the bridge came for the ship";
    }
  }
}

}  // namespace
