/*
 * Works out how long a WAV file plays by walking its chunks: the format chunk gives the bytes per
 * second, and the size of the data chunk divided by that gives the seconds.
 */
#include "platform/audio/WavHeader.h"

#include <cstdint>
#include <fstream>

namespace kp {

namespace {
// WAV numbers are little-endian, and building them byte by byte does not depend on the host's byte
// order: 44 AC 00 00 gives 44100.
uint32_t U32(const unsigned char* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

constexpr uint16_t kPcm = 1, kFloat = 3, kExtensible = 0xFFFE;
}  // namespace

bool ReadWavLength(const std::string& path, double& seconds, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "no such file";
    return false;
  }
  in.seekg(0, std::ios::end);
  const auto fileSize = static_cast<uint64_t>(in.tellg());
  in.seekg(0);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), sizeof head) ||
      std::string(reinterpret_cast<char*>(head), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(head + 8), 4) != "WAVE") {
    error = "not a WAV file (no RIFF/WAVE header)";
    return false;
  }
  uint32_t bytesPerSecond = 0;
  bool haveFormat = false;
  for (;;) {
    unsigned char chunk[8];
    if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk)) break;
    std::string id(reinterpret_cast<char*>(chunk), 4);
    uint32_t size = U32(chunk + 4);
    const auto at = static_cast<uint64_t>(in.tellg());
    if (id == "fmt ") {
      unsigned char fmt[16];
      if (size < sizeof fmt || !in.read(reinterpret_cast<char*>(fmt), sizeof fmt)) break;
      uint16_t tag = U16(fmt), channels = U16(fmt + 2), bits = U16(fmt + 14);
      uint32_t rate = U32(fmt + 4);
      if (tag != kPcm && tag != kFloat && tag != kExtensible) {
        error = "compressed WAV encodings are not supported (format " + std::to_string(tag) + ")";
        return false;
      }
      if (channels == 0 || rate == 0 || bits == 0 || bits % 8 != 0) {
        error = "the WAV format block is damaged";
        return false;
      }
      // 44100 samples a second, 2 channels and 16 bits give 44100 * 2 * 2 = 176400, so 352800
      // bytes of data last 2 seconds.
      bytesPerSecond = rate * channels * (bits / 8u);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat) break;
      // A file cut short plays what it has.
      uint64_t bytes = std::min<uint64_t>(size, fileSize > at ? fileSize - at : 0);
      seconds = static_cast<double>(bytes) / bytesPerSecond;
      return true;
    }
    // An odd-sized chunk is followed by a pad byte: 5 bytes at offset 20 put the next chunk at 26.
    // Counting from `at` also passes over format bytes beyond the 16 read.
    in.seekg(static_cast<std::streamoff>(at + size + (size & 1u)));
  }
  error = haveFormat ? "the WAV file has no sound data" : "the WAV file has no format block";
  return false;
}

}  // namespace kp
