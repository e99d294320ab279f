#pragma once
// Sound files, each loaded once and kept for the run.

#include <map>
#include <memory>
#include <string>

struct Mix_Chunk;

namespace kp {

class AudioOutput;

struct SoundClip {
  std::string path;
  double seconds = 0;          // length at normal speed
  Mix_Chunk* chunk = nullptr;  // the mixed samples; null when the output is closed
};

class SoundBank {
 public:
  explicit SoundBank(const AudioOutput& output) : output_(output) {}
  ~SoundBank();
  SoundBank(const SoundBank&) = delete;
  SoundBank& operator=(const SoundBank&) = delete;

  // The clip of that file, loaded on first use. Null when it cannot be read: the first failure
  // logs one line naming the file and `user` (who asked for it); later calls stay quiet.
  const SoundClip* Load(const std::string& path, const std::string& user);
  size_t LoadedCount() const;

 private:
  const AudioOutput& output_;
  std::map<std::string, std::unique_ptr<SoundClip>> clips_;  // null: the file failed
};

}  // namespace kp
