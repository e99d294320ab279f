#pragma once
// Sound files, each checked once and kept for the run. A file's header is read when a source
// first names it (that gives its length and any error); its samples only when it first plays
// with the output open. Music is not decoded at all: it streams from the file while it plays.

#include <map>
#include <memory>
#include <string>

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

  size_t LoadedCount() const;    // files whose header was read
  size_t InMemoryCount() const;  // clips whose samples or stream are open

 private:
  const AudioOutput& output_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: the file failed
};

}  // namespace kp
