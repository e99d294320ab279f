/*
 * Carries a recording into a run and keeps the run and the file in step. ApplyReplay works on the
 * options before the run; ReplayHook::Start then chooses the mode, with `replay_` set for
 * playback, `out_` for recording and neither for a plain run. Around each frame come BeforeFrame
 * and AfterFrame, and Finish completes a recording. `last_` holds the input of the frame before in
 * both modes, which lets unchanged frames go without a line.
 */
#include "platform/app/Replay.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/app/WorldChecksum.h"
#include "platform/content/ContentLibrary.h"
#include "platform/engine/Engine.h"

namespace kp {

namespace {

std::string ContentDirOf(const RunOptions& o) {
  return o.contentDir.empty() ? DefaultContentDir() : o.contentDir;
}

}  // namespace

// The file, its content hash and its profile are checked before `o` is changed. A refused option
// further down leaves `o` partly filled, so it is of no use after false.
bool ApplyReplay(RunOptions& o, const std::vector<GameOption>& gameOptions, std::string* error) {
  auto d = std::make_shared<ReplayData>();
  if (!LoadReplay(o.replayFile, d.get(), error)) return false;
  const std::string name = "replay " + o.replayFile;
  uint64_t here = 0;
  if (!ContentHash(ContentDirOf(o), &here, error)) return false;
  if (here != d->content) {
    *error = name + " was recorded for other content (content " + HexDigits(d->content) +
             "); this content is " + HexDigits(here);
    return false;
  }
  if (d->profileFile && o.headless && o.profilePath.empty()) {
    *error = name +
             " was recorded on a profile file: give --profile with that profile as it was "
             "when the recording started";
    return false;
  }
  // A run recorded on a scratch profile is played on one, also in a window: the player's own
  // would fly another plane, and a replay should not spend its stars.
  if (!d->profileFile && o.profilePath.empty()) o.scratchProfile = true;
  o.seed = d->seed;
  o.dt = d->dt;
  o.scene = d->scene;
  // Without a recorded time, `o.now` stays as the caller set it.
  if (d->now) o.now = static_cast<std::time_t>(*d->now);
  for (const auto& given : d->options) {
    const std::string& option = given.first;
    const unsigned long long value = given.second;
    auto it = std::find_if(gameOptions.begin(), gameOptions.end(),
                           [&option](const GameOption& g) { return g.name == option; });
    if (it == gameOptions.end()) {
      *error = name + ": the option " + option + " is not one of this game's";
      return false;
    }
    // A switch the run was given is recorded as 1.
    const unsigned long long lo = it->flag ? 1 : it->min, hi = it->flag ? 1 : it->max;
    if (value < lo || value > hi) {
      *error = name + ": " + option + " " + std::to_string(value) + " is outside " +
               std::to_string(lo) + " to " + std::to_string(hi);
      return false;
    }
    o.gameValues.emplace_back(option, value);
    // `apply` and `value` are captured by copy because the set-up runs later, when the loop's
    // references are gone.
    o.setUps.push_back([apply = it->apply, value](std::string& scene) { apply(value, scene); });
  }
  // With a recording that ends at 600, --frames 100 runs 100 frames; --frames 900, or none given,
  // runs 600.
  if (o.headless) o.frames = o.framesGiven ? std::min(o.frames, d->end) : d->end;
  o.replay = std::move(d);
  return true;
}

// Closes a recording that never reached Finish. Such a file has no "end" line, so the reader
// refuses it as cut short.
ReplayHook::~ReplayHook() {
  if (out_) std::fclose(out_);
}

bool ReplayHook::Write(const std::string& text, std::string* error) {
  if (failed_) return false;
  if (std::fwrite(text.data(), 1, text.size(), out_) != text.size()) {
    // Never reset, so nothing is written after a gap. The input step and ApplicationPause pass no
    // `error` and leave only this flag behind.
    failed_ = true;
    if (error) *error = path_ + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

// A frame with no recorded checksum counts as equal, and the world is then not summed at all.
bool ReplayHook::Differs(long frame, std::string* error) const {
  auto it = replay_->checks.find(frame);
  if (it == replay_->checks.end() || it->second == WorldChecksum(*engine_)) return false;
  *error = "replay " + path_ + ": the world differs from the recording at frame " +
           std::to_string(frame);
  return true;
}

// Both input steps capture `this`, so the hook must outlive the engine's use of them.
bool ReplayHook::Start(const RunOptions& o, Engine& engine, std::string* error) {
  engine_ = &engine;
  if (o.replay) {
    replay_ = o.replay;
    path_ = o.replayFile;
    if (Differs(engine.FrameCount(), error)) return false;
    // Added last, so that it has the final word over every other input step.
    engine.AddInputStage(
        [this](long frame, InputEvents& events) { events = replay_->InputAt(frame, last_); });
    return true;
  }
  if (o.recordFile.empty()) return true;
  path_ = o.recordFile;
  ReplayData d;
  if (!ContentHash(ContentDirOf(o), &d.content, error)) return false;
  d.seed = o.seed;
  d.dt = o.dt;
  d.scene = o.scene;
  // True for a given profile path, and for a window with none; false for a scratch profile or a
  // headless run without a path.
  d.profileFile = !o.scratchProfile && (!o.profilePath.empty() || !o.headless);
  d.options = o.gameValues;
  if (o.now) d.now = static_cast<long long>(*o.now);
  every_ = d.every;
  out_ = std::fopen(path_.c_str(), "w");
  if (!out_) {
    *error = path_ + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  long frame = engine.FrameCount();
  // The checksum of the starting frame lets playback find a different world before any input is
  // fed.
  if (!Write(ReplayHeader(d) + ReplayCheckLine(frame, WorldChecksum(engine)), error)) return false;
  // Keeps Finish from writing a second check for this frame, which the reader would refuse.
  lastCheck_ = frame;
  engine.AddInputStage([this](long f, InputEvents& events) {
    // The comparison must come before `last_` is updated, or every frame would seem to repeat
    // itself.
    if (!RepeatsLast(events, last_)) Write(ReplayInputLine(f, events), nullptr);
    last_ = events;
  });
  return true;
}

void ReplayHook::ApplicationPause(bool paused) {
  if (!engine_ || replay_) return;
  // The line names the frame about to run: a pause after frame 299 is written as "300 pause", and
  // BeforeFrame looks it up with the same + 1.
  if (out_) Write(ReplayPauseLine(engine_->FrameCount() + 1, paused), nullptr);
  engine_->SendApplicationPause(paused);
}

void ReplayHook::BeforeFrame() {
  if (!replay_) return;
  auto it = replay_->pauses.find(engine_->FrameCount() + 1);
  if (it == replay_->pauses.end()) return;
  // Goes straight to the engine, since ApplicationPause ignores calls during playback.
  for (bool paused : it->second) engine_->SendApplicationPause(paused);
}

bool ReplayHook::AfterFrame(std::string* error) {
  if (!engine_) return true;
  long frame = engine_->FrameCount();
  if (replay_) return !Differs(frame, error);
  if (!out_) return true;
  if (frame % every_ == 0) {
    if (!Write(ReplayCheckLine(frame, WorldChecksum(*engine_)), error)) return false;
    lastCheck_ = frame;
    // What is written so far survives a crash of the game.
    std::fflush(out_);
  }
  if (failed_) {
    *error = path_ + ": cannot be written (" + std::strerror(errno) + ")";
    return false;
  }
  return true;
}

bool ReplayHook::PlayedOut() const {
  return replay_ && engine_ && engine_->FrameCount() >= replay_->end;
}

bool ReplayHook::Finish(std::string* error) {
  if (!out_) return true;
  long frame = engine_->FrameCount();
  bool ok = true;
  // A run ending at 630 with checks every 60 was last checked at 600, so the final 30 frames get
  // their own checksum here.
  if (lastCheck_ != frame) ok = Write(ReplayCheckLine(frame, WorldChecksum(*engine_)), error);
  ok = ok && Write(ReplayEndLine(frame), error);
  // Closing flushes the lines still buffered, so a full disk may show only now.
  if (std::fclose(out_) != 0 && ok) {
    ok = false;
    *error = path_ + ": cannot be written (" + std::strerror(errno) + ")";
  }
  // Keeps the destructor from closing the file again, and makes a second Finish do nothing.
  out_ = nullptr;
  return ok;
}

}  // namespace kp
