#pragma once
// Tests of the services run on the recording backends and an in-memory store, with the clock
// given back to the system afterwards.

#include <gtest/gtest.h>

#include "platform/services/Backends.h"
#include "platform/services/Clock.h"
#include "platform/store/Store.h"

namespace kptest {

class ServicesTest : public ::testing::Test {
 protected:
  ServicesTest() {
    kp::services::UseRecordingServices();
    kp::Store::UseMemory();
  }
  ~ServicesTest() override {
    kp::services::UseRecordingServices();
    kp::services::UseSystemClock();
    kp::Store::UseMemory();
  }
  kp::services::Recorded& recorded = kp::services::Recording();
};

}  // namespace kptest
