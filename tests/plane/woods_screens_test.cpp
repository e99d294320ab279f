// The screens laid over a Woods flight, as a player on a phone meets them: one star count, a clear
// middle in slow time, one pause panel at a time.
#include <gtest/gtest.h>

#include <sstream>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/plane/WoodsRun.h"

namespace {

std::string Tap(long frame, int x, int y) {
  std::ostringstream s;
  s << frame << " down " << x << " " << y << "\n" << frame + 1 << " up " << x << " " << y << "\n";
  return s.str();
}

const std::string kStart = Tap(5, woods::kStartCircleX, woods::kStartCircleY);
const std::string kMenu = "CameraRig/CameraHolder/GUICamera/Interface/MenuHolder/Menu";

class WoodsLayout : public ::testing::Test {
 protected:
  void SetUp() override {
    engine.AddModule(kp::CreateRenderModule(config, nullptr));
    std::string error;
    ASSERT_TRUE(engine.LoadSceneNow("Woods", &error)) << error;
  }
  kp::Rect RectOf(const std::string& path) {
    kp::Object* o = engine.FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    kp::UIRect* r = o ? o->Get<kp::UIRect>() : nullptr;
    EXPECT_NE(r, nullptr) << path;
    return r ? r->CanvasRect() : kp::Rect{};
  }
  kp::EngineConfig config = kptest::ConfigFor(kp::DefaultContentDir());
  kp::Engine engine{config};
};

TEST_F(WoodsLayout, SlowTimeStarsSitWhereTheHudShowsThemAndTheMiddleStaysClear) {
  const std::string slow = "Canvas/SlowTimeScreen/StarsCounterHolder/Counter/";
  const std::string hud = "Canvas/ResumeOverlay/HUD/StarsHud";
  for (auto [a, b] : {std::pair{slow + "Star", hud},
                      std::pair{slow + "StarsNumberTextInSlowScreen", hud + "/StarsText"}}) {
    kp::Rect ra = RectOf(a), rb = RectOf(b);
    EXPECT_FLOAT_EQ(ra.xMin, rb.xMin) << a;
    EXPECT_FLOAT_EQ(ra.yMin, rb.yMin) << a;
    EXPECT_FLOAT_EQ(ra.xMax, rb.xMax) << a;
    EXPECT_FLOAT_EQ(ra.yMax, rb.yMax) << a;
  }
  // The header and the star counter keep to the top band, clear of the middle of the play where
  // the plane flies.
  for (const char* top :
       {"Canvas/SlowTimeScreen/Header", "Canvas/SlowTimeScreen/StarsCounterHolder"})
    EXPECT_GT(RectOf(top).yMin, 960 * 2 / 3.0f) << top;
}

TEST_F(WoodsLayout, UseButtonsFireTheirWeaponLikeTheIcons) {
  for (const char* weapon : {"Tesla", "Laser", "Blades", "Bomb"}) {
    std::string holder = std::string("Canvas/SlowTimeScreen/PowerUp") + weapon + "Holder/Holder/";
    kp::Object* use = engine.FindPath(holder + "ButtonUse");
    kp::Object* icon = engine.FindPath(holder + "PowerUpIcon");
    ASSERT_TRUE(use && icon) << weapon;
    kp::Button* a = use->Get<kp::Button>();
    kp::Button* b = icon->Get<kp::Button>();
    ASSERT_TRUE(a && b) << weapon;
    EXPECT_EQ(a->onClick, std::string("Use") + weapon);
    EXPECT_EQ(a->onClick, b->onClick);
    EXPECT_EQ(a->target.Get(), b->target.Get());
  }
}

// The pause button reached by lifting the finger: slow time starts under the pause menu.
TEST(WoodsScreens, PauseMenuHidesTheSlowTimeScreensHintsAndShop) {
  const std::string script = kStart + Tap(60, woods::kPauseButtonX, woods::kPauseButtonY) +
                             Tap(100, woods::kPauseButtonX, woods::kPauseButtonY);
  auto run = woods::Run(script, {90, 110}, 110);
  ASSERT_EQ(run.size(), 2u);
  EXPECT_FLOAT_EQ(run[90].TimeScale(), 0.0f);
  EXPECT_TRUE(run[90].Active("Canvas/SlowTimeScreen")) << "un-pausing must still find slow time";
  for (const char* part : {"Header", "ContinueText", "PowerUpTeslaHolder"})
    EXPECT_FALSE(run[90].Active(std::string("Canvas/SlowTimeScreen/") + part)) << part;
  // Un-paused: back to slow time with everything in place.
  EXPECT_FLOAT_EQ(run[110].TimeScale(), 0.1f);
  for (const char* part : {"Header", "ContinueText"})
    EXPECT_TRUE(run[110].Active(std::string("Canvas/SlowTimeScreen/") + part)) << part;
}

TEST(WoodsScreens, BackKeyOverThePauseMenuLeavesOnePanel) {
  const std::string script = kStart + Tap(40, woods::kPauseButtonX, woods::kPauseButtonY) +
                             "70 back\n" + Tap(110, 270, 510);
  auto run = woods::Run(script, {69, 100, 130}, 130);
  ASSERT_EQ(run.size(), 3u);
  float menuUp = run[69].Y(kMenu) - run[69].Y("CameraRig/CameraHolder");
  EXPECT_NEAR(menuUp, 0.0f, 1e-3) << "the pause button's menu is in view";
  // The back key's pause screen replaces it: the menu has slid away.
  EXPECT_TRUE(run[100].Active("Canvas/PausePopUp"));
  EXPECT_FLOAT_EQ(run[100].TimeScale(), 0.0f);
  EXPECT_GT(run[100].Y(kMenu) - run[100].Y("CameraRig/CameraHolder"), 30.0f);
  // Its RESUME button returns to slow time.
  EXPECT_FLOAT_EQ(run[130].TimeScale(), 0.1f);
  EXPECT_FALSE(run[130].Active("Canvas/PausePopUp"));
  EXPECT_TRUE(run[130].Active("Canvas/SlowTimeScreen"));
}

}  // namespace
