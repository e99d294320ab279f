// Clip lengths read from WAV headers alone.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/audio/WavHeader.h"

namespace kp::test {
namespace {

// The value's bytes are copied as they lie in memory, which gives the little-endian order RIFF
// wants on a little-endian machine.
std::string U32(uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); }
std::string U16(uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); }

// A format block: encoding, channels, rate, bits.
std::string Fmt(uint16_t tag, uint16_t channels, uint32_t rate, uint16_t bits) {
  // Bytes in one sample for all channels together: stereo at 32 bits gives 8, so at 1000 Hz the
  // byte rate is 8000 and 4000 bytes of data last 0.5 s.
  uint32_t block = channels * bits / 8u;
  return "fmt " + U32(16) + U16(tag) + U16(channels) + U32(rate) + U32(rate * block) +
         U16(static_cast<uint16_t>(block)) + U16(bits);
}
// The declared size and the bytes written are given apart, so that a case can add the pad byte of
// an odd chunk (3 declared, 4 written) or cut the data short (4000 declared, 1000 written).
std::string Chunk(const std::string& id, uint32_t declared, size_t actual) {
  return id + U32(declared) + std::string(actual, '\0');
}
// The extra 4 counts the "WAVE" tag, which belongs to the RIFF size.
std::string Riff(const std::string& body) { return "RIFF" + U32(4 + body.size()) + "WAVE" + body; }

TEST(WavHeader, LengthFromTheHeaderAndClearErrors) {
  struct Case {
    const char* name;
    std::string bytes;
    double seconds;     // < 0: an error is expected
    const char* error;  // a word of it
  };
  const Case cases[] = {
      {"mono 16-bit", Riff(Fmt(1, 1, 8000, 16) + Chunk("data", 16000, 16000)), 1.0, ""},
      {"stereo float, other chunks first (odd ones padded)",
       Riff(Chunk("LIST", 3, 4) + Fmt(3, 2, 1000, 32) + Chunk("data", 4000, 4000)), 0.5, ""},
      {"cut short: what is there", Riff(Fmt(1, 1, 1000, 16) + Chunk("data", 4000, 1000)), 0.5, ""},
      {"compressed", Riff(Fmt(2, 1, 8000, 4) + Chunk("data", 100, 100)), -1, "compressed"},
      {"no format block", Riff(Chunk("data", 100, 100)), -1, "format"},
      {"no sound data", Riff(Fmt(1, 1, 8000, 16)), -1, "data"},
      {"not a WAV file", "RIFF, but nothing after it", -1, "WAV"},
  };
  auto file =
      std::filesystem::temp_directory_path() / ("kp-wav-" + std::to_string(getpid()) + ".wav");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The unnamed stream closes at the end of this statement, so the bytes are on file before the
    // reader opens it.
    std::ofstream(file, std::ios::binary) << c.bytes;
    double seconds = -1;
    std::string error;
    bool ok = ReadWavLength(file.string(), seconds, error);
    EXPECT_EQ(ok, c.seconds >= 0) << error;
    if (ok)
      EXPECT_NEAR(seconds, c.seconds, 1e-9);
    else
      EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // With the file gone, the same path serves as the absent one.
  std::filesystem::remove(file);
  std::string error;
  double seconds = 0;
  EXPECT_FALSE(ReadWavLength(file.string(), seconds, error));
  EXPECT_EQ(error, "no such file");
}

}  // namespace
}  // namespace kp::test
