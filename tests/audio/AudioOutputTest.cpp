// Opening the sound output on machines without a usable device.
#include "tests/audio/AudioFixture.h"

namespace kp::test {
namespace {

TEST_F(AudioTest, UnusableDeviceFallsBackToTheDummyDriverWithOneLine) {
  EnvVar driver("SDL_AUDIODRIVER", "nosuchdriver");
  LogCapture log;
  config_.headless = false;
  StartEngine();
  EXPECT_TRUE(audio_->OutputOpen());
  EXPECT_EQ(audio_->Driver(), "dummy");
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("no usable sound device"), std::string::npos) << log.lines[0];

  // The game runs on as before.
  AudioSource* s = MakeSource("beep");
  s->Play();
  EXPECT_TRUE(s->IsPlaying());
  EXPECT_EQ(FramesUntilSilent(*s), kBeepFrames);
  EXPECT_EQ(log.lines.size(), 1u);
}

// The machine's own choice of driver. Where a real device answers there is nothing to check.
TEST_F(AudioTest, NoSoundCardMeansOneLineAndNothingElseOnStderr) {
  std::optional<std::string> old;
  if (const char* v = std::getenv("SDL_AUDIODRIVER")) old = v;
  unsetenv("SDL_AUDIODRIVER");
  LogCapture log;
  config_.headless = false;
  ::testing::internal::CaptureStderr();
  StartEngine();
  std::string stderrText = ::testing::internal::GetCapturedStderr();
  if (old) setenv("SDL_AUDIODRIVER", old->c_str(), 1);
  if (audio_->Driver() != "dummy")
    GTEST_SKIP() << "this machine has a sound device: " << audio_->Driver();
  EXPECT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(stderrText, "");
}

TEST_F(AudioTest, OutputReopensAfterAnEarlierEngine) {
  // The fallback must leave no driver forced behind it: a later run still asks the environment.
  {
    EnvVar driver("SDL_AUDIODRIVER", "nosuchdriver");
    LogCapture quiet;
    config_.headless = false;
    StartEngine();
    engine_.reset();
  }
  EnvVar driver("SDL_AUDIODRIVER", "dummy");
  LogCapture log;
  StartEngine();
  EXPECT_TRUE(audio_->OutputOpen());
  EXPECT_TRUE(log.lines.empty());
  AudioSource* s = MakeSource("tune");
  s->Play();
  EXPECT_TRUE(audio_->MixerState(*s).sounding);
}

}  // namespace
}  // namespace kp::test
