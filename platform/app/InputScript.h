#pragma once
// A scripted input: one event a line, "FRAME down X Y", "FRAME move X Y", "FRAME up X Y",
// "FRAME back", "FRAME pause", "FRAME resume"; X and Y in window pixels from the top left;
// "#" starts a comment.

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Input.h"

namespace kp {

struct ScriptEvent {
  enum class Kind { Down, Move, Up, Back, Pause, Resume };
  Kind kind;
  float x = 0, y = 0;  // window pixels, top left origin; finite, maybe outside the window
};

class InputScript {
 public:
  // The largest script read: a million events fit in well under this.
  static constexpr long long kMaxBytes = 16LL << 20;

  // Reads a regular file of at most kMaxBytes. False with `error` ("FILE: ...", and for a bad
  // line "FILE: line N: ...").
  bool Load(const std::string& path, std::string* error);
  bool Parse(const std::string& text, const std::string& name, std::string* error);
  const std::vector<ScriptEvent>* EventsAt(long frame) const;

 private:
  std::map<long, std::vector<ScriptEvent>> events_;
};

// Keeps the pointer between frames and turns a frame's script events into engine input. A
// position outside the window is taken to its nearest edge, as a finger cannot leave the screen.
class ScriptedPointer {
 public:
  ScriptedPointer(int windowWidth, int windowHeight) : width_(windowWidth), height_(windowHeight) {}
  // Pointer and back events of this frame; pause and resume are reported through the flags.
  InputEvents Next(const std::vector<ScriptEvent>* events, bool* pause, bool* resume);

 private:
  int width_, height_;
  bool held_ = false;
  Vec2 position_;
};

}  // namespace kp
