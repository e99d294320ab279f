// Bytes read as a replay, then played for their frames. Promises checked: what is read holds
// finite pointer positions and frames in order up to its end, and written out again it reads
// back as the same replay.
#include <cmath>
#include <set>
#include <string>

#include "fuzz/targets/FuzzTargets.h"
#include "platform/app/ReplayFile.h"

namespace kpfuzz {

namespace {

bool Same(const kp::InputEvents& a, const kp::InputEvents& b) {
  return a.pressed == b.pressed && a.released == b.released && a.held == b.held &&
         a.back == b.back && a.moved == b.moved && a.position.x == b.position.x &&
         a.position.y == b.position.y;
}

// The replay as a recording writes it: each frame's pauses, input and checksum in turn.
std::string Written(const kp::ReplayData& d) {
  std::set<long> frames;
  for (const auto& [f, e] : d.inputs) frames.insert(f);
  for (const auto& [f, p] : d.pauses) frames.insert(f);
  for (const auto& [f, c] : d.checks) frames.insert(f);
  std::string text = kp::ReplayHeader(d);
  for (long f : frames) {
    if (auto it = d.pauses.find(f); it != d.pauses.end())
      for (bool paused : it->second) text += kp::ReplayPauseLine(f, paused);
    if (auto it = d.inputs.find(f); it != d.inputs.end())
      text += kp::ReplayInputLine(f, it->second);
    if (auto it = d.checks.find(f); it != d.checks.end())
      text += kp::ReplayCheckLine(f, it->second);
  }
  return text + kp::ReplayEndLine(d.end);
}

}  // namespace

int ReadReplay(const uint8_t* data, size_t size) {
  QuietLog();
  kp::ReplayData d;
  std::string error;
  if (!kp::ParseReplay(std::string(reinterpret_cast<const char*>(data), size), "run.replay", &d,
                       &error))
    return 0;
  for (const auto& [frame, e] : d.inputs) {
    if (!std::isfinite(e.position.x) || !std::isfinite(e.position.y))
      Broken("the pointer of a replay is at a finite position");
    if (frame < 1 || frame > d.end) Broken("a replay's input lies between frame 1 and its end");
  }
  if (!d.checks.empty() && d.checks.rbegin()->first > d.end)
    Broken("a replay's checksums lie before its end");
  kp::ReplayData again;
  if (!kp::ParseReplay(Written(d), "again.replay", &again, &error))
    Broken("a replay written out again reads back");
  bool same = again.content == d.content && again.seed == d.seed && again.dt == d.dt &&
              again.scene == d.scene && again.profileFile == d.profileFile &&
              again.options == d.options && again.now == d.now && again.every == d.every &&
              again.pauses == d.pauses && again.checks == d.checks && again.end == d.end &&
              again.inputs.size() == d.inputs.size();
  for (auto a = d.inputs.begin(), b = again.inputs.begin(); same && a != d.inputs.end(); ++a, ++b)
    same = a->first == b->first && Same(a->second, b->second);
  if (!same) Broken("a replay written out again reads back as the same replay");
  return 0;
}

}  // namespace kpfuzz
