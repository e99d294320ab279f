// The keep-playing screen: a second chance after the first death, paid in stars or (where a
// video layer is connected) by watching a video.

#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/KobbinPlane.h"
#include "shell/SoundManager.h"
#include "world/LevelGenerator.h"

namespace {

const char* const kVideoOffer[] = {
    "KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/Or",
    "KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/WatchVideoButton"};

}  // namespace

// (2 T^2 + 5 T) + 50 S^2 stars, T terrain pieces passed at stage S, in single precision.
int PopUpHandler::CalculateStarsForKeepPlaying() {
  float t = static_cast<float>(Run().levelGenerator.terrainsPassed);
  float s = static_cast<float>(Run().levelGenerator.currentStage);
  return static_cast<int>((2.0f * t * t + 5.0f * t) + 50.0f * s * s);
}

// Only a plane that is down is revived and paid for: a second tap that lands while the screen
// fades away pays nothing more.
void PopUpHandler::Ressurect() {
  if (Run().kobbinPlane.health >= 1) return;
  int price = CalculateStarsForKeepPlaying();
  if (Run().kobbinPlane.stars >= price) {
    KobbinPlane::TakeAwayStars(Run().kobbinPlane, price);
    if (KobbinPlane* plane = Peer<KobbinPlane>()) plane->NewPlane();
    return;
  }
  if (kp::Object* holder = popups::Named("CurrentStarsHolder"))
    popups::Play(holder->Child(0), "NotEnoughStars");
  if (popups::Sound()) popups::Sound()->Play_NotEnoughStars();
}

void PopUpHandler::KeepPlaying() {
  KobbinPlane::TakeAwayStars(Run().kobbinPlane, CalculateStarsForKeepPlaying());
}

void PopUpHandler::IsKeepPlayingVideoAvailable(bool status) {
  if (!status) {
    ShowNoVideoAvailablePopUp();
    return;
  }
  videoReady = true;
  ShowVideoOffer(true);
}

void PopUpHandler::WatchVideoCompleted(std::string) {
  if (Run().kobbinPlane.health >= 1) return;
  if (KobbinPlane* plane = Peer<KobbinPlane>()) plane->NewPlane();
}

// The video offer is hidden until a video is reported ready.
void PopUpHandler::ShowVideoOffer(bool shown) {
  for (const char* p : kVideoOffer)
    if (kp::Object* o = GetObject()->Find(p)) o->SetActive(shown);
}
