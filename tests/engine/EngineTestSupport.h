#pragma once
// Small helpers shared by the engine tests: fixture folders, a scratch content folder, captured
// log lines, a running list of events that test components append to, and an engine with one
// host object for routine tests.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

namespace kptest {

inline std::string DataDir(const std::string& sub) {
  return std::string(KP_TEST_DATA_DIR) + "/" + sub;
}

inline kp::EngineConfig ConfigFor(const std::string& contentDir) {
  kp::EngineConfig c;
  c.contentDir = contentDir;
  return c;
}

inline void RunFrames(kp::Engine& engine, int frames) {
  for (int i = 0; i < frames; ++i) engine.Frame();
}

// Frames until `done()` holds, at most `limit`; the number of frames run, or -1 when it never held.
template <class F>
int FramesUntil(kp::Engine& engine, F done, int limit) {
  for (int i = 1; i <= limit; ++i) {
    engine.Frame();
    if (done()) return i;
  }
  return -1;
}

// `s` stamped with the frame it happened in: "s@frame".
inline std::string AtFrame(const std::string& s) {
  return s + "@" + std::to_string(kp::Time::frameCount());
}

// Counts the routine bodies in flight: one guard sits in each body.
struct AliveGuard {
  int* alive;
  explicit AliveGuard(int* a) : alive(a) { ++*alive; }
  ~AliveGuard() { --*alive; }
};

// An engine on the engine fixtures with one object, "Host", that carries a `Host` component.
template <class Host>
class HostTest : public ::testing::Test {
 protected:
  kp::Engine engine{ConfigFor(DataDir("engine"))};
  kp::Object* obj = engine.CreateObject("Host");
  Host* host = obj->Add<Host>();
};

// The ways a component can lose what keeps its routines running.
enum class OwnerLoss { Deactivate, DeactivateParent, DestroyObject, DestroyComponent };

inline void TakeAway(kp::Engine& engine, kp::Component* c, OwnerLoss way) {
  switch (way) {
    case OwnerLoss::Deactivate:
      c->object().SetActive(false);
      break;
    case OwnerLoss::DeactivateParent:
      c->object().Parent()->SetActive(false);
      break;
    case OwnerLoss::DestroyObject:
      engine.Destroy(&c->object());
      break;
    case OwnerLoss::DestroyComponent:
      engine.Destroy(c);
      break;
  }
}

// What test components saw, in order. Cleared by each test that uses it.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

inline int IndexOf(const std::vector<std::string>& list, const std::string& item) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == item) return static_cast<int>(i);
  return -1;
}

inline int Count(const std::vector<std::string>& list, const std::string& item) {
  int n = 0;
  for (auto& s : list) n += s == item;
  return n;
}

// Log lines while alive, instead of stderr.
class LogCapture {
 public:
  LogCapture() {
    previous_ = kp::Log::SetSink([this](const std::string& level, const std::string& line) {
      lines.push_back(level + line);
    });
  }
  ~LogCapture() { kp::Log::SetSink(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  std::vector<std::string> lines;

 private:
  kp::Log::Sink previous_;
};

// A content folder written by the test and removed afterwards.
class ScratchContent {
 public:
  explicit ScratchContent(const std::string& tag) {
    dir_ = std::filesystem::temp_directory_path() /
           ("kp-" + tag + "-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  ~ScratchContent() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  ScratchContent(const ScratchContent&) = delete;
  ScratchContent& operator=(const ScratchContent&) = delete;

  void Write(const std::string& rel, const std::string& text) const {
    std::filesystem::path p = dir_ / rel;
    std::filesystem::create_directories(p.parent_path());
    std::ofstream(p) << text;
  }
  std::string Dir() const { return dir_.string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path dir_;
};

}  // namespace kptest
