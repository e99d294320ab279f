#pragma once
// A folder of tiny sound files made for the test, an engine that finds them, and log capture.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kp::test {

// A 16-bit PCM WAV of silence with a short ramp, `seconds` long.
inline void WriteWav(const std::filesystem::path& file, double seconds, int rate = 44100,
                     int channels = 1) {
  auto frames = static_cast<uint32_t>(seconds * rate + 0.5);
  uint32_t dataBytes = frames * static_cast<uint32_t>(channels) * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);  // PCM
  u16(static_cast<uint16_t>(channels));
  u32(static_cast<uint32_t>(rate));
  u32(static_cast<uint32_t>(rate * channels * 2));
  u16(static_cast<uint16_t>(channels * 2));
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (uint32_t i = 0; i < frames * static_cast<uint32_t>(channels); ++i)
    u16(static_cast<uint16_t>(static_cast<int16_t>((i % 64) * 16)));
}

// Sets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value, 1);
  }
  ~EnvVar() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class LogCapture {
 public:
  LogCapture() {
    old_ = Log::SetSink([this](const std::string& level, const std::string& line) {
      lines.push_back(level + line);
    });
  }
  ~LogCapture() { Log::SetSink(std::move(old_)); }
  std::vector<std::string> lines;

 private:
  Log::Sink old_;
};

class AudioTest : public ::testing::Test {
 protected:
  // Long enough in real time that the mixer thread is still sounding it while a test looks at
  // the channel, even on a busy machine.
  static constexpr double kBeepSeconds = 2.0;  // 120 frames of 1/60 s
  static constexpr int kBeepFrames = 120;

  void SetUp() override {
    static int counter = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("kp-audio-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(dir_ / "sounds");
    std::filesystem::create_directories(dir_ / "content" / "templates");
    WriteWav(dir_ / "sounds" / "beep.wav", kBeepSeconds);
    WriteWav(dir_ / "sounds" / "tune.wav", 1.0, 22050, 2);
    std::ofstream(dir_ / "sounds" / "broken.wav") << "RIFF, but nothing after it";
    config_.headless = true;
    config_.assetDir = dir_.string();
    config_.contentDir = (dir_ / "content").string();
  }
  void TearDown() override {
    engine_.reset();
    std::filesystem::remove_all(dir_);
  }

  // An engine with the audio module, made after the test has adjusted config_. A window's
  // device opens in the background; unless asked not to, this waits until it is ready.
  Engine& StartEngine(bool withAudio = true, bool waitForDevice = true) {
    engine_.reset();  // one engine at a time: the running one is the current one
    audio_ = nullptr;
    engine_ = std::make_unique<Engine>(config_);
    if (withAudio) {
      audio_ = static_cast<AudioSystem*>(engine_->AddModule(CreateAudioModule(config_)));
      if (waitForDevice) audio_->WaitForOutput();
    }
    return *engine_;
  }
  AudioSource* MakeSource(const std::string& clip, const std::string& name = "Speaker") {
    Object* o = engine_->CreateObject(name);
    auto* s = o->Add<AudioSource>();
    s->clip = clip;
    return s;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  // Frames run until the source stops playing (at most `limit`). A clip of n frames started
  // before a frame is heard through n frames and reported silent after the last of them.
  int FramesUntilSilent(AudioSource& s, int limit = 1000) {
    int n = 0;
    while (s.IsPlaying() && n < limit) engine_->Frame(), ++n;
    return n;
  }

  std::filesystem::path dir_;
  EngineConfig config_;
  std::unique_ptr<Engine> engine_;
  AudioSystem* audio_ = nullptr;
};

}  // namespace kp::test
