/*
 * Counts the engine's objects, reads the process's resident memory from procfs, and turns the two
 * figures into one log line.
 */
#include "platform/app/RunFigures.h"

#include <unistd.h>

#include <fstream>

#include "platform/engine/Engine.h"

namespace kp {

namespace {

// The second number of /proc/self/statm is the resident set, in pages.
long ResidentKiB() {
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  if (!(statm >> size >> resident)) return -1;
  long page = sysconf(_SC_PAGESIZE);
  // The page size is turned into KiB before multiplying: with pages of 4096 bytes, 500 resident
  // pages give 500 * 4 = 2000 KiB.
  return page > 0 ? resident * (page / 1024) : -1;
}

}  // namespace

RunFigures MeasureRunFigures(const Engine& engine) {
  RunFigures f;
  engine.ForEachObject([&](Object&) { ++f.objects; });
  f.residentKiB = ResidentKiB();
  return f;
}

std::string RunFiguresLine(long frame, const RunFigures& f) {
  return "figures after frame " + std::to_string(frame) + ": objects " + std::to_string(f.objects) +
         ", resident memory " +
         (f.residentKiB < 0 ? std::string("unknown") : std::to_string(f.residentKiB) + " KiB");
}

}  // namespace kp
