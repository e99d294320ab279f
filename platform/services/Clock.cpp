#include "platform/services/Clock.h"

#include <chrono>
#include <optional>

namespace kp::services {

namespace {
struct FixedStart {
  std::time_t start;
  std::chrono::steady_clock::time_point at;
};
std::optional<FixedStart> fixed;
}  // namespace

std::time_t Now() {
  if (!fixed) return std::time(nullptr);
  auto passed = std::chrono::steady_clock::now() - fixed->at;
  return fixed->start + std::chrono::duration_cast<std::chrono::seconds>(passed).count();
}

void SetNow(std::time_t start) { fixed = FixedStart{start, std::chrono::steady_clock::now()}; }

}  // namespace kp::services
