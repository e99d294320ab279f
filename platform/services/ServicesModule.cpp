/*
 * Adds up unscaled frame time after each update and, once ten seconds have gathered, asks the
 * reminder service to show what is due.
 */
#include "platform/services/ServicesModule.h"

#include "platform/services/Clock.h"
#include "platform/services/Reminders.h"

namespace kp::services {

namespace {
class ServicesModule : public EngineModule {
 public:
  void AfterUpdate() override {
    waited_ += Engine::Current().GetClock().unscaledDeltaTime;
    if (waited_ < kEvery) return;
    // Starting again from zero means one very long frame causes one look, not several.
    waited_ = 0;
    Reminders().ShowDue(Now());
  }

 private:
  static constexpr double kEvery = 10;  // seconds between looks
  double waited_ = 0;                   // the session looked at launch
};
}  // namespace

std::unique_ptr<EngineModule> CreateServicesModule() { return std::make_unique<ServicesModule>(); }

}  // namespace kp::services
