/*
 * Keeps the settings panel in step with three choices: the steering type held by the main run, and
 * the sound and music switches held by SoundManager. A press changes the live value, then the
 * panel's look, then the store. Start reads the stored steering before it colours the buttons; the
 * two switches are shown from their live values, not loaded here.
 */
#include "menus/PlaneControlSettings.h"

#include "platform/engine/Object.h"
#include "platform/engine/Scene.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"

namespace {
constexpr const char* kFingerButton = "Panel/Steering/ButtonFingerControl";
constexpr const char* kParallelButton = "Panel/Steering/ButtonParallelControl";

// A reference, so assigning to ControlType() changes the run's own value.
int& ControlType() { return MainRun().planeManager.controlType; }
}  // namespace

KP_REGISTER(PlaneControlSettings) {
  t.Field("FingerControl", &PlaneControlSettings::FingerControl);
  t.Field("ParallelControl", &PlaneControlSettings::ParallelControl);
  t.Field("FullColor", &PlaneControlSettings::FullColor);
  t.Field("HalfTransparentColor", &PlaneControlSettings::HalfTransparentColor);
  t.View("controlType", [](const PlaneControlSettings&) { return ControlType(); });
  t.View("soundOn", [](const PlaneControlSettings&) { return SoundManager::soundOn; });
  t.View("musicOn", [](const PlaneControlSettings&) { return SoundManager::musicOn; });
  t.View("soundOffMark", [](const PlaneControlSettings& p) {
    return p.MarkShown(PlaneControlSettings::kSoundMark);
  });
  t.View("musicOffMark", [](const PlaneControlSettings& p) {
    return p.MarkShown(PlaneControlSettings::kMusicMark);
  });
  t.Op("ActivateFingerControl", &PlaneControlSettings::ActivateFingerControl);
  t.Op("ActivateParallelControl", &PlaneControlSettings::ActivateParallelControl);
  t.Op("SoundOnOff", &PlaneControlSettings::SoundOnOff);
  t.Op("MusicOnOff", &PlaneControlSettings::MusicOnOff);
  t.Op("RefreshState", &PlaneControlSettings::RefreshState);
  t.Op("InitialiseSoundSettings", &PlaneControlSettings::InitialiseSoundSettings);
  t.NeedsChild(kFingerButton);
  t.NeedsChild(kParallelButton);
  t.NeedsChild(PlaneControlSettings::kSoundMark);
  t.NeedsChild(PlaneControlSettings::kMusicMark);
}

void PlaneControlSettings::Start() {
  // With nothing stored, the value the run already holds stays.
  if (kp::Store::HasKey("ControlType")) ControlType() = kp::Store::GetInt("ControlType");
  // A button image set in the scene is kept; the path is a fallback. Both must be found before
  // RefreshState, which skips a null image.
  if (!FingerControl)
    if (kp::Object* o = GetObject()->Find(kFingerButton)) FingerControl = o->Get<kp::Image>();
  if (!ParallelControl)
    if (kp::Object* o = GetObject()->Find(kParallelButton)) ParallelControl = o->Get<kp::Image>();
  RefreshState();
  kp::Scene* scene = GetObject()->GetScene();
  // In other scenes the marks keep their layout state until InitialiseSoundSettings is called.
  if (scene && scene->Name() == "MainScene") InitialiseSoundSettings();
}

void PlaneControlSettings::RefreshState() {
  // The chosen button gets FullColor. Any value other than 1, not just 2, shows parallel control
  // as chosen.
  const bool finger = ControlType() == 1;
  if (FingerControl) FingerControl->color = finger ? FullColor : HalfTransparentColor;
  if (ParallelControl) ParallelControl->color = finger ? HalfTransparentColor : FullColor;
}

void PlaneControlSettings::InitialiseSoundSettings() {
  // The mark means "off", so it is visible at 0 and hidden at any other value.
  if (kp::Image* mark = Mark(kSoundMark)) mark->SetEnabled(SoundManager::soundOn == 0);
  if (kp::Image* mark = Mark(kMusicMark)) mark->SetEnabled(SoundManager::musicOn == 0);
}

void PlaneControlSettings::ActivateFingerControl() { Choose(1); }
void PlaneControlSettings::ActivateParallelControl() { Choose(2); }

void PlaneControlSettings::Choose(int controlType) {
  ControlType() = controlType;
  RefreshState();
  kp::Store::SetInt("ControlType", controlType);
  kp::Store::Save();
}

void PlaneControlSettings::SoundOnOff() {
  kp::Image* mark = Mark(kSoundMark);
  // Any value other than 1 counts as off, so a press then turns the sound on.
  if (SoundManager::soundOn == 1) {
    SoundManager::soundOn = 0;
    if (mark) mark->SetEnabled(true);
  } else {
    SoundManager::soundOn = 1;
    // Turning the sound on is answered with a click, played after the switch is set; turning it
    // off is silent.
    if (SoundManager* s = SoundManager::Instance()) s->Play_ButtonClick();
    if (mark) mark->SetEnabled(false);
  }
  StoreSwitches();
}

void PlaneControlSettings::MusicOnOff() {
  kp::Image* mark = Mark(kMusicMark);
  SoundManager* sound = SoundManager::Instance();
  if (SoundManager::musicOn == 1) {
    // Stopped before the switch is cleared, and below started after it is set, so both calls see
    // musicOn at 1.
    if (sound) sound->Stop_MenuMusic();
    SoundManager::musicOn = 0;
    if (mark) mark->SetEnabled(true);
  } else {
    SoundManager::musicOn = 1;
    if (sound) sound->Play_MenuMusic();
    if (mark) mark->SetEnabled(false);
  }
  StoreSwitches();
}

// Writes both switches whichever one changed, so SoundOnOff and MusicOnOff share it and save once
// per press.
void PlaneControlSettings::StoreSwitches() {
  kp::Store::SetInt("SoundOn", SoundManager::soundOn);
  kp::Store::SetInt("MusicOn", SoundManager::musicOn);
  kp::Store::Save();
}

// A missing mark reads as not shown.
bool PlaneControlSettings::MarkShown(const char* name) const {
  kp::Image* mark = Mark(name);
  return mark && mark->Enabled();
}

// Looked up anew on each call and null when the object or its image is absent, so callers test the
// result.
kp::Image* PlaneControlSettings::Mark(const char* name) const {
  kp::Object* o = GetObject()->Find(name);
  return o ? o->Get<kp::Image>() : nullptr;
}
