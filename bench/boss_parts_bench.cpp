// A steady frame of Woods with a level-3 plane boss's weapon parts in view and armed, riding
// with the camera rig: ten turrets firing their bursts of aimed bullets (kept and fired again
// as they leave the view), two laser guns on their timers and the main gun, all under the
// player's guns. The parts stand (their health is out of reach), so nothing falls. Reports
// the frame's time and its heap allocations.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/HeapCount.h"
#include "bench/WoodsEngine.h"
#include "bench/WoodsProfile.h"
#include "bosses/BossVehicle.h"
#include "bosses/parts/BossPart.h"
#include "bosses/parts/SmallWingTurretBullet.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/RenderSystem.h"
#include "platform/store/Store.h"

namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file) << text;
}

// The game's content and a boss of plain parts.
fs::path ContentWithParts() {
  fs::path dir = fs::temp_directory_path() / ("kp-bench-parts-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::copy(kp::DefaultContentDir(), dir, fs::copy_options::recursive);
  for (const char* clip : {"Shot", "MainGunArrivingAnimation"})
    Write(dir / "clips/Probe" / (std::string(clip) + ".json"),
          std::string(R"({"name": ")") + clip + R"(", "length": 1, "wrap": "once", "curves": []})");
  Write(dir / "templates/Probe/PartsBoss.json", R"({"name": "PartsBoss", "position": [0, 9, -20],
   "components": [{"type": "BossPlane"}],
   "children": [
    {"name": "Turret{i}", "repeat": 10, "step": [1.6, 0, 0], "position": [-7.2, 0, 0], "children": [
      {"name": "Gun", "children": [{"name": "Part", "layer": "EnemyPlane", "components": [
        {"type": "SmallWingTurret", "bossPlane": {"ref": ""}, "wholeParent": {"ref": "Turret{i}"},
         "turretGun": {"ref": "Turret{i}/Gun/Part"}, "bulletPool": {"ref": "Turret{i}/Pool"},
         "turretHit": {"ref": "Turret{i}/Gun/Part/Hit"}},
        {"type": "BoxCollider2D", "size": [1.2, 1.2], "enabled": false},
        {"type": "SpriteRenderer", "sprite": "plane/gun_side", "size": [1.2, 1.2]}],
       "children": [{"name": "Hit", "components": [
        {"type": "SpriteRenderer", "sprite": "plane/gun_side", "size": [1.2, 1.2], "enabled": false}]}]}]},
      {"name": "Pool", "children": [{"name": "Bullet", "active": false, "layer": "EnemyBullet",
        "tag": "EnemyBullet", "components": [
        {"type": "SmallWingTurretBullet"}, {"type": "EnemyDamage"},
        {"type": "CircleCollider2D", "radius": 0.2},
        {"type": "SpriteRenderer", "sprite": "plane/bullet_side", "size": [0.4, 0.4]}]}]}]},
    {"name": "Laser{i}", "repeat": 2, "step": [8, 0, 0], "position": [-4, 3, 0],
     "components": [{"type": "Animation", "clips": ["Probe/Shot"], "playAutomatically": false}],
     "children": [{"name": "Gun", "children": [{"name": "Part", "layer": "EnemyPlane", "components": [
        {"type": "TailGun", "bossPlane": {"ref": ""}, "wholeParent": {"ref": "Laser{i}"},
         "laserEvent": {"ref": "Laser{i}/Beam", "component": "FireLaserEvent"}},
        {"type": "BoxCollider2D", "size": [1.2, 1.2], "enabled": false}]}]},
      {"name": "Beam", "components": [{"type": "FireLaserEvent"}],
       "children": [{"name": "Burn", "components": [{"type": "EnemyDamage"}]}]}]},
    {"name": "MainGun", "position": [0, 3, 0], "layer": "EnemyPlane", "components": [
      {"type": "MainGun", "bossPlane": {"ref": ""}, "fireEvent": {"ref": "MainGun"}},
      {"type": "MainGunFireEvent"},
      {"type": "Animation", "clips": ["Probe/MainGunArrivingAnimation"], "playAutomatically": false},
      {"type": "BoxCollider2D", "size": [2, 2], "enabled": false}]}]})");
  return dir;
}

void BM_BossPartsSteadyFrame(benchmark::State& state) {
  bench::SaveFightProfile(10);
  fs::path dir = ContentWithParts();
  {
    kp::EngineConfig config;
    config.contentDir = dir.string();
    kp::Engine engine(config);
    engine.AddModule(kp::CreateRenderModule(engine.Config(), nullptr));
    std::string error;
    if (!bench::LoadWoods(engine, &error)) {
      state.SkipWithError(error.c_str());
      return;
    }
    kp::InputEvents finger = bench::TakeOff(engine);
    // A boss fight has no waves: the spawn sensor rests.
    for (kp::Object* sensor : engine.FindAllWithTag("Spawn")) sensor->SetActive(false);
    kp::Object* boss = engine.Instantiate("Probe/PartsBoss", engine.FindPath("CameraRig"));
    auto* plane = boss ? boss->Get<BossPlane>() : nullptr;
    if (!plane) {
      state.SkipWithError("the boss was not made");
      return;
    }
    plane->bossLevel = 3;
    plane->smallWingTurretHealth = plane->tailGunHealth = plane->mainGunHealth = 1 << 29;
    plane->health = 1 << 30;
    engine.Frame(finger);
    std::vector<BossPart*> parts;
    boss->GetAllInChildren(parts);
    for (BossPart* part : parts) {
      part->object().Get<kp::Collider2D>()->SetEnabled(true);
      part->FireAway();
    }
    // Every turret through a few bursts, every bullet copy it needs made.
    for (int i = 0; i < 900; ++i) engine.Frame(finger);
    int healthBefore = plane->health;
    long allocs = 0;
    const char* trace = std::getenv("KP_BENCH_HEAP_TRACE");
    if (trace) bench::TraceHeap(true, std::atol(trace));
    for (auto _ : state) {
      long before = bench::HeapAllocations();
      engine.Frame(finger);
      allocs += bench::HeapAllocations() - before;
    }
    bench::TraceHeap(false);
    // What ran: the bullet copies the turrets keep, and the damage the player's guns did.
    int bullets = 0;
    engine.ForEachObject([&](kp::Object& o) {
      bullets += o.Parent() == nullptr && o.Get<SmallWingTurretBullet>() != nullptr;
    });
    state.counters["bullet_copies"] = bullets;
    state.counters["boss_damage"] = healthBefore - plane->health;
    state.counters["allocs_per_frame"] =
        static_cast<double>(allocs) / static_cast<double>(state.iterations());
  }
  fs::remove_all(dir);
  kp::Store::UseMemory();
}
BENCHMARK(BM_BossPartsSteadyFrame)->Iterations(600)->Unit(benchmark::kMicrosecond);

}  // namespace
