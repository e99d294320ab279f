/*
 * Lowers a source's volume frame by frame in a routine that goes on only while its id is in a
 * shared list. EndFadeOf cancels by removing the entry, which the routine notices when it next
 * resumes.
 */
#include "shell/SoundFades.h"

#include <algorithm>

#include "platform/engine/Math.h"

kp::Routine SoundFades::Run(kp::Ptr<kp::AudioSource> source, float step) {
  if (!source) co_return;
  const int id = nextId_++;
  const float start = source->volume;
  fades_.push_back({id, source, start});
  // With the id gone the loop ends before Stop, so a fresh play is not cut off.
  while (source && Running(id)) {
    if (source->volume <= 0) {
      source->Stop();
      source->SetVolume(start);
      break;
    }
    source->SetVolume(kp::math::MoveTowards(source->volume, 0, step));
    co_await kp::NextFrame();
  }
  Forget(id);
}

void SoundFades::EndFadeOf(const kp::AudioSource* source) {
  // Latest first, so that with two fades on one source the volume before both comes back.
  for (auto it = fades_.rbegin(); it != fades_.rend(); ++it)
    if (it->source.Get() == source && it->source) it->source->SetVolume(it->volume);
  std::erase_if(fades_, [&](const Fade& f) { return f.source.Get() == source; });
}

bool SoundFades::Running(int id) const {
  return std::any_of(fades_.begin(), fades_.end(), [&](const Fade& f) { return f.id == id; });
}

void SoundFades::Forget(int id) {
  std::erase_if(fades_, [&](const Fade& f) { return f.id == id; });
}
