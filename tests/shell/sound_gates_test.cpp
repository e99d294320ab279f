// The sound manager's gates beyond the stops of a run: effects that do not restart while they
// play, the switches read at start, the logo mute, the clouds' condition and the comic's own
// sounds.
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "shell/SoundManager_ComicScene.h"
#include "tests/audio/AudioFixture.h"
#include "world/LogoGlow.h"

namespace kp::test {
namespace {

class SoundGates : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Store::UseMemory();
    SoundManager::musicOn = SoundManager::soundOn = 1;
    SoundManager::forceTurnOff = false;
    StartEngine();
  }
  void TearDown() override {
    SoundManager::musicOn = SoundManager::soundOn = 1;
    SoundManager::forceTurnOff = false;
    SoundManager::ResetInstance();
    SoundManager_ComicScene::ResetInstance();
    ResetRun(Family::Main);
    AudioTest::TearDown();
    Store::UseMemory();
  }
  // A sound manager whose every source plays the two-second beep.
  SoundManager& Manager() {
    sound = engine_->CreateObject("SoundManager")->Add<SoundManager>();
#define KP_TEST_SOURCE(field, Suffix, kind) sound->field = MakeSource("beep", #Suffix);
    KP_SOUND_SOURCES(KP_TEST_SOURCE)
#undef KP_TEST_SOURCE
    Frames(1);
    return *sound;
  }
  SoundManager* sound = nullptr;
};

// Played again halfway through: a click starts over, a goblin laugh plays on to its end.
TEST_F(SoundGates, SomeEffectsAreNotRestartedWhilePlaying) {
  SoundManager& m = Manager();
  struct Case {
    const char* what;
    AudioSource* source;
    void (SoundManager::*play)();
    bool restarts;
  } cases[] = {
      {"button click", m.buttonClick.Get(), &SoundManager::Play_ButtonClick, true},
      {"enemy hit", m.enemyHit.Get(), &SoundManager::Play_EnemyHit, true},
      {"goblin laugh", m.goblinLaugh.Get(), &SoundManager::Play_GoblinLaugh, false},
      {"bomb countdown", m.bombCountdown.Get(), &SoundManager::Play_BombCountdown, false},
      {"helicopter", m.helicopterMoving.Get(), &SoundManager::Play_HelicopterMoving, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    (m.*c.play)();
    Frames(kBeepFrames / 2);
    ASSERT_TRUE(c.source->IsPlaying());
    (m.*c.play)();
    int left = FramesUntilSilent(*c.source);
    if (c.restarts)
      EXPECT_NEAR(left, kBeepFrames, 2);
    else
      EXPECT_NEAR(left, kBeepFrames / 2, 2);
  }
}

// The switches come from the store only when it holds "SoundOn"; "MusicOn" alone means nothing.
TEST_F(SoundGates, TheSwitchesAreReadAtStartOnlyWithSoundOnStored) {
  struct Case {
    bool soundKey, musicKey;
    int soundValue, musicValue;
    int soundOn, musicOn;
  } cases[] = {
      {false, false, 0, 0, 1, 1},
      {false, true, 0, 0, 1, 1},  // music off stored, but no "SoundOn": both on
      {true, true, 0, 1, 0, 1},
      {true, true, 1, 0, 1, 0},
      {true, false, 1, 0, 1, 0},  // "MusicOn" absent reads as 0
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.soundKey << c.musicKey << c.soundValue << c.musicValue);
    Store::UseMemory();
    if (c.soundKey) Store::SetInt("SoundOn", c.soundValue);
    if (c.musicKey) Store::SetInt("MusicOn", c.musicValue);
    SoundManager::soundOn = SoundManager::musicOn = 1;
    SoundManager::ResetInstance();
    Object* o = engine_->CreateObject("SoundManager");
    o->Add<SoundManager>();
    Frames(1);
    EXPECT_EQ(SoundManager::soundOn, c.soundOn);
    EXPECT_EQ(SoundManager::musicOn, c.musicOn);
    engine_->Destroy(o);
    Frames(1);
  }
}

// The logo's glow silences the effects until the door opens (or the shop is created); with the
// effects already off it changes nothing, and nothing of it is stored.
TEST_F(SoundGates, TheLogoMutesTheEffectsUntilTheDoorOpens) {
  SoundManager& m = Manager();
  LogoGlow* logo = engine_->CreateObject("Logo")->Add<LogoGlow>();
  logo->Glow();
  EXPECT_TRUE(m.logoGlow->IsPlaying()) << "the glow sounds before the mute";
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(SoundManager::forceTurnOff);
  m.Play_ButtonClick();
  EXPECT_FALSE(m.buttonClick->IsPlaying());
  logo->OpenDoor();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_TRUE(m.doorOpening->IsPlaying());
  m.Play_ButtonClick();
  EXPECT_TRUE(m.buttonClick->IsPlaying());

  // The shop's creation ends a mute the door did not.
  logo->Glow();
  SoundManager::EndLogoMute();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_FALSE(SoundManager::forceTurnOff);

  // Effects switched off by the player: the glow is silent and the door does not switch them on.
  m.doorOpening->Stop();
  SoundManager::soundOn = 0;
  logo->Glow();
  EXPECT_FALSE(SoundManager::forceTurnOff);
  logo->OpenDoor();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_FALSE(m.doorOpening->IsPlaying());
  EXPECT_FALSE(Store::HasKey("SoundOn"));
}

// The clouds sound on a first launch, or outside the main scene on a checkpoint start.
TEST_F(SoundGates, TheCloudsSoundOnAFirstLaunchOrACheckpointStart) {
  struct Case {
    const char* scene;
    bool checkpoint, tutorialDone, plays;
  } cases[] = {
      {"MainScene", false, false, true}, {"MainScene", true, true, false},
      {"MainScene", false, true, false}, {"Woods", true, true, true},
      {"Woods", false, true, false},     {"Woods", false, false, true},
  };
  std::filesystem::create_directories(dir_ / "content" / "scenes");
  for (const char* name : {"MainScene", "Woods"})
    std::ofstream(dir_ / "content" / "scenes" / (std::string(name) + ".json"))
        << R"({"objects": []})";
  std::ofstream(dir_ / "content" / "build.json") << R"({"scenes": ["MainScene", "Woods"]})";
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.scene << " checkpoint " << c.checkpoint << " done " << c.tutorialDone);
    StartEngine();
    ASSERT_TRUE(engine_->LoadSceneNow(c.scene));
    SoundManager::ResetInstance();
    SoundManager& m = Manager();
    Store::UseMemory();
    if (c.tutorialDone) Store::SetInt("TutorialCompleted", 1);
    MainRun().levelGenerator.checkpoint = c.checkpoint;
    engine_->CreateObject("Logo")->Add<LogoGlow>()->Clouds();
    EXPECT_EQ(m.cloudsPassing->IsPlaying(), c.plays);
  }
}

// The comic's effects follow the sound switch, its music the music switch; the music's stop is
// a fade of 0.0035 a frame.
TEST_F(SoundGates, TheComicSoundsKeepToTheirSwitches) {
  auto* comic = engine_->CreateObject("Comic")->Add<SoundManager_ComicScene>();
  comic->swoosh2 = MakeSource("beep", "Swoosh2");
  comic->comicMusic = MakeSource("beep", "ComicMusic");
  comic->comicMusic->loop = true;
  Frames(1);
  SoundManager::soundOn = 0;
  comic->Play_Swoosh2();
  comic->Play_ComicMusic();
  EXPECT_FALSE(comic->swoosh2->IsPlaying());
  EXPECT_TRUE(comic->comicMusic->IsPlaying());
  SoundManager::soundOn = 1;
  SoundManager::musicOn = 0;
  comic->Play_Swoosh2();
  EXPECT_TRUE(comic->swoosh2->IsPlaying());
  comic->Stop_ComicMusic();
  Frames(300);
  EXPECT_TRUE(comic->comicMusic->IsPlaying()) << "music off: the stop leaves it alone";
  SoundManager::musicOn = 1;
  comic->Stop_ComicMusic();
  Frames(200);
  EXPECT_TRUE(comic->comicMusic->IsPlaying()) << "1.0 of volume takes 286 frames at 0.0035";
  Frames(90);
  EXPECT_FALSE(comic->comicMusic->IsPlaying());
  EXPECT_FLOAT_EQ(comic->comicMusic->volume, 1.0f);
}

}  // namespace
}  // namespace kp::test
