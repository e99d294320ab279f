// The device's back key over a Woods flight, by the pop-up that is open: each state of the
// pop-ups is reached as a player reaches it (taps, the plane's death), then the back key.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "menus/PopUpHandler.h"
#include "plane/KobbinPlane.h"
#include "plane/PlaneManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "shell/AdsManager.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"
#include "tests/plane/WoodsScene.h"

namespace {

using woods::Scene;

// These paths run from the scene's root for FindPath. kPausePanel and kKeepPlayingPanel are
// prefixes that button names are added to, while kLeaveRun and kNoVideo name the contents whose
// activity tells whether the second pop-up is up.
const std::string kPausePanel = "Canvas/PausePopUp/Panel";
const std::string kLeaveRun =
    "Canvas/PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder/Content";
const std::string kKeepPlayingPanel = "Canvas/KeepPlayingPopUp/AnimationHolder/PopUpHolder";
const std::string kNoVideo =
    "Canvas/KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder/Content";

// The pop-up state is read from MainRun(), which outlives the scene, so a fresh store and a fresh
// first-stage run are put in place before the scene loads.
class BackKey : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    SetUpFirstStageRun(MainRun());
    std::string error;
    // A failed ASSERT only returns from SetUp. Google Test then skips the test body after its own
    // call, but not after the call made by hand in the table test.
    ASSERT_TRUE(scene.Load(&error)) << error;
  }
  void TearDown() override {
    scene.Unload();
    kp::Store::UseMemory();
  }

  // Looked up at each call rather than kept, because the table test loads the scene again for each
  // case.
  PopUpHandler& PopUps() { return *PopUpHandler::Instance(); }
  // Taken from the run state, not from the handler, so it can still be read once the title has
  // replaced the Woods scene.
  int Type() { return MainRun().popUpHandler.popupType; }
  // A path that finds nothing fails the test here and counts as inactive, so a mistyped path
  // cannot pass unnoticed under EXPECT_FALSE.
  bool Active(const std::string& path) {
    kp::Object* o = scene.Engine().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && o->ActiveInHierarchy();
  }
  // An object can be active and still not answer: this asks whether its canvas groups let input
  // through, as for a button lying under a confirmation.
  bool Answering(const std::string& path) {
    kp::Object* o = scene.Engine().FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o && kp::GroupsLetInputThrough(*o);
  }
  void TakeOff() {
    scene.Tap(Scene::Point(270, 450));  // the start circle
    scene.Frames(40);                   // slowing time is allowed half a second after take-off
  }
  void Die() {
    scene.plane->GetObject()->Get<KobbinPlane>()->TakeDamage(100000);
    scene.Frames(20);
  }
  // Pausing uses the back key itself, so it works from flight and only after TakeOff has run its
  // 40 frames.
  void Pause() {
    scene.Back();
    scene.Frames(20);
  }

  Scene scene;
};

TEST_F(BackKey, EachPopUpAnswersAsItsStateSays) {
  struct Case {
    const char* state;
    int type;  // popupType before the back key
    // The lambdas reach the scene through the fixture, so they see the scene loaded for their own
    // case although the table is built before the loop.
    std::function<void()> reach;
    std::function<void()> check;  // after the back key and 20 frames
  };
  const Case cases[] = {
      {"0: flight", 0, [&] { TakeOff(); },
       [&] {
         EXPECT_EQ(Type(), 2);
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0);
         EXPECT_TRUE(Active("Canvas/PausePopUp"));
         EXPECT_TRUE(scene.plane->menuIsActive);
       }},
      {"0: flight, just after take-off", 0,
       [&] {
         scene.Tap(Scene::Point(270, 450));
         // At 60 frames a second, 5 frames are under 0.1 s, short of the half second, so the key
         // is ignored. TakeOff's 40 frames are about 0.67 s.
         scene.Frames(5);
       },
       [&] {
         EXPECT_EQ(Type(), 0);
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1);
         EXPECT_FALSE(Active("Canvas/PausePopUp"));
       }},
      {"1: back from the pause screen", 1,
       [&] {
         TakeOff();
         Pause();
         scene.Tap(scene.Middle(kPausePanel + "/ResumeButton"));
         scene.Frames(20);
       },
       [&] {
         EXPECT_EQ(Type(), 2);
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0);
         EXPECT_TRUE(Active("Canvas/PausePopUp"));
       }},
      {"2: pause screen", 2,
       [&] {
         TakeOff();
         Pause();
       },
       [&] {
         EXPECT_EQ(Type(), 1);
         // Leaving the pause screen does not restore full speed: the flight goes on at a tenth of
         // it behind SlowTimeScreen, and the next back key pauses again, as the case before shows.
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0.1f);
         EXPECT_FALSE(Active("Canvas/PausePopUp"));
         EXPECT_TRUE(Active("Canvas/SlowTimeScreen"));
       }},
      {"3: keep playing", 3,
       [&] {
         TakeOff();
         Die();
       },
       [&] {
         EXPECT_EQ(Type(), 4);
         EXPECT_TRUE(Active("Canvas/GameOverPopUp"));
         EXPECT_FALSE(Active("Canvas/KeepPlayingPopUp"));
         EXPECT_EQ(MainRun().kobbinPlane.numberOfKills, 1);
       }},
      {"5: leave-run confirmation", 5,
       [&] {
         TakeOff();
         Pause();
         scene.Tap(scene.Middle(kPausePanel + "/LeaveButton"));
         scene.Frames(20);
         // Checked before the back key as well, so that the opposite results afterwards can be put
         // down to the key.
         EXPECT_TRUE(Active(kLeaveRun));
         EXPECT_FALSE(Answering(kPausePanel + "/ResumeButton")) << "under the confirmation";
       },
       [&] {
         EXPECT_EQ(Type(), 2);
         EXPECT_FALSE(Active(kLeaveRun));
         EXPECT_TRUE(Answering(kPausePanel + "/ResumeButton"));
         EXPECT_TRUE(Active("Canvas/PausePopUp"));
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0);
       }},
      {"6: no video", 6,
       [&] {
         TakeOff();
         Die();
         // This pop-up is opened by calls on the handler instead of a tap. PayButton must stop
         // answering under it and answer again once it closes.
         PopUps().IsKeepPlayingVideoAvailable(true);
         PopUps().ShowNoVideoAvailablePopUp();
         scene.Frames(20);
         EXPECT_TRUE(Active(kNoVideo));
         EXPECT_FALSE(Answering(kKeepPlayingPanel + "/AnimationHolder/Panel/PayButton"));
       },
       [&] {
         EXPECT_EQ(Type(), 3);
         EXPECT_FALSE(Active(kNoVideo));
         EXPECT_TRUE(Active("Canvas/KeepPlayingPopUp"));
         EXPECT_TRUE(Answering(kKeepPlayingPanel + "/AnimationHolder/Panel/PayButton"));
       }},
      {"a destroyed boss", 0,
       [&] {
         TakeOff();
         // Set after TakeOff's wait, so the half-second rule no longer holds the key back and the
         // flag alone must do it.
         PopUps().bossDestroyed = true;
       },
       [&] {
         EXPECT_EQ(Type(), 0);
         EXPECT_FLOAT_EQ(kp::Time::timeScale(), 1);
         EXPECT_FALSE(Active("Canvas/PausePopUp"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.state);
    // Called by hand to give each case a new run. Google Test has already called it once, so the
    // first case loads the scene a second time.
    SetUp();
    c.reach();
    // A wrong starting state ends the whole test, since the checks after the key would then
    // describe another pop-up.
    ASSERT_EQ(Type(), c.type);
    scene.Back();
    scene.Frames(20);
    c.check();
  }
}

// Game over: the back key asks for an interstitial (none on the desktop) and leaves to the
// title, which stands in for the main scene, behind the closing doors; a second way out asked
// for meanwhile (the HOME button) starts nothing more.
TEST_F(BackKey, OnTheGameOverScreenLeavesTheRunOnce) {
  TakeOff();
  Die();
  // The first back key goes from keep playing (3) to game over (4); the one after it leaves the
  // run.
  scene.Back();
  scene.Frames(20);
  ASSERT_EQ(Type(), 4);
  // The count is static and may hold requests from earlier tests, so the difference is compared,
  // not the total.
  int asked = AdsManager::InterstitialsAsked();
  scene.Back();
  EXPECT_EQ(AdsManager::InterstitialsAsked(), asked + 1);
  // Checked with no frame in between: the plane's collider goes off with the key press itself, not
  // when the doors have closed.
  EXPECT_FALSE(scene.plane->GetObject()->Get<kp::Collider2D>()->Enabled());
  scene.Tap(scene.Middle("Canvas/GameOverPopUp/Panel/RestartButton"));
  EXPECT_EQ(MainRun().kobbinPlane.numberOfKills, 1) << "no restart under way";
  scene.Frames(60);
  kp::Object* doors =
      scene.Engine().FindPath("CameraRig/CameraHolder/GUICamera/LoadingHolder 1/Doors");
  ASSERT_NE(doors, nullptr);
  EXPECT_NEAR(doors->Find("DoorLeft")->transform.localPosition.x, -4.5f, 1e-3f)
      << "the doors have closed over the screen";
  // With the 60 frames before, this makes 130, a little over two seconds, by which time the title
  // has replaced the flight.
  scene.Frames(70);
  ASSERT_NE(scene.Engine().ActiveScene(), nullptr);
  EXPECT_EQ(scene.Engine().ActiveScene()->Name(), "MainScene");
  EXPECT_EQ(Type(), 5);
}

// A panel asking for the main scene by name gets it.
TEST_F(BackKey, AMenuLoadingTheMainSceneOpensIt) {
  // The request is given one frame to take effect before the active scene is looked at.
  scene.Engine().FindPath("Canvas/PausePopUp")->Get<Menu>()->LoadScene("MainScene");
  scene.Frames(1);
  ASSERT_NE(scene.Engine().ActiveScene(), nullptr);
  EXPECT_EQ(scene.Engine().ActiveScene()->Name(), "MainScene");
}

}  // namespace
