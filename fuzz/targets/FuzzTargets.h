#pragma once
// Entry points that feed untrusted bytes to the game's own readers: the content reader, the
// clip and state-player reader, the input script reader, the profile record decoder and the replay
// reader. Each returns 0; besides crashes, hangs and sanitizer reports, a reader that breaks a
// promise it makes ends the process through Broken. The libFuzzer binaries and the crash replay
// test call the same functions.

#include <cstddef>
#include <cstdint>
#include <span>

namespace kpfuzz {

using Entry = int (*)(const uint8_t* data, size_t size);

struct Target {
  const char* name;  // the folder under fuzz/crashes/ and the binary kp_fuzz_<name>
  Entry run;
};

int ReadContent(const uint8_t* data, size_t size);
int ReadClipData(const uint8_t* data, size_t size);
int ReadInputScript(const uint8_t* data, size_t size);
int ReadProfileRecords(const uint8_t* data, size_t size);
int ReadReplay(const uint8_t* data, size_t size);

std::span<const Target> Targets();
// Null when no target has that name.
const Target* FindTarget(const char* name);

// Says which promise an input broke ("fuzz: broken promise: ...") and aborts.
[[noreturn]] void Broken(const char* promise);

// Log lines of the readers go nowhere: a fuzzer run makes millions of them.
void QuietLog();

}  // namespace kpfuzz
