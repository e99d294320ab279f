// Bytes read as an input script, then played into the pointer the headless runner drives, over
// the frames scripts use.
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/app/InputScript.h"

namespace kpfuzz {

namespace {
constexpr long kFramesPlayed = 300;
constexpr int kWindowHeight = 960;
}  // namespace

int ReadInputScript(const uint8_t* data, size_t size) {
  QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  kp::InputScript script;
  std::string error;
  if (!script.Parse(text, "input.txt", &error)) return 0;
  kp::ScriptedPointer pointer(kWindowHeight);
  for (long frame = 1; frame <= kFramesPlayed; ++frame) {
    bool pause = false, resume = false;
    (void)pointer.Next(script.EventsAt(frame), &pause, &resume);
  }
  return 0;
}

}  // namespace kpfuzz
