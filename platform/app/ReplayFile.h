#pragma once
// A recorded run as plain text, one item a line, "#" starting a comment:
//
//   kobbin-plane replay 1
//   content 3f9c0e1a22b7d450      the content's identity (ContentHash), 16 hex digits
//   seed 1
//   dt 0.016666666666666666       seconds per frame, read back exactly
//   scene Woods                   the scene asked for; nothing after "scene": the first one
//   profile scratch               or "file": the run was made on a profile file
//   option --stage 4              a game option the run was given (any number of them)
//   now 1767225600                the local start time it was given (seconds), if any
//   every 60                      frames between two world checksums
//   12 in ph 270 480              the frame's input: letters p(ressed) r(eleased) h(eld)
//                                 b(ack) m(oved), k(eys) or g(amepad) as the last control
//                                 used (neither: touch), or "-", then the pointer in window
//                                 pixels from the bottom left; a frame with no line repeats
//                                 the held state, the pointer and the control of the frame
//                                 before, with no event
//   14 in hk 270 480 s02          ... and the shortcuts pressed on it ("s", two hex digits:
//                                 bit n - 1 is shortcut n)
//   300 pause                     before that frame, the game went to the background
//   310 resume                    ... and came back
//   60 check 0a1b2c3d4e5f6071     the world's checksum after that frame
//   end 600                       the last frame run; nothing follows
//
// Frames come in order; a header line comes before every frame line.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/Input.h"

namespace kp {

struct ReplayData {
  static constexpr int kVersion = 1;
  // The largest replay read: two hours of play with the finger down all along fit in 16 MiB.
  static constexpr long long kMaxBytes = 64LL << 20;
  static constexpr int kMaxEventsAFrame = 16;  // pauses and resumes before one frame

  uint64_t content = 0;
  unsigned long long seed = 1;
  double dt = 1.0 / 60.0;
  std::string scene;
  bool profileFile = false;
  std::vector<std::pair<std::string, unsigned long long>> options;
  std::optional<long long> now;
  long every = 60;
  std::map<long, InputEvents> inputs;        // frames with a line of their own
  std::map<long, std::vector<bool>> pauses;  // before the frame: true pause, false resume
  std::map<long, uint64_t> checks;           // after the frame
  long end = 0;

  // The input of `frame`, given that of the frame before (`last`, updated).
  InputEvents InputAt(long frame, InputEvents& last) const;
};

// Reads a regular file of at most kMaxBytes. False with `error` ("FILE: ...", and for a bad
// line "FILE: line N: ...").
bool LoadReplay(const std::string& path, ReplayData* out, std::string* error);
bool ParseReplay(const std::string& text, const std::string& name, ReplayData* out,
                 std::string* error);

// The lines of the file, for the recorder that writes them as the run goes.
std::string ReplayHeader(const ReplayData& d);
std::string ReplayInputLine(long frame, const InputEvents& e);
std::string ReplayPauseLine(long frame, bool paused);
std::string ReplayCheckLine(long frame, uint64_t checksum);
std::string ReplayEndLine(long frame);
std::string HexDigits(uint64_t value);  // 16 of them

// Whether a frame's input says nothing but what the frame before left (no line is written).
bool RepeatsLast(const InputEvents& e, const InputEvents& last);

}  // namespace kp
