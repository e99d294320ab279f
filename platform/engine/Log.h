#pragma once
// Log lines of the engine and the game, on stderr. Tests can capture them.

#include <functional>
#include <string>

namespace kp::Log {

void Info(const std::string& line);
void Warn(const std::string& line);
void Error(const std::string& line);
// Replaces the sink (null: back to stderr). Returns the previous one.
using Sink = std::function<void(const std::string& level, const std::string& line)>;
Sink SetSink(Sink sink);
// Info lines are dropped unless verbose.
void SetVerbose(bool verbose);

}  // namespace kp::Log
