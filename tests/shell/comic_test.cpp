// The comic scene as the game has it: taps picked in 3D from the main camera, the skip hidden
// until the background is tapped, the skip and the comic's own end both opening the main scene
// a second after the screen goes black; the effects forced on without touching the store.
#include <gtest/gtest.h>

#include "platform/content/ContentLibrary.h"
#include "platform/engine/Input.h"
#include "platform/store/Store.h"
#include "shell/ComicScene.h"
#include "shell/SoundManager.h"
#include "tests/engine/EngineTestSupport.h"
#include "tests/engine/GameScene.h"

namespace {

// Window points, pixels from the bottom left: the middle of the page, and where "SkipText" sits
// (1.2 units above the bottom of a 32-unit view of 960 pixels).
const kp::Vec2 kPage{270, 480}, kSkip{270, 36};

class Comic : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    kp::Store::SetInt("SoundOn", 0);
    kp::Store::SetInt("MusicOn", 1);
    std::string error;
    engine = kptest::LoadGameScene("ComicScene", &error, kptest::ConfigFor(kp::DefaultContentDir()),
                                   true);
    ASSERT_TRUE(engine) << error;
  }
  void TearDown() override {
    engine.reset();
    SoundManager::musicOn = SoundManager::soundOn = 1;
    SoundManager::ResetInstance();
    ComicScene::ResetInstance();
    kp::Store::UseMemory();
  }
  void Press(kp::Vec2 at) { engine->Frame(kp::InputEvents{true, false, true, false, false, at}); }
  void Release(kp::Vec2 at) {
    engine->Frame(kp::InputEvents{false, true, false, false, false, at});
  }
  void Tap(kp::Vec2 at) { Press(at), Release(at); }
  void Seconds(double s) { kptest::RunFrames(*engine, static_cast<int>(s * 60 + 0.5)); }
  bool Shown(const char* path) {
    kp::Object* o = engine->FindPath(path);
    return o && o->ActiveInHierarchy();
  }
  std::string Scene() { return engine->ActiveScene()->Name(); }

  std::unique_ptr<kp::Engine> engine;
};

TEST_F(Comic, TheSkipShowsOnlyAfterABackgroundTapAndATapOnItOpensTheMainScene) {
  ComicScene* comic = ComicScene::Instance();
  ASSERT_TRUE(comic);
  EXPECT_EQ(SoundManager::soundOn, 1) << "the comic always has its effects";
  EXPECT_EQ(kp::Store::GetInt("SoundOn"), 0) << "... and does not store that";
  EXPECT_EQ(comic->RaycastFunction({kSkip.x, kSkip.y, 0}), "Main Camera");
  EXPECT_FALSE(Shown("Main Camera/SkipText"));

  // A press on the page released elsewhere (off the view: nothing there) is no tap.
  Press(kPage);
  Release({-50, -50});
  EXPECT_EQ(comic->clickedItem, "Main Camera");
  EXPECT_EQ(comic->releasedItem, "");
  EXPECT_FALSE(Shown("Main Camera/SkipText"));

  // The first tap where the skip will be lands on the background: it shows the skip.
  Tap(kSkip);
  EXPECT_TRUE(Shown("Main Camera/SkipText"));
  Seconds(2);
  EXPECT_EQ(Scene(), "ComicScene") << "showing the skip skips nothing";
  EXPECT_EQ(comic->RaycastFunction({kPage.x, kPage.y, 0}), "")
      << "the background takes no more taps";

  Tap(kSkip);
  EXPECT_EQ(comic->releasedItem, "SkipText");
  EXPECT_TRUE(Shown("Main Camera/BlackBackground"));
  Seconds(0.9);
  EXPECT_EQ(Scene(), "ComicScene");
  Seconds(0.2);
  EXPECT_EQ(Scene(), "MainScene");
}

TEST_F(Comic, TheComicEndsByItselfInTheMainScene) {
  Seconds(15.9);
  EXPECT_EQ(Scene(), "ComicScene");
  EXPECT_FALSE(Shown("Main Camera/BlackBackground"));
  Seconds(0.2);
  EXPECT_TRUE(Shown("Main Camera/BlackBackground")) << "the last clip event ends the comic";
  Seconds(1.1);
  EXPECT_EQ(Scene(), "MainScene");
}

}  // namespace
