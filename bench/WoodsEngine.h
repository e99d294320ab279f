#pragma once
// The "Woods" scene in an engine of a benchmark, with the modules a flight runs with, and what
// the frame benchmarks of Woods share: a scratch copy of the content for a benchmark's own
// templates, the engine flown with the fight profile, and the meter of measured frames.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Engine.h"

namespace bench {

// Adds sound, animation and physics to `engine` and loads "Woods"; false, with the reason in
// `error`, when it does not load.
bool LoadWoods(kp::Engine& engine, std::string* error);

// Starts play and puts the finger down over the upper half: the events of the held finger, to
// send every frame from now on (the guns keep firing and time runs at full speed).
kp::InputEvents TakeOff(kp::Engine& engine);

// The game's content copied to a scratch folder of its own, for files a benchmark adds; the
// folder goes with the object.
class ScratchContent {
 public:
  explicit ScratchContent(const std::string& name);
  ~ScratchContent();
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;
  // Writes `text` into the file `relative` of the copy (its folders made).
  void Write(const std::string& relative, const std::string& text) const;
  std::string Dir() const { return dir_.string(); }

 private:
  std::filesystem::path dir_;
};

// Woods in an engine with a render module, flown with the fight profile at `gunLevel` (every
// other level 10: the plane lives through the fight), on the content in `contentDir` (the
// game's own when empty). A load that fails skips the benchmark with its reason: check `Ok()`.
// The store goes back to memory at the end.
class WoodsFight {
 public:
  WoodsFight(benchmark::State& state, const std::string& contentDir = "", int gunLevel = 10);
  ~WoodsFight();
  WoodsFight(const WoodsFight&) = delete;
  WoodsFight& operator=(const WoodsFight&) = delete;

  bool Ok() const { return ok_; }
  kp::Engine& Engine() { return *engine_; }
  // Takes off with the finger held (from now on every `Frame` sends it) and rests the spawn
  // sensor: a fight of a benchmark has no waves.
  void TakeOff();
  void Frame() { engine_->Frame(finger_); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

 private:
  std::unique_ptr<kp::Engine> engine_;
  kp::InputEvents finger_;
  bool ok_ = false;
};

// The measured frames of a benchmark: the time of each (mean and heaviest) and the heap
// allocations they make. Counting is checked once when it starts; KP_BENCH_HEAP_TRACE=N prints
// where the first N counted allocations come from.
class FrameMeter {
 public:
  FrameMeter();
  ~FrameMeter();
  FrameMeter(const FrameMeter&) = delete;
  FrameMeter& operator=(const FrameMeter&) = delete;
  // Runs `frame` (one engine frame) and counts it.
  template <class F>
  void Measure(F&& frame) {
    Begin();
    frame();
    End();
  }
  long Frames() const { return frames_; }
  double HeaviestMs() const { return heaviestMs_; }
  double AllocsPerFrame() const;
  // Puts heaviest_ms, mean_ms and allocs_per_frame on `state`.
  void Report(benchmark::State& state) const;

 private:
  void Begin();
  void End();
  long frames_ = 0, allocs_ = 0, before_ = 0;
  double heaviestMs_ = 0, totalMs_ = 0;
  std::chrono::steady_clock::time_point start_;
};

}  // namespace bench
