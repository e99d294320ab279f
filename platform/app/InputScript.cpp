/*
 * Reads a text script into events grouped by frame, then turns one frame's events at a time into
 * the input the engine takes. InputScript holds what was read and does not change during the run,
 * while ScriptedPointer carries the finger's position and whether it is down from frame to frame.
 * Next is therefore to be called once for each frame in order, also for frames without events.
 */
#include "platform/app/InputScript.h"

#include <algorithm>
#include <sstream>

#include "platform/app/BoundedFile.h"
#include "platform/app/OptionNumbers.h"

namespace kp {

bool InputScript::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!ReadBoundedFile(path, kMaxBytes, "an input script", &text, error)) return false;
  return Parse(text, path, error);
}

// Stops at the first bad line; events from the lines before it stay stored, so a script that
// failed to parse is not to be played.
bool InputScript::Parse(const std::string& text, const std::string& name, std::string* error) {
  std::istringstream lines(text);
  std::string line;
  int number = 0;
  auto fail = [&](const std::string& what) {
    if (error) *error = name + ": line " + std::to_string(number) + ": " + what;
    return false;
  };
  while (std::getline(lines, line)) {
    ++number;
    // The comment is cut off before the line is split, so "5 back # leave" passes the check for
    // extra words below. A line left empty is skipped but still counted, which keeps line numbers
    // in errors right.
    if (size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
    std::istringstream words(line);
    std::string frameText, verb;
    if (!(words >> frameText)) continue;
    unsigned long long value = 0;
    if (!ReadWholeNumber(frameText, 1, kMaxFrames, &value))
      return fail("frame " + Quoted(frameText) + " " + WholeNumberRange(1, kMaxFrames) +
                  " (frames count from 1)");
    long frame = static_cast<long>(value);
    if (!(words >> verb)) return fail("an event is missing after the frame number");
    ScriptEvent e{};
    if (verb == "down" || verb == "move" || verb == "up") {
      e.kind = verb == "down"   ? ScriptEvent::Kind::Down
               : verb == "move" ? ScriptEvent::Kind::Move
                                : ScriptEvent::Kind::Up;
      std::string xy[2];
      if (!(words >> xy[0] >> xy[1])) return fail("\"" + verb + "\" needs X and Y in pixels");
      float* out[2] = {&e.x, &e.y};
      for (int i = 0; i < 2; ++i) {
        double v = 0;
        if (!ReadFiniteNumber(xy[i], &v))
          return fail(std::string(i == 0 ? "X " : "Y ") + Quoted(xy[i]) +
                      " must be a finite number of pixels");
        // Beyond a float's range is beyond the window: the pointer stops at its edge anyway.
        constexpr double kFar = 1e9;
        *out[i] = static_cast<float>(std::clamp(v, -kFar, kFar));
      }
    } else if (verb == "back") {
      e.kind = ScriptEvent::Kind::Back;
    } else if (verb == "pause") {
      e.kind = ScriptEvent::Kind::Pause;
    } else if (verb == "resume") {
      e.kind = ScriptEvent::Kind::Resume;
    } else {
      return fail("unknown event " + Quoted(verb) + " (down, move, up, back, pause, resume)");
    }
    std::string extra;
    if (words >> extra) return fail("unexpected " + Quoted(extra) + " at the end of the line");
    // Frames may come in any order in the file; events of the same frame keep the order of their
    // lines.
    events_[frame].push_back(e);
  }
  return true;
}

// Null when the frame has no events, which Next accepts. The pointer leads into the script's own
// map, so the script must outlive its use.
const std::vector<ScriptEvent>* InputScript::EventsAt(long frame) const {
  auto it = events_.find(frame);
  return it == events_.end() ? nullptr : &it->second;
}

// The two flags are only ever set to true here, so the caller clears them before each call.
InputEvents ScriptedPointer::Next(const std::vector<ScriptEvent>* events, bool* pause,
                                  bool* resume) {
  InputEvents out;
  if (events) {
    for (const ScriptEvent& e : *events) {
      float x = std::clamp(e.x, 0.0f, static_cast<float>(width_));
      float y = std::clamp(e.y, 0.0f, static_cast<float>(height_));
      // Scripts count y from the top, the engine from the bottom: in a window 800 high, y 100
      // becomes 700, and y 900 is first clamped to 800 and becomes 0.
      Vec2 p{x, static_cast<float>(height_) - y};
      switch (e.kind) {
        case ScriptEvent::Kind::Down:
          out.pressed = true;
          held_ = true;
          position_ = p;
          break;
        case ScriptEvent::Kind::Move:
          out.moved = true;
          position_ = p;
          break;
        case ScriptEvent::Kind::Up:
          out.released = true;
          held_ = false;
          position_ = p;
          break;
        case ScriptEvent::Kind::Back:
          out.back = true;
          break;
        case ScriptEvent::Kind::Pause:
          *pause = true;
          break;
        case ScriptEvent::Kind::Resume:
          *resume = true;
          break;
      }
    }
  }
  // Taken after all events, so a down and an up in one frame give pressed and released together
  // with held false.
  out.held = held_;
  out.position = position_;
  return out;
}

}  // namespace kp
