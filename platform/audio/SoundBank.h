#pragma once
// Sound files, each checked once and kept for the run. A file's header is read when a source
// first names it (that gives its length and any error); its samples when it first plays with the
// output open, or before, on a worker thread, when a scene names it (Prefetch), so that the
// first explosion of a fight does not read a file in its frame. Music is not decoded at all: it
// streams from the file while it plays.

#include <condition_variable>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct Mix_Chunk;
typedef struct _Mix_Music Mix_Music;

namespace kp {

class AudioOutput;

struct SoundClip {
  std::string path;
  double seconds = 0;          // length at normal speed, from the file's header
  Mix_Chunk* chunk = nullptr;  // the samples, once played as a sound
  Mix_Music* music = nullptr;  // the open stream, once played as music
  bool failed = false;         // the samples could not be read (logged once)
  // Samples: not read yet, being read (by the worker or by a first play), read (or failed).
  enum class Samples { NotRead, Reading, Read };
  Samples samples = Samples::NotRead;  // guarded by the bank's lock
  std::string readError;               // why they could not be read, until it is logged
};

class SoundBank {
 public:
  explicit SoundBank(const AudioOutput& output) : output_(output) {}
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip of that file, its header read on first use. Null when it cannot be read: the first
  // failure logs one line naming the file and `user` (who asked for it); later calls stay quiet.
  const SoundClip* Load(const std::string& path, const std::string& user);
  // Reads the clip's samples (`music`: opens its stream) the first time it is needed. False while
  // the output is closed or when the file cannot be played after all (logged once).
  bool Ready(const SoundClip& clip, bool music);

  // Reads the samples of these clips on a worker thread, in order, while the output is open
  // (nothing otherwise). A clip that plays before its turn is read by the play, as without it.
  void Prefetch(const std::vector<const SoundClip*>& clips);
  // Waits until the worker has read every clip handed to it so far.
  void FinishPrefetch();

  size_t LoadedCount() const;    // files whose header was read
  size_t InMemoryCount() const;  // clips whose samples or stream are open

 private:
  // Reads the clip's samples unless they are read or being read; waits for a read in progress.
  // Called with `lock` held; unlocks it while reading.
  void ReadSamples(SoundClip& clip, std::unique_lock<std::mutex>& lock);
  void Work();

  const AudioOutput& output_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: the file failed
  mutable std::mutex mutex_;
  std::condition_variable changed_;  // a read ended, or work came or was all done
  std::deque<SoundClip*> queue_;     // the worker's clips still to read
  bool working_ = false;             // the worker is reading one
  bool stopping_ = false;
  std::thread worker_;
};

}  // namespace kp
