/*
 * Builds a complete WAV file in memory, then writes it in one go. writeWav checks the channels
 * before touching the disk, so a refused call leaves an existing file alone. It then appends a
 * 44-byte header and the samples through put16 and put32, which emit the low byte first whatever
 * the machine's own byte order.
 */
#include "wav.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>

namespace sfx {

namespace {

void put16(std::string& out, std::uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void put32(std::string& out, std::uint32_t v) {
  put16(out, static_cast<std::uint16_t>(v & 0xFFFF));
  put16(out, static_cast<std::uint16_t>(v >> 16));
}

std::int16_t toPcm(float s) {
  // Clamping must come first, as a louder sample would not fit 16 bits. -1 maps to -32767, so
  // -32768 is not used.
  const float clamped = std::clamp(s, -1.0f, 1.0f);
  return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
}

}  // namespace

std::string writeWav(const std::filesystem::path& path, const std::vector<Buffer>& channels) {
  if (channels.empty() || channels.size() > 2) return "needs one or two channels";
  const std::size_t frames = channels[0].size();
  for (const Buffer& c : channels) {
    if (c.size() != frames) return "channels differ in length";
  }
  const auto count = static_cast<std::uint16_t>(channels.size());
  const std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * count * 2u;

  std::string bytes;
  bytes.reserve(44 + dataBytes);
  bytes += "RIFF";
  // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
  put32(bytes, 36 + dataBytes);
  bytes += "WAVE";
  bytes += "fmt ";
  put32(bytes, 16);
  put16(bytes, 1);  // PCM
  put16(bytes, count);
  put32(bytes, kSampleRate);
  put32(bytes, kSampleRate * count * 2u);
  put16(bytes, static_cast<std::uint16_t>(count * 2u));
  put16(bytes, 16);
  bytes += "data";
  put32(bytes, dataBytes);
  for (std::size_t i = 0; i < frames; ++i) {
    for (const Buffer& c : channels) put16(bytes, static_cast<std::uint16_t>(toPcm(c[i])));
  }

  errno = 0;
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  if (!file) return std::string("cannot open for writing: ") + std::strerror(errno);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes buffered bytes, so the check below also catches failures that show only then.
  file.close();
  if (!file) return std::string("write failed: ") + std::strerror(errno);
  return {};
}

}  // namespace sfx
