#pragma once
// Shared by the profile tests: a scratch folder and what is in it, captured log lines, and a
// fixture that starts every test from an empty in-memory store and a plane, shop and stage
// state of a new process.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "menus/MenuManager.h"
#include "menus/Shop.h"
#include "plane/KobbinPlane.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/store/Store.h"
#include "profile/PlaneProfile.h"
#include "profile/RecordCodec.h"
#include "profile/ShopProfile.h"
#include "shell/RunState.h"

namespace kptest {

class TempDir {
 public:
  TempDir() {
    path_ = std::filesystem::temp_directory_path() /
            ("kp-profile-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  std::string File(const std::string& name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The names in `folder`, not below.
inline std::set<std::string> Listing(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (auto& e : std::filesystem::directory_iterator(folder))
    names.insert(e.path().filename().string());
  return names;
}

class LogLines {
 public:
  LogLines() {
    previous_ = kp::Log::SetSink([this](const std::string& level, const std::string& line) {
      lines.push_back(level + line);
    });
  }
  ~LogLines() { kp::Log::SetSink(std::move(previous_)); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;
  std::vector<std::string> lines;

 private:
  kp::Log::Sink previous_;
};

inline void ResetProcessState() {
  kp::Store::UseMemory();
  ResetRun(Family::Main);
  ResetRun(Family::Tutorial);
  ResetMenus();
}

class ProfileFixture : public ::testing::Test {
 protected:
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // The plane finds the slow-time screen by its path at creation; the fixture holds it, so
  // that the only log lines are the profile's.
  KobbinPlane* CreatePlane() {
    if (!engine.FindPath("Canvas/SlowTimeScreen")) {
      // Empty stand-ins for what the plane looks up on the HUD.
      kp::Object* canvas = engine.CreateObject("Canvas");
      engine.CreateObject("SlowTimeScreen", canvas);
      for (const char* name : {"ScoreText", "KobbinArmor", "GUICamera", "IndicatorShield",
                               "IndicatorMagnet", "IndicatorDoubleStars", "DangerZone"})
        engine.CreateObject(name, canvas);
      engine.CreateObject("HealthBarText", engine.CreateObject("KobbinHealthBar", canvas));
      engine.CreateObject("ArmorBarText", engine.CreateObject("KobbinArmorBar", canvas));
    }
    return engine.CreateObject("KobbinPlane")->Add<KobbinPlane>();
  }
  // The shop's profile load alone: on an inactive object, so that the rest of its creation (the
  // hangar's scene parts, absent here) does not run.
  Shop* CreateShop() {
    kp::Object* menu = engine.CreateObject("ShopMenu");
    menu->SetActive(false);
    Shop* shop = menu->Add<Shop>();
    shop->LoadProfile();
    return shop;
  }

  kp::Engine engine;
};

inline std::vector<std::string> SplitFields(const std::string& text) {
  std::vector<std::string> out;
  size_t start = 0;
  for (;;) {
    size_t hash = text.find('#', start);
    out.push_back(text.substr(start, hash - start));
    if (hash == std::string::npos) return out;
    start = hash + 1;
  }
}

inline std::string JoinFields(const std::vector<std::string>& fields) {
  std::string out;
  for (size_t i = 0; i < fields.size(); ++i) out += (i ? "#" : "") + fields[i];
  return out;
}

// `record` with its field at `pos` (0-based) replaced by `text`.
inline std::string WithField(const std::string& record, int pos, const std::string& text) {
  std::vector<std::string> f = SplitFields(record);
  f[static_cast<size_t>(pos)] = text;
  return JoinFields(f);
}

// Twelve distinct valid levels and six purse values, negatives and limits included.
inline profile::Levels SampleLevels() { return {3, 10, 0, 7, 1, 4, 9, 2, 6, 8, 5, 10}; }
inline profile::Purse SamplePurse() { return {-250, 98765, 3, -1, 0, 2147483647}; }

}  // namespace kptest
