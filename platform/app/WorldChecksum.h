#pragma once
// Fingerprints that say whether two runs are the same: the world's state after a frame (a
// replay checks it every so many frames) and the content a run was made for.

#include <cstdint>
#include <string>

namespace kp {

class Engine;

// A stable 64-bit hash (the same on every machine and build): bytes in, one number out.
class Hash64 {
 public:
  void Add(const void* data, size_t size);
  void Add(uint64_t v);
  void Add(float v);  // -0 as 0, every NaN as one
  void Add(const std::string& s);
  uint64_t Value() const;

 private:
  uint64_t h_ = 0x9e3779b97f4a7c15ULL;
};

// The clock, the random numbers' state and, for every object of every loaded scene in tree
// order, its name, activity, world position, local rotation and each component's enabled state,
// fields and views. Reads only (the random state is read from a copy).
uint64_t WorldChecksum(Engine& engine);

// Every regular file under `dir` (names starting with "." left out), by relative path in byte
// order: the path and the bytes. False with `error` when a file cannot be read.
bool ContentHash(const std::string& dir, uint64_t* out, std::string* error);

}  // namespace kp
