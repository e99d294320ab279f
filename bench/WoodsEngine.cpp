/*
 * Shared groundwork of the Woods frame benchmarks. WoodsFight saves a profile, builds an engine
 * and loads the scene through LoadWoods; its TakeOff then starts play and keeps the finger events
 * that Frame sends again and again. FrameMeter brackets each measured frame with a clock and the
 * heap counter, and ScratchContent supplies a content folder that can be changed freely.
 */
#include "bench/WoodsEngine.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

#include "bench/HeapCount.h"
#include "bench/WoodsProfile.h"
#include "plane/PlaneManager.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/content/ContentLibrary.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

namespace bench {

namespace fs = std::filesystem;

bool LoadWoods(kp::Engine& engine, std::string* error) {
  engine.AddModule(kp::CreateAudioModule(engine.Config()));
  engine.AddModule(kp::CreateAnimationModule(engine.Config()));
  engine.AddModule(kp::CreatePhysicsModule(engine.Config()));
  return engine.LoadSceneNow("Woods", error);
}

kp::InputEvents TakeOff(kp::Engine& engine) {
  engine.Frame();
  PlaneManager::Instance()->StartPlaying();
  kp::InputEvents hold;
  hold.pressed = true;
  hold.held = true;
  hold.position = {270, 300};
  engine.Frame(hold);
  // The press lasts one frame; the returned events say held without pressed, so sending them
  // repeatedly is one long touch.
  hold.pressed = false;
  return hold;
}

// The process id keeps runs at the same time apart; a leftover folder of the same name is cleared
// before the copy.
ScratchContent::ScratchContent(const std::string& name)
    : dir_(fs::temp_directory_path() / ("kp-bench-" + name + "-" + std::to_string(::getpid()))) {
  fs::remove_all(dir_);
  fs::copy(kp::DefaultContentDir(), dir_, fs::copy_options::recursive);
}

ScratchContent::~ScratchContent() {
  // The overload with an error code does not throw on a file system error, which would end the
  // program in a destructor.
  std::error_code ignored;
  fs::remove_all(dir_, ignored);
}

void ScratchContent::Write(const std::string& relative, const std::string& text) const {
  fs::path file = dir_ / relative;
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

WoodsFight::WoodsFight(benchmark::State& state, const std::string& contentDir, int gunLevel) {
  // Saved before the scene loads, so that the load finds this profile.
  SaveFightProfile(gunLevel);
  kp::EngineConfig config;
  if (!contentDir.empty()) config.contentDir = contentDir;
  engine_ = std::make_unique<kp::Engine>(config);
  engine_->AddModule(kp::CreateRenderModule(engine_->Config(), nullptr));
  std::string error;
  ok_ = LoadWoods(*engine_, &error);
  if (!ok_) state.SkipWithError(error.c_str());
}

WoodsFight::~WoodsFight() {
  // Destroyed by hand, since a member would otherwise outlive this body and the engine would still
  // be there when the store is switched.
  engine_.reset();
  kp::Store::UseMemory();
}

void WoodsFight::TakeOff() {
  finger_ = bench::TakeOff(*engine_);
  for (kp::Object* sensor : engine_->FindAllWithTag("Spawn")) sensor->SetActive(false);
}

FrameMeter::FrameMeter() {
  // Comes before tracing starts, so the allocation made on purpose does not take one of the
  // traces.
  RequireHeapCounting();
  if (const char* trace = std::getenv("KP_BENCH_HEAP_TRACE")) TraceHeap(true, std::atol(trace));
}

FrameMeter::~FrameMeter() { TraceHeap(false); }

void FrameMeter::Begin() {
  before_ = HeapAllocations();
  // Read last here and first in End, which leaves the counter reads out of the time.
  start_ = std::chrono::steady_clock::now();
}

void FrameMeter::End() {
  double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
  allocs_ += HeapAllocations() - before_;
  heaviestMs_ = std::max(heaviestMs_, ms);
  totalMs_ += ms;
  ++frames_;
}

double FrameMeter::AllocsPerFrame() const {
  return frames_ ? static_cast<double>(allocs_) / static_cast<double>(frames_) : 0;
}

void FrameMeter::Report(benchmark::State& state) const {
  state.counters["heaviest_ms"] = heaviestMs_;
  state.counters["mean_ms"] = frames_ ? totalMs_ / static_cast<double>(frames_) : 0;
  state.counters["allocs_per_frame"] = AllocsPerFrame();
}

}  // namespace bench
