#pragma once
// Log lines of the engine and the game, on stderr. Tests can capture them.

#include <functional>
#include <string>

namespace kp::Log {

// What the player asked for and should see: "screenshot saved: ...". Always shown.
void Notice(const std::string& line);
// Details of a run (scenes loaded, modules started, frames run): shown with --verbose only.
void Info(const std::string& line);
void Warn(const std::string& line);
void Error(const std::string& line);
// Replaces the sink (null: back to stderr). Returns the previous one. `level` is "info: ",
// "warning: " or "error: ".
using Sink = std::function<void(const std::string& level, const std::string& line)>;
Sink SetSink(Sink sink);
// Info lines are dropped unless verbose (on stderr and in a sink alike).
void SetVerbose(bool verbose);

}  // namespace kp::Log
