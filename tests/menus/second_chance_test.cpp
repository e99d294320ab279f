// The second chance after the first death, bought in stars on the real Woods screens.
#include <gtest/gtest.h>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/store/Store.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"
#include "tests/plane/WoodsScene.h"

namespace {

using woods::Scene;

class SecondChance : public ::testing::Test {
 protected:
  void TearDown() override {
    scene.Unload();
    kp::Store::UseMemory();
  }
  // Woods at `stage` with `terrains` passed and `stars` held, flown and shot down.
  void DownAt(int stage, int terrains, int stars) {
    kp::Store::UseMemory();
    SetUpFirstStageRun(MainRun());
    std::string error;
    ASSERT_TRUE(scene.Load(&error)) << error;
    scene.Tap(Scene::Point(270, 450));
    scene.Frames(40);
    MainRun().levelGenerator.currentStage = stage;
    MainRun().levelGenerator.terrainsPassed = terrains;
    MainRun().kobbinPlane.stars = stars;
    scene.plane->GetObject()->Get<KobbinPlane>()->TakeDamage(100000);
    scene.Frames(20);
    ASSERT_EQ(MainRun().popUpHandler.popupType, 3);
  }
  std::string Label(const char* name) {
    kp::Object* o = scene.Named(name);
    auto* t = o ? o->Get<kp::Text>() : nullptr;
    return t ? t->text : "(none)";
  }
  Scene scene;
};

TEST_F(SecondChance, ThePriceIsTakenOnceAndOnlyWhenItIsThere) {
  struct Case {
    int stage, terrains, stars;
    int price;
    bool revived;
  } cases[] = {
      {1, 0, 50, 50, true},      // exactly the price: revived with 0 left
      {1, 0, 49, 50, false},     // one short: nothing changes
      {2, 10, 1000, 450, true},  // 2 T^2 + 5 T + 50 S^2
      {3, 7, 500, 583, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stage " << c.stage << ", " << c.terrains << " terrains, "
                                    << c.stars << " stars");
    DownAt(c.stage, c.terrains, c.stars);
    EXPECT_EQ(Label("StarsNumberTextKeepPlaying"), std::to_string(c.price));
    EXPECT_EQ(Label("CurrentStarsTextKeep"), std::to_string(c.stars));
    PopUpHandler& popups = *PopUpHandler::Instance();
    popups.Ressurect();
    popups.Ressurect();  // a second tap while the screen fades
    int left = c.revived ? c.stars - c.price : c.stars;
    EXPECT_EQ(MainRun().kobbinPlane.stars, left);
    EXPECT_EQ(MainRun().kobbinPlane.health, c.revived ? MainRun().kobbinPlane.healthStart : 0);
    EXPECT_EQ(MainRun().popUpHandler.popupType, c.revived ? 0 : 3);
    scene.Frames(30);
    EXPECT_EQ(MainRun().kobbinPlane.stars, left);
  }
}

// Leaving the run: a switch away from the game while the doors close opens no pause screen,
// which would hold the scene load on a stopped clock.
TEST_F(SecondChance, LeavingIsNotPausedBySwitchingAway) {
  kp::Store::UseMemory();
  SetUpFirstStageRun(MainRun());
  std::string error;
  ASSERT_TRUE(scene.Load(&error)) << error;
  scene.Tap(Scene::Point(270, 450));
  scene.Frames(40);
  scene.Back();
  scene.Frames(10);
  PopUpHandler::Instance()->OpenConfirmationMessagePopup();
  PopUpHandler::Instance()->LoadMainScene();
  scene.Frames(10);
  scene.FocusLost();
  scene.FocusGained();
  EXPECT_EQ(MainRun().popUpHandler.popupType, 5);
  scene.Frames(120);
  ASSERT_NE(scene.Engine().ActiveScene(), nullptr);
  EXPECT_EQ(scene.Engine().ActiveScene()->Name(), "MainScene");
}

}  // namespace
