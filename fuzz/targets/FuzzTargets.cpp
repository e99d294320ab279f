/*
 * Keeps the table that maps a target's name to its reader function, and the two helpers those
 * readers call: one silences the log, one aborts on a broken promise.
 */
#include "fuzz/targets/FuzzTargets.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/engine/Log.h"

namespace kpfuzz {

namespace {
constexpr Target kTargets[] = {
    {"content", ReadContent},       {"clip", ReadClipData}, {"input", ReadInputScript},
    {"record", ReadProfileRecords}, {"replay", ReadReplay},
};
}  // namespace

std::span<const Target> Targets() { return kTargets; }

const Target* FindTarget(const char* name) {
  for (const Target& t : kTargets)
    if (std::strcmp(t.name, name) == 0) return &t;
  return nullptr;
}

void Broken(const char* promise) {
  std::fprintf(stderr, "fuzz: broken promise: %s\n", promise);
  std::abort();
}

void QuietLog() {
  // A static initializer runs once, so repeated calls from the readers set the sink only the first
  // time.
  static const bool quiet = (kp::Log::SetSink([](const std::string&, const std::string&) {}), true);
  (void)quiet;
}

}  // namespace kpfuzz
