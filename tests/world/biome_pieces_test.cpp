// The Ice, Wasteland, Lava and Jungle terrain pieces: every stored piece is made and read as the
// chain reads it (its `MoveBg`, where the next piece attaches, where it counts as passed, what may
// follow), and the stages built from them load cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/MoveBg.h"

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
      {"Jungle", MoveBg::stage::jungle}};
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
  kp::Engine& Make(const std::string& contentDir) {
    kp::EngineConfig config = kptest::ConfigFor(contentDir);
    config.headless = true;
    engine_ = std::make_unique<kp::Engine>(config);
    engine_->AddModule(kp::CreatePhysicsModule(engine_->Config()));
    engine_->AddModule(kp::CreateAnimationModule(engine_->Config()));
    engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
    engine_->AddModule(kp::CreateAudioModule(engine_->Config()));
    return *engine_;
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

}  // namespace
