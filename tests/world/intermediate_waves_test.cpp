// Every wave of the three families (Basic, Intermediate, Advanced), each copied onto Woods on
// its own, above the view, as a spawn marker makes it: its slots set off one after another, it
// flies without a log line, what it carries (enemies, fences, rockets, beams) comes into the view
// and stays inside its width, and the wave removes itself once its last flight is over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/EnemySpawn.h"
#include "world/SetEnemyWave.h"
#include "world/WaveChoice.h"

namespace {

std::vector<std::string> WaveNames() {
  std::vector<std::string> names;
  for (int n = 1; n <= 24; ++n)
    names.push_back("EnemyWaves/Basic/EnemyWaveBasic" + std::to_string(n));
  for (int n = 1; n <= 22; ++n)
    names.push_back("EnemyWaves/Intermediate/EnemyWaveIntermediate" + std::to_string(n));
  for (int n = 1; n <= 10; ++n)
    names.push_back("EnemyWaves/Advanced/EnemyWaveAdvanced" + std::to_string(n));
  return names;
}

TEST(IntermediateWaves, EveryWaveOfTheThreeFamiliesFliesIntoTheViewWithoutALogLineAndEnds) {
  for (const std::string& name : WaveNames()) {
    SCOPED_TRACE(name);
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    auto engine = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine, nullptr) << error;
    kp::Camera* camera = kp::Camera::Main();
    ASSERT_NE(camera, nullptr);
    kptest::LogCapture logs;
    float top = camera->transform().Position().y + 18.5f;
    kp::Ptr<kp::Object> wave(engine->Instantiate(name, {0, top, 1}, {}, nullptr, &error));
    ASSERT_TRUE(wave) << error;
    // Only the first slot sets off at once; the others wait for their turn.
    EnemySpawn* spawn = wave->Get<EnemySpawn>();
    ASSERT_NE(spawn, nullptr);
    for (int i = 1; spawn->timeBetweenSpawn > 0 && i < wave->ChildCount(); ++i) {
      kp::Animation* flight = wave->Child(i)->Child(0)->Get<kp::Animation>();
      ASSERT_NE(flight, nullptr) << "slot " << i;
      EXPECT_FALSE(flight->IsPlaying()) << "slot " << i << " flies before its turn";
    }
    bool seen = false;
    float widest = 0;
    for (int f = 0; f < 60 * 20 && wave; ++f) {
      engine->Frame();
      if (!wave) continue;
      const kp::Vec3 cam = camera->transform().Position();
      std::vector<kp::Collider2D*> shapes;
      wave->GetAllInChildren(shapes);
      for (kp::Collider2D* c : shapes) {
        kp::Vec3 at = c->transform().Position();
        if (std::abs(at.y - cam.y) >= 14) continue;
        seen = true;
        if (c->object().tag == "Enemy") widest = std::max(widest, std::abs(at.x - cam.x));
      }
    }
    EXPECT_TRUE(seen) << "what the wave carries came into the view";
    EXPECT_LT(widest, 9.0f) << "its enemies stay inside the 18-unit-wide view";
    EXPECT_FALSE(wave) << "the wave is gone after its flights";
    EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
    engine.reset();
  }
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

// The goblin squadrons a marker paints for the player's strength: every slot's body and hit
// flash take the colour (a fully upgraded plane on stage 5: orange, grade 3); a wave that is
// not painted keeps its own goblins.
TEST(IntermediateWaves, AMarkerOnWoodsPaintsEverySlotOfTheRecolouredWaves) {
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  std::string error;
  auto engine = kptest::LoadGameScene("Woods", &error);
  ASSERT_NE(engine, nullptr) << error;
  SetEnemyWave* marker = engine->FindComponent<SetEnemyWave>(true);
  ASSERT_NE(marker, nullptr);
  ASSERT_FALSE(marker->Orange3.empty());
  ASSERT_FALSE(marker->Hit3.empty());
  MainRun().kobbinPlane.enemyLevelIndex = 36;
  marker->currentStage = 5;
  kptest::LogCapture logs;
  auto sprite = [](kp::Object* o) { return o->Get<kp::SpriteRenderer>()->sprite; };
  struct Case {
    int family, index;
  };
  for (Case c : {Case{world::kIntermediate, 6}, Case{world::kIntermediate, 7},
                 Case{world::kIntermediate, 8}, Case{world::kIntermediate, 10},
                 Case{world::kAdvanced, 2}, Case{world::kIntermediate, 12}}) {
    SCOPED_TRACE(world::WaveName(c.family, c.index));
    marker->MakeWave(c.family, c.index);
    kp::Object* wave = marker->EnemyWave.Get();
    ASSERT_NE(wave, nullptr);
    const bool painted = world::IsRecoloured(c.family, c.index);
    ASSERT_GT(wave->ChildCount(), 1);
    for (int i = 0; i < wave->ChildCount(); ++i) {
      kp::Object* body = wave->Child(i)->Child(0)->Child(0);
      EXPECT_EQ(sprite(body) == marker->Orange3, painted) << i << ": " << sprite(body);
      EXPECT_EQ(sprite(body->Child(1)) == marker->Hit3, painted) << i;
    }
    engine->Destroy(wave);
  }
  EXPECT_TRUE(logs.lines.empty()) << logs.lines.front();
  engine.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

// The waves with homing rockets: each rocket rests on its rack, asleep, until its own slot's
// turn, and is let go then, one slot after another like the other members.
TEST(IntermediateWaves, EachRocketWaitsOnItsRackForItsOwnSlot) {
  for (int index : {11, 13, 21}) {
    const std::string name = world::WaveName(world::kIntermediate, index);
    SCOPED_TRACE(name);
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    auto engine = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine, nullptr) << error;
    kp::Object* wave = engine->Instantiate("EnemyWaves/" + name, {0, 30, 1}, {}, nullptr, &error);
    ASSERT_NE(wave, nullptr) << error;
    const float between = wave->Get<EnemySpawn>()->timeBetweenSpawn;
    std::vector<std::pair<int, kp::Ptr<kp::Object>>> rockets;  // slot, rocket
    for (int i = 0; i < wave->ChildCount(); ++i)
      if (kp::Object* rocket = wave->Child(i)->Find("Rack/AnimationHolder"))
        rockets.emplace_back(i, kp::Ptr<kp::Object>(rocket));
    ASSERT_EQ(rockets.size(), 2u);
    std::vector<kp::Vec3> rest;
    for (auto& [slot, rocket] : rockets) rest.push_back(rocket->transform.Position());
    for (int f = 1; f <= 60 * 4; ++f) {
      engine->Frame();
      const float t = static_cast<float>(f) / 60;
      for (size_t r = 0; r < rockets.size(); ++r) {
        auto [slot, rocket] = rockets[r];
        ASSERT_TRUE(rocket) << "rocket of slot " << slot << " gone at " << t << " s";
        const float due = static_cast<float>(slot) * between;
        if (t < due - 0.05f) {
          ASSERT_FALSE(rocket->ActiveSelf()) << "rocket of slot " << slot << " at " << t << " s";
          EXPECT_EQ(rocket->transform.Position(), rest[r]) << "it rests on its rack";
        } else if (t > due + 0.1f) {
          ASSERT_TRUE(rocket->ActiveSelf()) << "rocket of slot " << slot << " at " << t << " s";
        }
      }
    }
    EXPECT_NE(rockets[1].second->transform.Position(), rest[1]) << "let go, it flies";
    engine.reset();
  }
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace
