#pragma once
// The settings panel: the steering mode (1 finger control, 2 parallel control) and the sound
// and music switches. Each choice takes effect at once and is stored ("ControlType", "SoundOn",
// "MusicOn") and flushed.

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/render/Image.h"

class PlaneControlSettings : public kp::Component {
  KP_COMPONENT(PlaneControlSettings)
  // The images of "ButtonFingerControl" and "ButtonParallelControl"; found at start when unset.
  kp::Ptr<kp::Image> FingerControl;
  kp::Ptr<kp::Image> ParallelControl;
  kp::Color FullColor{1, 1, 1, 1};
  kp::Color HalfTransparentColor{1, 1, 1, 0.5f};
  // The "off" marks, enabled while the sound or the music is off.
  static constexpr const char* kSoundMark = "Panel/Switches/ButtonSound/SoundOnOff";
  static constexpr const char* kMusicMark = "Panel/Switches/ButtonMusic/MusicOnOff";

  void Start() override;
  void ActivateFingerControl();
  void ActivateParallelControl();
  void SoundOnOff();
  void MusicOnOff();
  void RefreshState();
  // The "off" marks over the switches, as the switches stand.
  void InitialiseSoundSettings();
  // Whether the off mark at `path` shows (dumps).
  bool MarkShown(const char* path) const;

 private:
  void Choose(int controlType);
  kp::Image* Mark(const char* name) const;
  static void StoreSwitches();
};
