#include "shell/TutorialStandIn.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Time.h"
#include "shell/SoundManager.h"

KP_REGISTER(TutorialStandIn) {
  t.Field("nextScene", &TutorialStandIn::nextScene);
  t.Field("delay", &TutorialStandIn::delay);
  t.Field("doors", &TutorialStandIn::doors);
  t.Op("LeaveNow", &TutorialStandIn::LeaveNow);
  t.NeedsScene("ComicScene");
}

void TutorialStandIn::Start() { kp::Time::setTimeScale(1); }

void TutorialStandIn::Update() {
  shown_ += kp::Time::deltaTime();
  // A tap anywhere, once the screen has been up for a moment (the tap that left the splash
  // does not count).
  if ((kp::Input::GetPointerUp() && shown_ > 0.3f) || shown_ >= delay) LeaveNow();
}

void TutorialStandIn::LeaveNow() {
  if (leaving_) return;
  leaving_ = true;
  StartRoutine("Leave", Leave());
}

kp::Routine TutorialStandIn::Leave() {
  if (doors) doors->Play();
  if (auto* sounds = SoundManager::Instance()) sounds->Play_DoorClosing();
  co_await kp::Seconds(1.2f);
  kp::Engine::Current().LoadScene(nextScene);
}
