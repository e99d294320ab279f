#pragma once
// Recording a run (--record FILE) and playing one back (--replay FILE): the file's format is in
// ReplayFile.h. A recording takes down the seed, the frame time, the content's identity and
// every frame's input as the game reads it (after every other input step), with the world's
// checksum every so many frames; playback feeds those inputs back in place of every other
// source and stops at the first checksum that differs.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/app/ReplayFile.h"
#include "platform/app/Runner.h"

namespace kp {

class Engine;

// Exit code of a replay whose world differs from the recording.
inline constexpr int kReplayDiffers = 3;

// --replay: reads the file, checks it was made for this content, and gives the run the
// recording's seed, frame time, scene, start time and game options (`gameOptions`: the game's
// own, to find the recorded ones by name); headless, the frames run become the recorded ones
// (fewer when --frames says so). False with one line in `error`.
bool ApplyReplay(RunOptions& o, const std::vector<GameOption>& gameOptions, std::string* error);

// Hooked into a run's frame loop, the window's and the headless one alike. Does nothing when the
// run neither records nor plays back.
class ReplayHook {
 public:
  ReplayHook() = default;
  ~ReplayHook();
  ReplayHook(const ReplayHook&) = delete;
  ReplayHook& operator=(const ReplayHook&) = delete;

  // Once the first scene is loaded (frame 0): opens the recording or checks the playback's
  // first checksum, and adds the input step. False with `error` (the file cannot be written,
  // or the world differs already).
  bool Start(const RunOptions& o, Engine& engine, std::string* error);
  // The game goes to the background or comes back: sent to the game and recorded; in playback
  // the recorded ones are sent instead and this is ignored.
  void ApplicationPause(bool paused);
  // Before each frame: playback sends the pauses and resumes recorded before it.
  void BeforeFrame();
  // After each frame: a recording writes the checksum when one is due; playback compares it.
  // False with `error` when the world differs from the recording or the file cannot be written.
  bool AfterFrame(std::string* error);
  // Playback has run every frame recorded.
  bool PlayedOut() const;
  bool Playing() const { return replay_ != nullptr; }
  // Ends a recording with its last frame; playback says how far it matched. False with `error`
  // when the recording cannot be completed on disk.
  bool Finish(std::string* error);

 private:
  bool Write(const std::string& text, std::string* error);
  bool Differs(long frame, std::string* error) const;

  Engine* engine_ = nullptr;
  std::string path_;
  std::shared_ptr<const ReplayData> replay_;  // playing back
  std::FILE* out_ = nullptr;                  // recording
  long every_ = 60;
  long lastCheck_ = -1;
  bool failed_ = false;
  InputEvents last_;
};

}  // namespace kp
