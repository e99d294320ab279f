#pragma once
// What a long run watches for growth: the objects alive in the loaded scenes and the process's
// resident memory. With --verbose a headless run logs them after loading, every
// kRunFiguresEvery frames and at the end:
//   kobbin-plane: info: figures after frame N: objects O, resident memory M KiB

#include <string>

namespace kp {

class Engine;

inline constexpr long kRunFiguresEvery = 36000;  // ten minutes of game time at 60 frames a second

struct RunFigures {
  long objects = 0;
  long residentKiB = -1;  // -1 where the system does not tell
};

RunFigures MeasureRunFigures(const Engine& engine);
// The log line for `frame`.
std::string RunFiguresLine(long frame, const RunFigures& f);

}  // namespace kp
