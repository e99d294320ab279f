/*
 * Gives the current time from one of three sources, chosen by the record `fixed`: the system
 * clock, or a given start carried on by the steady clock or by the engine's unscaled time. The
 * setters replace the whole record, and Now() works out the elapsed part at each call, so nothing
 * has to tick. ParseLocalDateTime stands apart from that state and turns text into a time that
 * could serve as such a start.
 */
#include "platform/services/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>

#include "platform/engine/Engine.h"

namespace kp::services {

namespace {
enum class Runs { System, RealSeconds, GameSeconds };
struct FixedStart {
  Runs runs = Runs::System;
  std::time_t start = 0;
  std::chrono::steady_clock::time_point at;
  double gameAt = 0;  // the engine's unscaled time when the start was fixed
};
FixedStart fixed;

double GameTime() { return Engine::HasCurrent() ? Engine::Current().GetClock().unscaledTime : 0; }
}  // namespace

std::time_t Now() {
  switch (fixed.runs) {
    case Runs::System:
      return std::time(nullptr);
    case Runs::RealSeconds: {
      auto passed = std::chrono::steady_clock::now() - fixed.at;
      return fixed.start + std::chrono::duration_cast<std::chrono::seconds>(passed).count();
    }
    case Runs::GameSeconds:
      // The small addend stops a sum of frame times that ends a hair under a whole second from
      // losing it: 2.9999999 passed seconds count as 3, not 2.
      return fixed.start + static_cast<std::time_t>(std::floor(GameTime() - fixed.gameAt + 1e-6));
  }
  return std::time(nullptr);
}

void SetNow(std::time_t start) {
  fixed = FixedStart{Runs::RealSeconds, start, std::chrono::steady_clock::now(), 0};
}

void SetNowFollowingGameTime(std::time_t start) {
  fixed = FixedStart{Runs::GameSeconds, start, {}, GameTime()};
}

void UseSystemClock() { fixed = FixedStart{}; }

std::optional<std::time_t> ParseLocalDateTime(const std::string& text) {
  // Exactly 19 characters: digits where digits belong, the separators where they belong.
  static constexpr const char* kShape = "dddd-dd-ddTdd:dd:dd";
  if (text.size() != 19) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    bool digit = text[i] >= '0' && text[i] <= '9';
    if (kShape[i] == 'd' ? !digit : text[i] != kShape[i]) return std::nullopt;
  }
  std::tm t{};
  std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d", &t.tm_year, &t.tm_mon, &t.tm_mday,
              &t.tm_hour, &t.tm_min, &t.tm_sec);
  // mktime rewrites `t` in place, so the fields as read are kept for the comparison below.
  const std::tm asked = t;
  if (asked.tm_year < 1970 || asked.tm_mon < 1 || asked.tm_mon > 12) return std::nullopt;
  t.tm_year -= 1900;
  t.tm_mon -= 1;
  // A negative value leaves it to mktime to work out whether summer time applies on that date.
  t.tm_isdst = -1;
  std::time_t when = std::mktime(&t);
  if (when == static_cast<std::time_t>(-1)) return std::nullopt;
  // mktime moves a day or an hour that does not exist on (31 April becomes 1 May): refuse it.
  if (t.tm_year + 1900 != asked.tm_year || t.tm_mon + 1 != asked.tm_mon ||
      t.tm_mday != asked.tm_mday || t.tm_hour != asked.tm_hour || t.tm_min != asked.tm_min ||
      t.tm_sec != asked.tm_sec)
    return std::nullopt;
  return when;
}

}  // namespace kp::services
