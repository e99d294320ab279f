// Bytes read as an input script, then played into the pointer the headless runner drives, over
// the frames scripts use. Promise checked: the pointer is always somewhere, never at NaN or an
// infinity, whatever numbers the script holds.
#include <cmath>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/app/InputScript.h"
#include "platform/engine/Design.h"

namespace kpfuzz {

namespace {
constexpr long kFramesPlayed = 300;
constexpr int kWindowWidth = kp::kDesignWidth, kWindowHeight = kp::kDesignHeight;
}  // namespace

int ReadInputScript(const uint8_t* data, size_t size) {
  QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  kp::InputScript script;
  std::string error;
  if (!script.Parse(text, "input.txt", &error)) return 0;
  kp::ScriptedPointer pointer(kWindowWidth, kWindowHeight);
  for (long frame = 1; frame <= kFramesPlayed; ++frame) {
    bool pause = false, resume = false;
    kp::InputEvents in = pointer.Next(script.EventsAt(frame), &pause, &resume);
    if (!std::isfinite(in.position.x) || !std::isfinite(in.position.y))
      Broken("the pointer is at a finite position");
    if (in.position.x < 0 || in.position.x > kWindowWidth || in.position.y < 0 ||
        in.position.y > kWindowHeight)
      Broken("the pointer stays inside the window");
  }
  return 0;
}

}  // namespace kpfuzz
