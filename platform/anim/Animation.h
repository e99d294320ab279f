#pragma once
// The clip player: plays named clips on its object and the object's descendants.
//
//   {"type": "Animation", "clips": ["Enemies/Heli/Fly", "Enemies/Heli/Death"],
//    "clip": "Fly", "playAutomatically": true}
//
// `clips` are clip files (clips/<path>.json); each becomes a state named by its clip ("Death").
// `clip` is the default (a state name or a clip path; empty: the first of `clips`), played
// when the object becomes active if `playAutomatically` is set and nothing plays yet.
//
// Play(name) stops every other clip and plays that one from its state's time; a clip that is
// already playing goes on undisturbed. A "once" clip that reaches its end (or its start, when
// played backwards) stops and rewinds to time 0, keeping its last pose. Stop rewinds too. So
// setting a state's time and speed and then playing it resumes from there:
//   auto* s = anim->State("LaserLaunch"); s->SetNormalizedTime(1); s->speed = -1;
//   anim->Play("LaserLaunch");
// plays the clip backwards from its end. Game time drives playback (time scale 0 freezes it)
// unless `unscaledTime` is set.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/AnimationSystem.h"
#include "platform/anim/ClipBinding.h"
#include "platform/engine/Registry.h"

namespace kp {

class Animation;

// The playback state of one clip of an Animation.
class AnimationState {
 public:
  float speed = 1;                     // negative plays backwards; 0 holds
  float weight = 1;                    // kept for callers; clips do not blend
  bool enabled = false;                // playing; clearing it pauses the clip where it is
  WrapMode wrapMode = WrapMode::Once;  // from the clip, may be changed

  const std::string& Name() const { return name_; }
  const std::string& ClipPath() const { return path_; }
  const AnimationClip& Clip() const { return *clip_; }
  float Length() const { return clip_->length; }
  // Play time in seconds; past the length while a looping clip repeats.
  double Time() const { return time_; }
  void SetTime(double seconds);
  // Time over length.
  float NormalizedTime() const;
  void SetNormalizedTime(float t);

 private:
  friend class Animation;
  std::string name_;
  std::string path_;
  const AnimationClip* clip_ = nullptr;
  double time_ = 0;
  bool fresh_ = true;        // the next step starts a pass: events right at its start fire
  bool deferred_ = false;    // started by an event during this frame's step: waits a frame
  unsigned generation_ = 0;  // changes when the time jumps or the clip stops
  ClipBinding binding_;
  std::vector<uint8_t> warned_;
};

class Animation : public AnimPlayer {
  KP_COMPONENT(Animation)
  std::vector<std::string> clips;
  std::string clip;
  bool playAutomatically = true;

  // The default clip; false when there is none.
  bool Play();
  // False (and one warning per name) when there is no such clip.
  bool Play(std::string_view name);
  // Plays `name` from its start once nothing else plays any more.
  bool PlayQueued(std::string_view name);
  void Stop();
  void Stop(std::string_view name);
  bool IsPlaying() const;
  bool IsPlaying(std::string_view name) const;
  // Back to time 0, playing or not.
  void Rewind();
  void Rewind(std::string_view name);
  // Writes the pose of every playing clip at its current time, now, without events.
  void Sample();

  // Loads the clips and binds each to the objects it moves, now rather than at its first play
  // (a copy made ahead of its play, such as a wave's member, does its look-ups at creation).
  void Prepare();
  // A clip's state by state name or clip path; null when there is none.
  AnimationState* State(std::string_view name);
  AnimationState* DefaultState();
  const AnimationClip* DefaultClip();
  // Adds a clip file (clips/<path>.json) as one more state.
  bool AddClip(const std::string& path);
  int StateCount();
  AnimationState* StateAt(int index);

  // The named operations (events, buttons, messages): an empty name means the default / all.
  void PlayOp(std::string name) { name.empty() ? Play() : Play(name); }
  void StopOp(std::string name) { name.empty() ? Stop() : Stop(name); }
  void RewindOp(std::string name) { name.empty() ? Rewind() : Rewind(name); }
  void PlayQueuedOp(std::string name) { PlayQueued(name); }

  void OnEnable() override;
  void Advance(float dt) override;

 private:
  bool EnsureLoaded();
  bool AddState(const std::string& path);
  void StartState(AnimationState& s);
  static void StopState(AnimationState& s);
  void Bind(AnimationState& s);
  // Returns the frame time left over when a "once" clip ended during the step, else -1.
  float AdvanceState(AnimationState& s, float dt);
  AnimationState* Find(std::string_view name) const;
  AnimationState* FindOrWarn(std::string_view name);

  std::vector<std::unique_ptr<AnimationState>> states_;
  AnimationState* default_ = nullptr;
  std::vector<std::string> queue_;
  std::vector<std::string> warnedNames_;
  bool loaded_ = false;
  size_t syncedClips_ = 0;
  std::string syncedDefault_;
  bool advancing_ = false;
};

// For routines: `co_await kp::WaitForClip(*anim, "Death");` goes on once that clip (empty: any
// clip) no longer plays, or once the player is gone. Checked once a frame.
struct ClipEnded {
  Ptr<Animation> player;
  std::string name;
  bool operator()() const {
    return !player || !(name.empty() ? player->IsPlaying() : player->IsPlaying(name));
  }
};
inline WaitUntil<ClipEnded> WaitForClip(Animation& player, std::string name = {}) {
  return WaitUntil<ClipEnded>(ClipEnded{&player, std::move(name)});
}

}  // namespace kp
