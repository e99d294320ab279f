#pragma once
// The volume fades of a sound manager's sources: a fade lowers a source by a step a frame, then
// stops it and puts its volume back. A source played again while its fade runs ends that fade
// and gets its volume back, so the fresh play goes on (the fade would stop it otherwise).

#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Routine.h"

class SoundFades {
 public:
  // The fade of `source` by `step` a frame; run it as a routine of the owning component.
  kp::Routine Run(kp::Ptr<kp::AudioSource> source, float step);
  // A fresh play of `source` is coming: a fade running on it ends with the volume back.
  void EndFadeOf(const kp::AudioSource* source);

 private:
  struct Fade {
    int id;
    kp::Ptr<kp::AudioSource> source;
    float volume;  // before the fade
  };
  bool Running(int id) const;
  void Forget(int id);
  std::vector<Fade> fades_;
  int nextId_ = 1;
};
