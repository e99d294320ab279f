// One full profile save as the shop does it after a purchase: both records, the plain copies
// of the levels and stars, then the flush to disk (one transaction, synced).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "menus/Shop.h"
#include "platform/engine/Engine.h"
#include "platform/store/Store.h"
#include "profile/ShopProfile.h"

static void BM_FullProfileSave(benchmark::State& state) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kp-profile-bench-" + std::to_string(getpid()));
  fs::remove_all(dir);
  std::string error;
  if (!kp::Store::Open((dir / "profile.db").string(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  kp::Engine engine;
  Shop* shop = engine.CreateObject("ShopMenu")->Add<Shop>();
  shop->LoadProfile();
  profile::SetShopLevels(*shop, {3, 10, 0, 7, 1, 4, 9, 2, 6, 8, 5, 10});
  for (auto _ : state) {
    ++Menus().shop.stars;  // a purchase changes something every time
    shop->SavePlaneState();
  }
  kp::Store::UseMemory();
  fs::remove_all(dir);
}
BENCHMARK(BM_FullProfileSave)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);
