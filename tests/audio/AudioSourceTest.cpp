// Playing, stopping, looping, pausing and volume of sound sources, with the dummy driver.
#include <fstream>

#include "tests/audio/AudioFixture.h"

namespace kp::test {
namespace {

TEST_F(AudioTest, HeadlessOpensTheDummyDriverQuietlyWithEnoughChannels) {
  LogCapture log;
  StartEngine();
  EXPECT_TRUE(audio_->OutputOpen());
  EXPECT_EQ(audio_->Driver(), "dummy");
  EXPECT_GE(audio_->ChannelCount(), 64);
  EXPECT_TRUE(log.lines.empty());
}

// The clip plays for its length in unscaled frames, counted from the frame after the one it
// started in, whatever the time scale: sounds are not slowed down by slow motion or the pause
// screen.
TEST_F(AudioTest, PlaysForTheClipLengthInFramesAtAnyTimeScale) {
  for (float scale : {1.0f, 0.1f, 0.0f, 5.0f}) {
    SCOPED_TRACE(scale);
    StartEngine();
    engine_->GetClock().timeScale = scale;
    AudioSource* s = MakeSource("beep");
    EXPECT_FALSE(s->IsPlaying());
    s->Play();
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_EQ(audio_->ChannelsInUse(), 1);
    EXPECT_EQ(FramesUntilSilent(*s), kBeepFrames);
    EXPECT_EQ(audio_->ChannelsInUse(), 0);
  }
}

TEST_F(AudioTest, PlayRestartsAndStopEndsAtOnce) {
  StartEngine();
  AudioSource* s = MakeSource("beep");
  s->Play();
  Frames(4);
  s->Play();  // from the start again, on the same channel
  EXPECT_EQ(audio_->ChannelsInUse(), 1);
  EXPECT_EQ(FramesUntilSilent(*s), kBeepFrames);

  s->Play();
  Frames(1);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_EQ(audio_->ChannelsInUse(), 0);
  s->Stop();  // stopping a silent source is harmless
}

TEST_F(AudioTest, LoopPlaysUntilStoppedAndTheMixerLoopsToo) {
  StartEngine();
  AudioSource* s = MakeSource("beep");
  s->loop = true;
  s->Play();
  Frames(10 * kBeepFrames);
  EXPECT_TRUE(s->IsPlaying());
  AudioSystem::MixerChannel m = audio_->MixerState(*s);
  EXPECT_TRUE(m.assigned);
  EXPECT_TRUE(m.sounding);
  s->Stop();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_FALSE(audio_->MixerState(*s).assigned);
}

TEST_F(AudioTest, PausedSourceIsNotPlayingAndResumesWhereItWas) {
  StartEngine();
  AudioSource* s = MakeSource("beep");
  s->Play();
  Frames(2);
  s->Pause();
  EXPECT_FALSE(s->IsPlaying());
  EXPECT_TRUE(audio_->MixerState(*s).paused);
  Frames(20);  // paused time does not count
  s->UnPause();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(audio_->MixerState(*s).paused);
  EXPECT_EQ(FramesUntilSilent(*s), kBeepFrames - 2);

  s->Pause();  // not playing: nothing to pause
  s->UnPause();
  EXPECT_FALSE(s->IsPlaying());

  s->Play();
  s->Pause();
  s->Play();  // a paused source plays again from the start
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_FALSE(audio_->MixerState(*s).paused);
  EXPECT_EQ(FramesUntilSilent(*s), kBeepFrames);
}

TEST_F(AudioTest, VolumeReachesThePlayingChannel) {
  StartEngine();
  AudioSource* s = MakeSource("tune");
  s->loop = true;
  s->volume = 0.5f;
  s->Play();
  EXPECT_EQ(audio_->MixerState(*s).volume, 64);
  s->SetVolume(0.25f);  // at once
  EXPECT_EQ(audio_->MixerState(*s).volume, 32);
  s->volume = 1.0f;  // written directly, as fades do: followed within the frame
  Frames(1);
  EXPECT_EQ(audio_->MixerState(*s).volume, 128);
  s->SetVolume(3.0f);
  EXPECT_FLOAT_EQ(s->volume, 1.0f);
  s->SetVolume(-1.0f);
  EXPECT_FLOAT_EQ(s->volume, 0.0f);
  EXPECT_EQ(audio_->MixerState(*s).volume, 0);
  EXPECT_TRUE(s->IsPlaying());  // silent is still playing
}

TEST_F(AudioTest, ClipLengthComesFromTheFileAndEachFileLoadsOnce) {
  StartEngine();
  AudioSource* a = MakeSource("tune", "A");
  AudioSource* b = MakeSource("tune", "B");
  EXPECT_TRUE(a->HasClip());
  EXPECT_TRUE(b->HasClip());
  EXPECT_NEAR(a->ClipLength(), 1.0f, 1e-3f);  // 22050 Hz stereo, mixed at 44100
  EXPECT_EQ(audio_->LoadedClipCount(), 1u);
  b->clip = "beep";  // a changed name is picked up
  EXPECT_NEAR(b->ClipLength(), kBeepSeconds, 1e-3);
  EXPECT_EQ(audio_->LoadedClipCount(), 2u);
}

// Unreadable or absent files, and no clip at all: no sound, one line per file, no crash.
TEST_F(AudioTest, MissingOrBrokenClipLeavesTheSourceWithoutAClip) {
  struct Case {
    const char* clip;
    const char* file;
  };
  for (Case c :
       {Case{"nosuchsound", "sounds/nosuchsound.wav"}, Case{"broken", "sounds/broken.wav"}}) {
    SCOPED_TRACE(c.clip);
    LogCapture log;
    StartEngine();
    AudioSource* s = MakeSource(c.clip, "Boss");
    EXPECT_FALSE(s->HasClip());
    s->Play();
    EXPECT_FALSE(s->IsPlaying());
    MakeSource(c.clip, "Other")->Play();
    Frames(2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find((dir_ / c.file).string()), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("\"Boss\""), std::string::npos) << log.lines[0];
    EXPECT_NE(log.lines[0].find("clip"), std::string::npos) << log.lines[0];
    EXPECT_EQ(audio_->ChannelsInUse(), 0);
  }
  LogCapture log;
  AudioSource* none = MakeSource("");
  EXPECT_FALSE(none->HasClip());
  none->Play();
  EXPECT_FALSE(none->IsPlaying());
  EXPECT_TRUE(log.lines.empty());
}

TEST_F(AudioTest, DestroyedOrDeactivatedSourceStopsItsChannel) {
  StartEngine();
  AudioSource* doomed = MakeSource("tune", "Doomed");
  AudioSource* hidden = MakeSource("tune", "Hidden");
  AudioSource* keeps = MakeSource("tune", "Keeps");
  for (AudioSource* s : {doomed, hidden, keeps}) {
    s->loop = true;
    s->Play();
  }
  EXPECT_EQ(audio_->ChannelsInUse(), 3);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 3);

  engine_->Destroy(doomed->GetObject());
  Frames(1);
  EXPECT_EQ(audio_->ChannelsInUse(), 2);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 2);

  hidden->GetObject()->SetActive(false);
  EXPECT_FALSE(hidden->IsPlaying());
  EXPECT_EQ(audio_->ChannelsInUse(), 1);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 1);
  {
    LogCapture log;
    hidden->Play();  // an inactive source does not play, and says so once
    hidden->Play();
    EXPECT_FALSE(hidden->IsPlaying());
    EXPECT_EQ(log.lines.size(), 1u);
  }
  EXPECT_TRUE(keeps->IsPlaying());

  engine_->Destroy(keeps->GetObject());
  Frames(1);
  EXPECT_EQ(audio_->ChannelsInUse(), 0);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 0);
}

TEST_F(AudioTest, ApplicationPauseHoldsEveryChannelButKeepsTheGamesOwnPauses) {
  StartEngine();
  AudioSource* music = MakeSource("tune", "Music");
  music->loop = true;
  AudioSource* held = MakeSource("tune", "Held");
  held->loop = true;
  AudioSource* beep = MakeSource("beep", "Beep");
  music->Play();
  held->Play();
  held->Pause();
  beep->Play();
  Frames(2);

  engine_->SendApplicationPause(true);
  EXPECT_TRUE(audio_->ApplicationPaused());
  EXPECT_TRUE(audio_->MixerState(*music).paused);
  EXPECT_TRUE(audio_->MixerState(*beep).paused);
  Frames(30);  // the background does not count as playing
  EXPECT_TRUE(beep->IsPlaying());

  engine_->SendApplicationPause(false);
  EXPECT_FALSE(audio_->MixerState(*music).paused);
  EXPECT_TRUE(audio_->MixerState(*held).paused);  // paused by the game: stays paused
  EXPECT_FALSE(held->IsPlaying());
  EXPECT_EQ(FramesUntilSilent(*beep), kBeepFrames - 2);
  EXPECT_TRUE(music->IsPlaying());
}

TEST_F(AudioTest, ManySourcesAtOnceGetAChannelEach) {
  StartEngine();
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 150; ++i) sources.push_back(MakeSource("beep", "S" + std::to_string(i)));
  for (AudioSource* s : sources) s->Play();
  EXPECT_GE(audio_->ChannelCount(), 150);
  EXPECT_EQ(audio_->ChannelsInUse(), 150);
  for (AudioSource* s : sources) {
    EXPECT_TRUE(s->IsPlaying());
    EXPECT_TRUE(audio_->MixerState(*s).assigned);
  }
  Frames(kBeepFrames);
  EXPECT_EQ(audio_->ChannelsInUse(), 0);
}

TEST_F(AudioTest, TemplateFieldsAndPlayOnAwake) {
  std::ofstream(dir_ / "content" / "templates" / "Radio.json") << R"({
    "name": "Radio",
    "components": [{"type": "AudioSource", "clip": "tune", "volume": 0.5, "loop": true,
                    "playOnAwake": true, "pitch": 1.2, "isMusic": true}]
  })";
  StartEngine();
  Object* radio = engine_->Instantiate("Radio");
  ASSERT_NE(radio, nullptr);
  auto* s = radio->Get<AudioSource>();
  ASSERT_NE(s, nullptr);
  EXPECT_TRUE(s->isMusic);
  EXPECT_FLOAT_EQ(s->pitch, 1.2f);
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(audio_->MixerState(*s).volume, 64);
  Frames(120);
  EXPECT_TRUE(s->IsPlaying());
  // Switching the object off and on again plays it afresh, as waking up does.
  radio->SetActive(false);
  EXPECT_FALSE(s->IsPlaying());
  radio->SetActive(true);
  EXPECT_TRUE(s->IsPlaying());
  // Operations by name, as animation events and messages reach them.
  radio->SendMessage("Stop");
  EXPECT_FALSE(s->IsPlaying());
  radio->SendMessage("Play");
  EXPECT_TRUE(s->IsPlaying());
}

TEST_F(AudioTest, WithoutTheModuleSourcesDoNothing) {
  LogCapture log;
  StartEngine(/*withAudio=*/false);
  AudioSource* s = MakeSource("beep");
  EXPECT_FALSE(s->HasClip());
  s->Play();
  s->SetVolume(0.5f);
  s->Pause();
  s->UnPause();
  Frames(3);
  EXPECT_FALSE(s->IsPlaying());
  s->Stop();
  EXPECT_TRUE(log.lines.empty());
}

}  // namespace
}  // namespace kp::test
