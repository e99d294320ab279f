#pragma once
// The sound output: SDL's audio subsystem with the mixer on top. Headless runs use the "dummy"
// driver; a machine without a usable device falls back to it too, so the game always runs, at
// worst silently.

#include <string>

namespace kp {

class AudioOutput {
 public:
  AudioOutput() = default;
  ~AudioOutput() { Close(); }
  AudioOutput(const AudioOutput&) = delete;
  AudioOutput& operator=(const AudioOutput&) = delete;

  // Opens the device (headless: the dummy driver). When the preferred driver cannot be opened it
  // tries the dummy driver and logs one line; when even that fails it logs one line and stays
  // closed. Returns whether the mixer is open.
  bool Open(bool headless);
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Driver() const { return driver_; }  // empty when closed
  // Bytes of mixed sound per second, to turn a loaded clip's size into its length.
  double BytesPerSecond() const { return bytesPerSecond_; }

 private:
  bool TryOpen(std::string& error);

  bool open_ = false;
  std::string driver_;
  double bytesPerSecond_ = 0;
};

}  // namespace kp
