/*
 * Sells a start at a later stage for stars and carries it through to the loaded scene. BuyStart
 * checks the price, prepares the run and starts the money counter; the counter lowers the label,
 * takes the stars, saves the purse and closes the doors, then StarFromStage picks the scene and
 * loads it. The star count in the menu state and the saved store are shared by these steps, so
 * their order matters.
 */
#include "menus/CheckpointStart.h"

#include <algorithm>

#include "menus/MenuRunState.h"
#include "menus/PopUpParts.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"
#include "platform/engine/Scene.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"
#include "profile/QuitTime.h"
#include "profile/ShopProfile.h"
#include "profile/StoreKeys.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"
#include "world/StageCycle.h"

namespace checkpoint {

// Stage 1 is free; at 50 a stage, stage 4 costs 150.
int StartPrice(int stage, int pricePerStage) { return pricePerStage * (stage - 1); }

// The bosses step up in turn: plane at stages 2 and 5, ship at 3 and 6, tank at 4 and 7. Stage 5
// gives plane 3, ship 2, tank 2.
BossLevels BossLevelsOfStage(int stage) {
  BossLevels b;
  b.plane = stage >= 5 ? 3 : stage >= 2 ? 2 : 1;
  b.ship = stage >= 6 ? 3 : stage >= 3 ? 2 : 1;
  b.tank = stage >= 7 ? 3 : stage >= 4 ? 2 : 1;
  return b;
}

// Here all three rise together: level 1 up to stage 3, level 2 from 4 to 6, level 3 from 7.
BossLevels BossTierOfStage(int stage) {
  int level = stage >= 7 ? 3 : stage >= 4 ? 2 : 1;
  return {level, level, level};
}

// Multiplying before dividing makes the last step land exactly on from + amount, and the wider
// type keeps the product from overflowing. A negative amount counts down.
int CounterValue(int from, int amount, int step) {
  step = std::clamp(step, 0, kCounterSteps);
  return from + static_cast<int>(static_cast<long long>(amount) * step / kCounterSteps);
}

int TakeCheckpointScene(int& minimalLevel, int loadedIndex) {
  return world::TakeFromStageBag(Menus().playButton.levels, minimalLevel, loadedIndex,
                                 [](int n) { return kp::Random::Range(0, n); });
}

void StampRunStart(int plays) {
  profile::StampQuitTime();
  kp::Store::SetInt(profile::kNumOfPlaysKey, plays);
  kp::Store::Save();
}

void DisableCheckpointButtons() {
  kp::Object* grid = popups::Named(kGridName);
  if (!grid) return;
  for (int i = 0; i < grid->ChildCount(); ++i)
    if (auto* b = grid->Child(i)->Get<kp::Button>()) b->interactable = false;
}

// For "A/B/C", A is looked up by name and "B/C" is searched under it; a path without a slash is
// the named object itself.
kp::Object* FindPart(const char* path) {
  std::string p(path);
  size_t slash = p.find('/');
  kp::Object* first = popups::Named(p.substr(0, slash).c_str());
  return first && slash != std::string::npos ? first->Find(p.substr(slash + 1)) : first;
}

void PlayOn(const char* path, const char* state) { popups::Play(FindPart(path), state); }

void LetPopUpAnswer(bool answering) {
  if (kp::Object* popUp = FindPart(kPopUpPath))
    if (auto* group = popUp->Get<kp::CanvasGroup>()) group->interactable = answering;
}

bool BuyStart(kp::Component& owner, kp::Ptr<kp::Text> label, const Purchase& p) {
  SoundManager* sound = popups::Sound();
  if (sound) sound->Play_ButtonClick();
  int price = StartPrice(p.stage, p.pricePerStage);
  // Holding exactly the price is enough. A refusal returns before the store or the run is changed.
  if (Menus().shop.stars < price) {
    PlayOn(kStarsHolderPath, kNoStarsState);
    if (sound) sound->Play_NotEnoughStars();
    return false;
  }
  kp::Store::SetInt(profile::kNumOfPlaysKey, p.numberOfPlays + 1);
  kp::Store::Save();
  owner.StartRoutine("moneyCounter", MoneyCounter(label, -price, p.minimalLevel));
  // The stars are taken when the counter ends; the purse is saved now as it stands.
  profile::SaveShopPurse();
  // Until the counter ends the full star count still stands, so a second click would pass the
  // price check again; the buttons go dead to prevent that.
  DisableCheckpointButtons();
  LetPopUpAnswer(false);
  SetUpRunAtStage(MainRun(), p.stage, p.bosses.plane, p.bosses.ship, p.bosses.tank);
  return true;
}

StartRoutines& Routines() {
  static StartRoutines routines;
  return routines;
}

// An amount of 0 ends at once without a wait. The label is tested at each step because it may
// vanish during a wait.
kp::Routine StartRoutines::CountStars(kp::Ptr<kp::Text> label, int from, int amount) {
  for (int step = 1; amount != 0 && step <= kCounterSteps; ++step) {
    if (label) label->text = std::to_string(CounterValue(from, amount, step));
    co_await kp::Seconds(kCounterStepSeconds);
  }
}

// The amount is signed: 300 stars and a price of 120 arrive as -120 and leave 180. The purse is
// saved after the new count is set, so the store gets the reduced one.
kp::Routine StartRoutines::MoneyCounter(kp::Ptr<kp::Text> label, int kolicina, int* minimalLevel) {
  // The count starts from the stars held, not from what the label shows.
  int from = Menus().shop.stars;
  int target = from + kolicina;
  co_await CountStars(label, from, kolicina);
  Menus().shop.stars = target;
  if (label) label->text = std::to_string(target);
  profile::SaveShopPurse();
  PlayOn(kDoorsPath, kDoorsState);
  co_await StarFromStage(minimalLevel);
}

kp::Routine StartRoutines::StarFromStage(int* minimalLevel) {
  profile::StampQuitTime();
  kp::Store::Save();
  SoundManager* sound = popups::Sound();
  if (sound) sound->Play_DoorClosing();
  kp::Engine& engine = kp::Engine::Current();
  kp::Scene* loaded = engine.ActiveScene();
  int own = 2;
  // With no `minimalLevel` a local 2 stands in, and -1 means no scene is loaded. A pointer that is
  // given must stay valid until this point, after the whole count.
  int next =
      TakeCheckpointScene(minimalLevel ? *minimalLevel : own, loaded ? loaded->BuildIndex() : -1);
  if (sound) sound->Stop_MenuMusic();
  co_await kp::Seconds(2.0f);
  engine.LoadScene(next);
}

}  // namespace checkpoint
