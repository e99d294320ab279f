/*
 * Passes log lines through Emit to the installed sink, or to stderr when there is none; only Info
 * is filtered first, by the verbose flag.
 */
#include "platform/engine/Log.h"

#include <cstdio>

namespace kp::Log {

namespace {
// Built on first use, so logging from another file's static initialiser finds a constructed sink.
Sink& CurrentSink() {
  static Sink sink;
  return sink;
}
bool& Verbose() {
  static bool verbose = false;
  return verbose;
}
void Emit(const char* level, const std::string& line) {
  if (auto& s = CurrentSink()) {
    s(level, line);
    return;
  }
  std::fprintf(stderr, "kobbin-plane: %s%s\n", level, line.c_str());
}
}  // namespace

void Notice(const std::string& line) { Emit("info: ", line); }
void Info(const std::string& line) {
  if (Verbose()) Emit("info: ", line);
}
void Warn(const std::string& line) { Emit("warning: ", line); }
void Error(const std::string& line) { Emit("error: ", line); }
Sink SetSink(Sink sink) {
  Sink old = std::move(CurrentSink());
  CurrentSink() = std::move(sink);
  return old;
}
void SetVerbose(bool verbose) { Verbose() = verbose; }

}  // namespace kp::Log
