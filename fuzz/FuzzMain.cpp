// The libFuzzer entry point of one target, chosen when the binary is built (KP_FUZZ_TARGET).
#include <cstdio>
#include <cstdlib>

#include "fuzz/targets/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const kpfuzz::Target* target = [] {
    const kpfuzz::Target* t = kpfuzz::FindTarget(KP_FUZZ_TARGET);
    if (!t) {
      std::fprintf(stderr, "no fuzz target named %s\n", KP_FUZZ_TARGET);
      std::abort();
    }
    return t;
  }();
  return target->run(data, size);
}
