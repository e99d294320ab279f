/*
 * Keeps one record per sound file and fills it in two steps: Load reads the header on the caller's
 * thread, and the samples follow from Ready or from the worker that Prefetch starts. Both read
 * samples through ReadSamples, where the clip's state, guarded by mutex_, lets one thread read
 * while another that needs the clip waits. New work, finished reads and shutdown share one
 * condition variable, so each wait tests its own condition.
 */
#include "platform/audio/SoundBank.h"

#include <SDL_mixer.h>

#include "platform/audio/AudioOutput.h"
#include "platform/audio/WavHeader.h"
#include "platform/engine/Log.h"

namespace kp {

SoundBank::~SoundBank() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
    queue_.clear();
  }
  changed_.notify_all();
  // The worker may be in the middle of a read and still store a chunk, so it is joined before
  // anything is freed. The lock is released by then, because the worker needs it to finish.
  if (worker_.joinable()) worker_.join();
  for (auto& [path, clip] : clips_) {
    if (!clip) continue;
    if (clip->chunk) Mix_FreeChunk(clip->chunk);
    if (clip->music) Mix_FreeMusic(clip->music);
  }
}

const SoundClip* SoundBank::Load(const std::string& path, const std::string& user) {
  auto it = clips_.find(path);
  if (it != clips_.end()) return it->second.get();
  auto clip = std::make_unique<SoundClip>();
  clip->path = path;
  std::string error;
  if (!ReadWavLength(path, clip->seconds, error)) {
    Log::Warn("sound file " + path + " (" + user + "): cannot be loaded: " + error +
              "; it stays silent");
    // The null is stored under the path, so the next call finds it and neither reads nor logs
    // again.
    clip.reset();
  }
  return (clips_[path] = std::move(clip)).get();
}

bool SoundBank::Ready(const SoundClip& c, bool music) {
  if (!output_.IsOpen()) return false;
  auto it = clips_.find(c.path);
  // The lookup turns the caller's const clip into the bank's own writable record, and refuses a
  // clip that this bank did not make.
  if (it == clips_.end() || it->second.get() != &c) return false;
  SoundClip& clip = *it->second;
  if (music) {
    if (clip.music) return true;
    if (clip.failed) return false;
    clip.music = Mix_LoadMUS(clip.path.c_str());
    if (clip.music) return true;
    clip.failed = true;
    Log::Warn("sound file " + clip.path + ": cannot be played: " + Mix_GetError() +
              "; it stays silent");
    return false;
  }
  std::unique_lock<std::mutex> lock(mutex_);
  ReadSamples(clip, lock);
  // A failed read by the worker is only noted in the clip; the first play logs it here and clears
  // the text.
  if (!clip.readError.empty()) {
    Log::Warn("sound file " + clip.path + ": cannot be played: " + clip.readError +
              "; it stays silent");
    clip.readError.clear();
  }
  return clip.chunk != nullptr;
}

void SoundBank::ReadSamples(SoundClip& clip, std::unique_lock<std::mutex>& lock) {
  if (clip.samples == SoundClip::Samples::Reading)
    changed_.wait(lock, [&] { return clip.samples == SoundClip::Samples::Read; });
  if (clip.samples == SoundClip::Samples::Read || clip.chunk || clip.failed) return;
  // Marked before the lock is dropped, so a second thread waits instead of reading the file again.
  // Unlocking lets other clips be queued or read during the slow load.
  clip.samples = SoundClip::Samples::Reading;
  lock.unlock();
  Mix_Chunk* chunk = Mix_LoadWAV(clip.path.c_str());
  std::string error = chunk ? std::string() : std::string(Mix_GetError());
  lock.lock();
  clip.chunk = chunk;
  if (!chunk) {
    clip.failed = true;
    clip.readError = error.empty() ? "unknown error" : error;
  }
  clip.samples = SoundClip::Samples::Read;
  changed_.notify_all();
}

void SoundBank::Prefetch(const std::vector<const SoundClip*>& clips) {
  if (!output_.IsOpen() || clips.empty()) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const SoundClip* c : clips) {
      auto it = c ? clips_.find(c->path) : clips_.end();
      if (it == clips_.end() || it->second.get() != c) continue;
      // A clip named twice may be queued twice, as its state changes only when reading starts;
      // ReadSamples returns at once the second time.
      if (c->samples == SoundClip::Samples::NotRead && !c->music)
        queue_.push_back(it->second.get());
    }
    if (queue_.empty()) return;
  }
  if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
  changed_.notify_all();
}

void SoundBank::FinishPrefetch() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough, since the worker takes a clip off it before reading; working_
  // covers that last one.
  changed_.wait(lock, [&] { return stopping_ || (queue_.empty() && !working_); });
}

void SoundBank::Work() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    changed_.wait(lock, [&] { return stopping_ || !queue_.empty(); });
    if (stopping_) return;
    SoundClip* clip = queue_.front();
    queue_.pop_front();
    working_ = true;
    ReadSamples(*clip, lock);
    working_ = false;
    changed_.notify_all();
  }
}

size_t SoundBank::LoadedCount() const {
  size_t n = 0;
  for (auto& [path, clip] : clips_) n += clip != nullptr;
  return n;
}

size_t SoundBank::InMemoryCount() const {
  // The worker stores chunks under this lock. LoadedCount needs none, because the worker does not
  // change the map itself.
  std::lock_guard<std::mutex> lock(mutex_);
  size_t n = 0;
  for (auto& [path, clip] : clips_) n += clip && (clip->chunk || clip->music);
  return n;
}

}  // namespace kp
