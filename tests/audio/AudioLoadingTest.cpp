// When sound files are read, music streaming, and sources played before a window's device is
// ready.
#include <chrono>
#include <thread>

#include "tests/audio/AudioFixture.h"

namespace kp::test {
namespace {

TEST_F(AudioTest, SamplesAreReadAtTheFirstPlayAndOnlyOnce) {
  StartEngine();
  AudioSource* a = MakeSource("beep", "A");
  AudioSource* b = MakeSource("beep", "B");
  AudioSource* unused = MakeSource("tune", "Unused");
  // Naming a clip checks the file and gives its length, but holds none of its samples.
  EXPECT_TRUE(a->HasClip());
  EXPECT_TRUE(unused->HasClip());
  EXPECT_NEAR(unused->ClipLength(), 1.0f, 1e-3f);
  EXPECT_EQ(audio_->LoadedClipCount(), 2u);
  EXPECT_EQ(audio_->ClipsInMemory(), 0u);

  a->Play();
  EXPECT_EQ(audio_->ClipsInMemory(), 1u);
  EXPECT_TRUE(audio_->MixerState(*a).sounding);
  b->Play();
  a->Play();
  EXPECT_EQ(audio_->ClipsInMemory(), 1u);  // the same file, shared
  EXPECT_TRUE(audio_->MixerState(*b).assigned);
  EXPECT_EQ(FramesUntilSilent(*b), kBeepFrames);
}

TEST_F(AudioTest, MusicStreamsOneAtATimeAndCountsLikeAnyClip) {
  StartEngine();
  AudioSource* menu = MakeSource("tune", "Menu");
  AudioSource* boss = MakeSource("beep", "Boss");
  for (AudioSource* s : {menu, boss}) s->isMusic = true;
  menu->volume = 0.5f;
  menu->Play();
  EXPECT_EQ(audio_->ClipsInMemory(), 1u);
  AudioSystem::MixerChannel m = audio_->MixerState(*menu);
  EXPECT_TRUE(m.assigned);
  EXPECT_TRUE(m.sounding);
  EXPECT_EQ(m.volume, 64);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 1);

  menu->Pause();
  EXPECT_TRUE(audio_->MixerState(*menu).paused);
  menu->UnPause();
  EXPECT_FALSE(audio_->MixerState(*menu).paused);

  // The newer music takes the stream; the older one goes on counting, silently.
  boss->Play();
  EXPECT_TRUE(audio_->MixerState(*boss).sounding);
  EXPECT_FALSE(audio_->MixerState(*menu).assigned);
  EXPECT_TRUE(menu->IsPlaying());
  EXPECT_EQ(audio_->MixerChannelsSounding(), 1);
  EXPECT_EQ(FramesUntilSilent(*boss), kBeepFrames);
  EXPECT_FALSE(menu->IsPlaying());  // one second long, not looped: it ended meanwhile

  menu->loop = true;
  menu->Play();
  Frames(3 * 60);
  EXPECT_TRUE(menu->IsPlaying());
  EXPECT_TRUE(audio_->MixerState(*menu).sounding);
  menu->Stop();
  EXPECT_EQ(audio_->MixerChannelsSounding(), 0);
}

// A window's device opens in the background. Sources played before it is ready are counted
// as usual and sound from their start once it is; one stopped meanwhile is never heard.
TEST_F(AudioTest, SourcesPlayedBeforeTheDeviceIsReadySoundOnceItIs) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  config_.headless = false;
  LogCapture log;
  StartEngine(/*withAudio=*/true, /*waitForDevice=*/false);
  ASSERT_TRUE(audio_->OutputOpening());
  EXPECT_FALSE(audio_->OutputOpen());  // handed over on the game's thread only

  AudioSource* beep = MakeSource("beep", "Beep");
  AudioSource* music = MakeSource("tune", "Music");
  music->isMusic = true;
  music->loop = true;
  AudioSource* stopped = MakeSource("tune", "Stopped");
  beep->Play();
  music->Play();
  stopped->Play();
  stopped->Stop();
  EXPECT_TRUE(beep->IsPlaying());
  EXPECT_EQ(audio_->ClipsInMemory(), 0u);

  audio_->WaitForOutput();
  ASSERT_TRUE(audio_->OutputOpen());
  EXPECT_TRUE(audio_->MixerState(*beep).sounding);
  EXPECT_TRUE(audio_->MixerState(*music).sounding);
  EXPECT_FALSE(audio_->MixerState(*stopped).assigned);
  EXPECT_EQ(audio_->MixerChannelsSounding(), 2);
  EXPECT_EQ(audio_->ClipsInMemory(), 2u);
  EXPECT_EQ(FramesUntilSilent(*beep), kBeepFrames);  // the count did not start again
  EXPECT_TRUE(log.lines.empty());
}

// The frame loop takes the device over by itself, and quitting before it is ready is clean.
TEST_F(AudioTest, FramesPickUpTheDeviceAndQuittingEarlyWaitsForIt) {
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  config_.headless = false;
  StartEngine(/*withAudio=*/true, /*waitForDevice=*/false);
  AudioSource* beep = MakeSource("beep");
  beep->loop = true;
  beep->Play();
  for (int i = 0; i < 600 && !audio_->OutputOpen(); ++i) {
    Frames(1);
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(audio_->OutputOpen());
  EXPECT_TRUE(audio_->MixerState(*beep).sounding);

  StartEngine(/*withAudio=*/true, /*waitForDevice=*/false);
  MakeSource("beep")->Play();
  engine_.reset();  // no crash, no leak: the opening is waited for and the device closed
  StartEngine();
  EXPECT_TRUE(audio_->OutputOpen());
}

}  // namespace
}  // namespace kp::test

namespace kp::test {
namespace {

// A built scene's sound effects are read in the background, inactive sources' too, and music is
// left to stream; a file that cannot be read is reported once, when the scene names it.
TEST_F(AudioTest, AScenesEffectsAreReadBeforeTheirFirstPlay) {
  std::filesystem::create_directories(dir_ / "content" / "scenes");
  std::ofstream(dir_ / "content" / "build.json") << R"({"scenes": ["Sounds"]})";
  std::ofstream(dir_ / "content" / "scenes" / "Sounds.json") << R"({"objects": [
    {"name": "Hidden", "active": false,
     "components": [{"type": "AudioSource", "clip": "beep", "playOnAwake": false}]},
    {"name": "Music", "components": [{"type": "AudioSource", "clip": "tune", "isMusic": true}]},
    {"name": "Broken", "components": [{"type": "AudioSource", "clip": "broken"}]}
  ]})";
  LogCapture log;
  StartEngine();
  std::string error;
  ASSERT_TRUE(engine_->LoadSceneNow("Sounds", &error)) << error;
  audio_->FinishPrefetch();
  EXPECT_EQ(audio_->ClipsInMemory(), 1u) << "the effect, not the music nor the broken file";

  Object* hidden = engine_->ActiveScene()->Root(0);
  hidden->SetActive(true);
  auto* beep = hidden->Get<AudioSource>();
  beep->Play();
  EXPECT_TRUE(audio_->MixerState(*beep).sounding);
  EXPECT_EQ(audio_->ClipsInMemory(), 1u);

  auto* broken = engine_->ActiveScene()->Root(2)->Get<AudioSource>();
  broken->Play();
  broken->Play();
  ASSERT_EQ(log.lines.size(), 1u) << "one line for the file that cannot be played";
  EXPECT_NE(log.lines[0].find("broken"), std::string::npos);
}

}  // namespace
}  // namespace kp::test
