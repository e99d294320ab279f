// The boss's interface and hand-back in the game's Woods: the banner slides the boss health bar
// in from above the top edge, the bar falls with the boss's health, and the beaten boss opens
// the warp zone under the main camera before the stage clears.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "bosses/BossVehicle.h"
#include "plane/GameManager.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Camera.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "shell/RunState.h"
#include "tests/bosses/ShootDown.h"
#include "tests/engine/EngineTestSupport.h"
#include "world/LevelGenerator.h"

TEST(BossHud, TheBannerSlidesTheBarInItFallsWithTheBossAndTheBeatenBossOpensTheWarpZone) {
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
  config.headless = true;
  auto engine = std::make_unique<kp::Engine>(config);
  engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
  engine->AddModule(kp::CreateAnimationModule(engine->Config()));
  engine->AddModule(kp::CreateRenderModule(engine->Config(), nullptr));
  std::string error;
  ASSERT_TRUE(engine->LoadSceneNow("Woods", &error)) << error;
  if (kp::Object* sensor = engine->FindWithTag("Spawn")) engine->Destroy(sensor);
  engine->Frame();
  auto* generator = engine->FindComponent<LevelGenerator>();
  auto* rig = engine->FindComponent<GameManager>();
  ASSERT_NE(generator, nullptr);
  // Stage 1's own boss: the game's bomber.
  BossVehicle* boss = kptest::StageBoss(*generator);
  ASSERT_NE(boss, nullptr);

  kp::Object* holder = engine->Find("BossHealthArmorScoreHolder")->Find("AnimationHolder");
  ASSERT_NE(holder, nullptr);
  auto* rect = holder->Get<kp::UIRect>();
  float waiting = rect->anchoredPosition.y;
  EXPECT_GT(waiting, 0) << "the bar waits above the top edge";
  auto* fill = engine->Find("BossHealthBar")->Get<kp::Image>();

  rig->speed = 4;
  generator->SummonBoss();
  kptest::RunFrames(*engine, 60 * 4);
  EXPECT_TRUE(holder->Get<kp::Animation>()->IsPlaying("BossHudArrival") ||
              rect->anchoredPosition.y < 0);
  kptest::RunFrames(*engine, 60);
  EXPECT_LT(rect->anchoredPosition.y, -100) << "slid in under the plane's bars";
  int frames = kptest::FramesUntil(
      *engine, [&] { return boss->bossCanMove; }, 60 * 10);
  ASSERT_GT(frames, 0);
  // The plane's guns may have found the boss already.
  auto rate = [&] { return static_cast<float>(boss->health) / boss->healthStart; };
  EXPECT_GT(fill->fillAmount, 0.8f);
  EXPECT_FLOAT_EQ(fill->fillAmount, rate());

  // Its parts shot down one a frame as their waves are armed: the bar follows every fall.
  int shot = 0;
  ASSERT_GT(kptest::ShootDown(
                *engine, *boss, 60 * 30,
                [&] {
                  shot = 0;
                  EXPECT_FLOAT_EQ(fill->fillAmount, rate());
                  return rate() < 0.5f;
                },
                [&](BossPart&) { return shot++ > 0; }),
            0);
  EXPECT_LT(fill->fillAmount, 0.5f);
  EXPECT_FLOAT_EQ(fill->fillAmount, rate());
  ASSERT_GT(kptest::ShootDown(*engine, *boss, 60 * 30), 0);
  EXPECT_EQ(fill->fillAmount, 0.0f);

  kptest::RunFrames(*engine, 60 * 9 - 6);
  EXPECT_EQ(engine->FindWithTag("WarpZone"), nullptr) << "before the wreck has burnt";
  kptest::RunFrames(*engine, 12);
  kp::Object* warp = engine->FindWithTag("WarpZone");
  ASSERT_NE(warp, nullptr);
  EXPECT_EQ(warp->Parent(), kp::Camera::Main()->GetObject());
  EXPECT_TRUE(warp->Child(0)->Get<kp::Animation>()->IsPlaying("WarpZoneArrival"));
  kptest::RunFrames(*engine, 40);
  EXPECT_TRUE(MainRun().levelGenerator.stageCleared);
  engine.reset();
  ResetRun(Family::Main);
}
