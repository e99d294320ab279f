// The sound manager's stops, as the end of a run calls them: the gameplay music fades out over
// 200 frames and is back at its volume for the next play; the boss music and the boss movement
// sounds stop at once; each under its switch (music or sound), so that with a switch off a
// source that still plays is left alone.
#include "platform/store/Store.h"
#include "shell/SoundManager.h"
#include "tests/audio/AudioFixture.h"

namespace kp::test {
namespace {

class SoundStops : public AudioTest {
 protected:
  void SetUp() override {
    AudioTest::SetUp();
    Store::UseMemory();
    StartEngine();
    Object* o = engine_->CreateObject("SoundManager");
    sound = o->Add<SoundManager>();
    for (Ptr<AudioSource> SoundManager::*field :
         {&SoundManager::gameplayMusic, &SoundManager::bossMusic, &SoundManager::bossPlaneMovement,
          &SoundManager::bossShipMovement, &SoundManager::bossTankMovement}) {
      AudioSource* s = MakeSource("beep", "Source");
      s->loop = true;
      s->volume = 0.8f;
      sound->*field = s;
    }
    Frames(1);
  }
  void TearDown() override {
    SoundManager::musicOn = SoundManager::soundOn = 1;
    AudioTest::TearDown();
    Store::UseMemory();
  }
  SoundManager* sound = nullptr;
};

TEST_F(SoundStops, EachStopKeepsToItsSwitch) {
  using Field = Ptr<AudioSource> SoundManager::*;
  struct Case {
    const char* what;
    Field source;
    void (*stop)(SoundManager&);
    bool music;  // under the music switch, else the sound switch
  } cases[] = {
      {"gameplay music", &SoundManager::gameplayMusic,
       [](SoundManager& m) { m.Stop_GameplayMusic(); }, true},
      {"boss music", &SoundManager::bossMusic, [](SoundManager& m) { m.Stop_BossMusic(); }, true},
      {"boss plane", &SoundManager::bossPlaneMovement,
       [](SoundManager& m) { m.Stop_BossPlaneMovement(); }, false},
      {"boss ship", &SoundManager::bossShipMovement,
       [](SoundManager& m) { m.Stop_BossShipMovement(); }, false},
      {"boss tank", &SoundManager::bossTankMovement,
       [](SoundManager& m) { m.Stop_BossTankMovement(); }, false},
  };
  for (const Case& c : cases)
    for (bool on : {true, false}) {
      SCOPED_TRACE(std::string(c.what) + (on ? ", switch on" : ", switch off"));
      SoundManager::musicOn = SoundManager::soundOn = 1;
      AudioSource& s = *((*sound).*c.source);
      s.Play();
      (c.music ? SoundManager::musicOn : SoundManager::soundOn) = on ? 1 : 0;
      c.stop(*sound);
      Frames(210);
      EXPECT_EQ(s.IsPlaying(), !on);
      EXPECT_FLOAT_EQ(s.volume, 0.8f);
      s.Stop();
    }
}

TEST_F(SoundStops, TheGameplayMusicFadesOverTwoHundredFramesAndComesBackAtItsVolume) {
  AudioSource& music = *sound->gameplayMusic;
  sound->Play_GameplayMusic();
  sound->Stop_GameplayMusic();
  Frames(100);
  EXPECT_TRUE(music.IsPlaying());
  EXPECT_NEAR(music.volume, 0.8f - 101 * 0.005f, 0.006f);
  Frames(60);
  EXPECT_TRUE(music.IsPlaying()) << "0.8 of volume takes 160 frames at 0.005 a frame";
  Frames(3);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  // Played again while a fade runs: the fade ends with the volume back and the fresh play goes
  // on; a later stop fades it out as before.
  sound->Play_GameplayMusic();
  sound->Stop_GameplayMusic();
  Frames(20);
  EXPECT_LT(music.volume, 0.75f);
  sound->Play_GameplayMusic();
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  Frames(180);
  EXPECT_TRUE(music.IsPlaying()) << "the fade of the earlier play must not stop the fresh one";
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
  sound->Stop_GameplayMusic();
  Frames(163);
  EXPECT_FALSE(music.IsPlaying());
  EXPECT_FLOAT_EQ(music.volume, 0.8f);
}

}  // namespace
}  // namespace kp::test
