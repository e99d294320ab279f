#pragma once
// The sound output: SDL's audio subsystem with the mixer on top. Headless runs use the "dummy"
// driver; a machine without a usable device falls back to it too, so the game always runs, at
// worst silently.
//
// Finding the device can take a tenth of a second, so a window opens it in the background
// (BeginOpen) while the first frames are drawn; the game asks once a frame whether it is done
// (Poll) and takes it over on its own thread. Only the device search runs elsewhere: nothing else
// of SDL or the mixer is touched until the opening thread has been joined.

#include <atomic>
#include <string>

struct SDL_Thread;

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
  // Headless: Open at once. Otherwise starts opening the device in the background.
  void BeginOpen(bool headless);
  // True once, on the call that finds a background opening finished (the output may then still
  // be closed if nothing could be opened). Never blocks.
  bool Poll();
  // Waits for a background opening; returns whether the mixer is open.
  bool WaitOpen();
  bool Opening() const { return opening_; }
  // Stops every sound and closes the device (waiting for a background opening first).
  void Close();

  bool IsOpen() const { return open_; }
  const std::string& Driver() const { return driver_; }  // empty when closed

 private:
  struct Result {
    bool ok = false;
    std::string error, driver;
  };
  static Result TryOpen(int bufferFrames);
  void Take(const Result& r);
  // The dummy driver after the device failed, with the one line that says so.
  bool Fallback(const std::string& why, bool headless);
  void FinishOpening();

  bool open_ = false;
  std::string driver_;

  bool opening_ = false;
  // An SDL thread rather than a std::thread: SDL frees what it keeps per thread (its error text)
  // only for threads it started itself.
  SDL_Thread* opener_ = nullptr;
  std::atomic<bool> openerDone_{false};
  Result openerResult_;  // written by the opener before openerDone_, read after the join
};

}  // namespace kp
