// Every stage scene of the game's build list (indices 1 to 7), loaded by its index as the
// rotation loads it: it loads without a log line at error level, lays its pieces from its own
// generator, makes its boss hidden, and flies two seconds after the tap without an error.
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Scene.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"
#include "world/LevelGenerator.h"
#include "world/MoveBg.h"

namespace {

TEST(StageScenes, EachOfTheSevenLoadsByItsIndexLaysItsChainAndFlies) {
  for (int index = 1; index <= 7; ++index) {
    SCOPED_TRACE("build index " + std::to_string(index));
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    kptest::LogCapture log;
    std::string error;
    auto engine = kptest::LoadGameScene(std::to_string(index), &error);
    ASSERT_NE(engine, nullptr) << error;
    ASSERT_NE(engine->ActiveScene(), nullptr);
    EXPECT_EQ(engine->ActiveScene()->BuildIndex(), index);
    LevelGenerator* generator = engine->FindComponent<LevelGenerator>();
    ASSERT_NE(generator, nullptr) << engine->ActiveScene()->Name();
    int chained = 0;
    for (int i = 0; i < generator->GetObject()->ChildCount(); ++i)
      if (const MoveBg* bg = generator->GetObject()->Child(i)->Get<MoveBg>();
          bg && !bg->isAvailable)
        ++chained;
    EXPECT_EQ(chained, generator->terenaUPocetku) << "the stage's pieces are laid";
    ASSERT_TRUE(generator->currentBoss);
    EXPECT_FALSE(generator->currentBoss->ActiveSelf());
    MainRun().gameManager.canMove = true;  // as the tap on the start circle has it
    kptest::RunFrames(*engine, 120);
    for (const std::string& line : log.lines) EXPECT_NE(line.rfind("error", 0), 0u) << line;
    engine.reset();
  }
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace
