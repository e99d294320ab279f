// A template that a scene's components declare they copy is read, expanded and its clips bound
// when the scene loads: the first copy in play reads no file. Shown by taking the files away
// after the load: the copy is still made whole, flight clip and all.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/anim/Animation.h"
#include "platform/content/ContentLibrary.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

namespace fs = std::filesystem;

TEST(WarmCopies, ATemplateTheSceneCopiesIsReadWhenItLoads) {
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  kptest::ScratchContent content("warm");
  fs::copy(kp::DefaultContentDir(), content.Dir(),
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  std::string error;
  auto engine = kptest::LoadGameScene("Woods", &error, kptest::ConfigFor(content.Dir()));
  ASSERT_NE(engine, nullptr) << error;

  // The spawn markers copy the Basic waves; their goblins fly clips of clips/Waves/.
  fs::remove_all(fs::path(content.Dir()) / "templates" / "EnemyWaves");
  fs::remove_all(fs::path(content.Dir()) / "clips" / "Waves");
  kp::Object* wave =
      engine->Instantiate("EnemyWaves/Basic/EnemyWaveBasic24", {0, 60, 1}, {}, nullptr, &error);
  ASSERT_NE(wave, nullptr) << error;
  ASSERT_GT(wave->ChildCount(), 0);
  kp::Object* holder = wave->Child(0)->Child(0);
  ASSERT_NE(holder, nullptr);
  auto* flight = holder->Get<kp::Animation>();
  ASSERT_NE(flight, nullptr);
  EXPECT_NE(flight->DefaultClip(), nullptr) << "the flight clip was read with the scene";

  // A template nobody declares is still read at its first copy: now it is gone.
  EXPECT_EQ(engine->Instantiate("EnemyWaves/Basic/NoSuchWave", {0, 60, 1}, {}, nullptr, &error),
            nullptr);
  engine.reset();
  kp::Store::UseMemory();
  ResetRun(Family::Main);
}

}  // namespace
