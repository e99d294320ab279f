// Engine core benchmarks: a steady frame of 2,000 updating objects (with its heap allocations
// counted), template copies, and loading the largest content file.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <new>
#include <sstream>
#include <string>
#include <vector>

#include "bench/AllocationCount.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"

// ---------------------------------------------------------------- counting heap allocations
//
// Every operator new of this binary counts; the frame benchmarks report the count per frame.

namespace {
// A running total that is never reset, so a reader takes the difference of two loads. Relaxed
// ordering is enough because only the sum matters and no other data is published through it.
std::atomic<long> g_allocs{0};

// A request for 0 bytes becomes 1, since malloc(0) may return null and that would be taken here
// for a failure and thrown as bad_alloc.
void* Allocate(std::size_t n) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* AllocateAligned(std::size_t n, std::align_val_t a) {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  std::size_t align = static_cast<std::size_t>(a);
  // aligned_alloc is given a size rounded up to a multiple of the alignment: 20 bytes at alignment
  // 16 give 35 / 16 * 16 = 32. A size of 0 stays 0 here and is replaced by one whole alignment
  // unit in the call.
  std::size_t size = (n + align - 1) / align * align;
  if (void* p = std::aligned_alloc(align, size ? size : align)) return p;
  throw std::bad_alloc();
}
}  // namespace

// Outside the unnamed namespace, so other files of the binary can link to it while the counter
// itself stays private.
long AllocationCount() { return g_allocs.load(std::memory_order_relaxed); }

void* operator new(std::size_t n) { return Allocate(n); }
void* operator new[](std::size_t n) { return Allocate(n); }
// The nothrow forms cannot share Allocate: its bad_alloc would leave a noexcept function and
// terminate the program. They hand back malloc's null instead.
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
  g_allocs.fetch_add(1, std::memory_order_relaxed);
  return std::malloc(n ? n : 1);
}
void* operator new(std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
void* operator new[](std::size_t n, std::align_val_t a) { return AllocateAligned(n, a); }
// Every form of delete goes to free, which takes memory from malloc and aligned_alloc alike. The
// set has to stay complete, or a block could reach a deallocator that did not make it. Frees are
// not counted.
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

// ---------------------------------------------------------------- components

// Moves back and forth along x.
class BenchMover : public kp::Component {
  KP_COMPONENT(BenchMover)
  float speed = 1;
  void Update() override {
    kp::Vec3& p = transform().localPosition;
    p.x += speed * kp::Time::deltaTime();
    if (p.x > 10 || p.x < -10) speed = -speed;
  }
};
// Content files set the speed by this name, as the rows of Block50 do with 2; its cells give none
// and keep the default of 1.
KP_REGISTER(BenchMover) { t.Field("speed", &BenchMover::speed); }

// Updates, and keeps a routine and a repeated call of a long-named operation running.
class BenchBusy : public BenchMover {
  KP_COMPONENT(BenchBusy)
  long ticks = 0, calls = 0;
  // The text passed to InvokeRepeating must match the name registered with t.Op below. At 21
  // characters it is longer than the 15 that libstdc++ stores inside a std::string, so each string
  // copy made of it in a frame would show in the allocation count.
  void Start() override {
    StartRoutine("Ticking", Tick());
    InvokeRepeating("AdvanceTheCallCounter", 0, 0.05f);
  }
  // Never finishes: each resumption adds one tick and suspends again. Without the co_await the
  // loop would never give control back.
  kp::Routine Tick() {
    for (;;) {
      ++ticks;
      co_await kp::NextFrame();
    }
  }
  void AdvanceTheCallCounter() { ++calls; }
};
KP_REGISTER(BenchBusy) {
  t.Base<BenchMover>();
  t.Op("AdvanceTheCallCounter", &BenchBusy::AdvanceTheCallCounter);
}

namespace {

namespace fs = std::filesystem;

// Scratch content for the benchmarks, removed at exit.
struct BenchContent {
  // The process id keeps the directories of benchmarks running at the same time apart.
  fs::path dir = fs::temp_directory_path() / ("kp-bench-" + std::to_string(::getpid()));
  BenchContent() {
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "scenes");
    // 50 objects: a root, 7 rows of 6 cells, and 1 extra per row.
    std::ofstream(dir / "templates/Block50.json") << R"({
      "name": "Block",
      "components": [{"type": "BenchMover", "speed": 1}],
      "children": [{
        "name": "Row{i}", "repeat": 7, "step": [0, 1],
        "components": [{"type": "BenchMover", "speed": 2}],
        "children": [
          {"name": "Cell{i}", "repeat": 6, "step": [1, 0], "components": [{"type": "BenchMover"}]}
        ]
      }]
    })";
    // Only the scene's name is listed here; WriteGeneratedScene has to run before that scene can
    // be loaded.
    std::ofstream(dir / "build.json") << R"({"scenes": ["Generated"]})";
  }
  ~BenchContent() {
    // With the error code, a failed removal is ignored rather than thrown out of a destructor.
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  // A big scene, for when the game has no content of its own yet.
  void WriteGeneratedScene(int objects) const {
    std::ostringstream s;
    s << "{\"objects\": [";
    for (int i = 0; i < objects; ++i) {
      if (i) s << ",";
      // Object 250 lands at x 50, y 2 with speed 250 % 7 + 1 = 6. Each object also has a child, so
      // 5000 entries make 10,000 objects.
      s << "{\"name\": \"Object" << i << "\", \"position\": [" << i % 100 << ", " << i / 100
        << ", 0], \"components\": [{\"type\": \"BenchMover\", \"speed\": " << (i % 7) + 1
        << "}], \"children\": [{\"name\": \"Child\", \"scale\": 0.5}]}";
    }
    s << "]}";
    std::ofstream(dir / "scenes/Generated.json") << s.str();
  }
};

BenchContent& Content() {
  // Built on the first call, so a run that never asks for it writes no scratch files.
  static BenchContent content;
  return content;
}

kp::EngineConfig Config(const std::string& contentDir) {
  kp::EngineConfig c;
  c.contentDir = contentDir;
  return c;
}

template <class T>
void SteadyFrame(benchmark::State& state) {
  kp::Engine engine(Config(Content().dir.string()));
  for (int i = 0; i < 2000; ++i) {
    kp::Object* o = engine.CreateObject("Mover");
    // Columns run from -10 to 9, inside the mover's turning points; object 45 starts at x -5, y 2.
    o->transform.localPosition = {static_cast<float>(i % 20 - 10), static_cast<float>(i / 20), 0};
    o->Add<T>()->speed = 1 + static_cast<float>(i % 5);
  }
  for (int i = 0; i < 120; ++i) engine.Frame();  // past every Start and first growth
  // Read after the warm-up and again after the loop, so neither the setup nor the counting falls
  // inside a timed frame.
  long before = g_allocs.load();
  for (auto _ : state) engine.Frame();
  long allocs = g_allocs.load() - before;
  state.counters["allocs_per_frame"] =
      benchmark::Counter(static_cast<double>(allocs) / static_cast<double>(state.iterations()));
  state.counters["objects"] = 2000;
}

void BM_Frame2000Objects(benchmark::State& state) { SteadyFrame<BenchMover>(state); }
BENCHMARK(BM_Frame2000Objects)->Unit(benchmark::kMicrosecond);

void BM_Frame2000ObjectsWithRoutinesAndRepeatedCalls(benchmark::State& state) {
  SteadyFrame<BenchBusy>(state);
}
BENCHMARK(BM_Frame2000ObjectsWithRoutinesAndRepeatedCalls)->Unit(benchmark::kMicrosecond);

void BM_Copy1000Of50ObjectTemplate(benchmark::State& state) {
  kp::Engine engine(Config(Content().dir.string()));
  std::vector<kp::Object*> copies;
  copies.reserve(1000);
  std::string error;
  // A trial copy, because the copies in the loop are not checked: a template that cannot be made
  // ends the run here with its error.
  if (!engine.Instantiate("Block50", {}, {}, nullptr, &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  for (auto _ : state) {
    for (int i = 0; i < 1000; ++i) copies.push_back(engine.Instantiate("Block50", {0, 0, 0}));
    state.PauseTiming();
    for (kp::Object* c : copies) engine.Destroy(c);
    copies.clear();
    // Run while the clock is stopped, so that work the engine leaves to a frame after Destroy is
    // not charged to the next batch. The cleared vector keeps its capacity for 1000 pointers.
    engine.Frame();
    state.ResumeTiming();
  }
  state.counters["objects_per_copy"] = 50;
  // An item is one copy of the template, so objects per second are 50 times the reported rate.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Copy1000Of50ObjectTemplate)->Unit(benchmark::kMillisecond);

// Loading the first gameplay scene (build index 1) from its files, with every template and part
// it is built from; a generated scene if the game has none.
void BM_LoadFirstGameplayScene(benchmark::State& state) {
  std::string dir = kp::DefaultContentDir(), scene = "1";
  if (!fs::exists(fs::path(dir) / "build.json")) {
    Content().WriteGeneratedScene(5000);
    dir = Content().dir.string();
    // Chosen by name, because the scratch build list has a single entry and so nothing at index 1.
    scene = "Generated";
  }
  std::string name;
  for (auto _ : state) {
    // A new engine for each pass, so no load reuses what an earlier engine held; making and
    // destroying it is part of the measured time.
    kp::Engine engine(Config(dir));
    std::string error;
    if (!engine.LoadSceneNow(scene, &error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    // Copied out because the engine, and its scene with it, is gone at the end of the pass.
    name = engine.ActiveScene()->Name();
  }
  state.SetLabel("scene " + name);
}
BENCHMARK(BM_LoadFirstGameplayScene)->Unit(benchmark::kMillisecond);

}  // namespace
