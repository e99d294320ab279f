/*
 * Builds the stage list of the checkpoint pop-up when the menu starts, opens and closes that
 * pop-up, and begins a run at stage 1 or at a bought stage. Start settles the max stage first,
 * then opens the scene's tiles and makes the later ones, and only then sizes the list, because the
 * height depends on the number of tiles. Both ways into a run check and set starting_, which is
 * not cleared here, so a second tap starts nothing. A fresh run goes through LoadScene, while a
 * bought one is handed to checkpoint::BuyStart.
 */
#include "menus/PlayButton.h"

#include <algorithm>
#include <string>

#include "menus/MenuRunState.h"
#include "menus/PopUpParts.h"
#include "menus/StartSceneFromCheckpoint.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Image.h"
#include "platform/store/Store.h"
#include "platform/ui/Button.h"
#include "profile/StageProgress.h"
#include "profile/StoreKeys.h"
#include "shell/NewRun.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"

namespace {

using checkpoint::kPopUpPath;
using checkpoint::LetPopUpAnswer;
constexpr const char* kStarsLabelPath =
    "CheckpointHolder/AnimationHolder/StarsCheckpoint/AnimationHolder/StarsNumber/"
    "StarsNumberCheckpointText";
constexpr const char* kMainMenuPath = "Canvas/MainMenu";
// The first created tile's stage and the tiles below it that stay hidden without a price.
constexpr int kFirstCreatedStage = checkpoint::kSceneTiles + 1;
constexpr int kTilesWithoutPrice = 5;

// A text on the object itself is taken before one further down. Null comes back as null, so
// callers can pass a missing child without checking it.
kp::Text* LabelIn(kp::Object* o) {
  if (!o) return nullptr;
  if (auto* t = o->Get<kp::Text>()) return t;
  return o->GetInChildren<kp::Text>(true);
}

}  // namespace

KP_REGISTER(PlayButton) {
  t.Field("numberOfPlays", &PlayButton::numberOfPlays);
  t.Field("currentMaxStage", &PlayButton::currentMaxStage);
  t.Field("gridLayout", &PlayButton::gridLayout);
  t.Field("scrollContent", &PlayButton::scrollContent);
  t.Field("scrollRect", &PlayButton::scrollRect);
  // A negative price is refused because the tile prices are multiples of it; 0 is accepted and
  // labels the scene's tiles 0.
  t.CheckedField("checkpointStartPrice", &PlayButton::checkpointStartPrice,
                 [](int v) { return v >= 0 ? "" : "must be 0 or more"; });
  t.Field("moneyText", &PlayButton::moneyText);
  t.Op("PlayButtonPressed", &PlayButton::PlayButtonPressed);
  t.Op("CloseCheckpointMenu", &PlayButton::CloseCheckpointMenu);
  t.Op("StartLoadingScreenAnimation", &PlayButton::StartLoadingScreenAnimation);
  t.Op("ContinueFromStage", &PlayButton::ContinueFromStage);
  t.Op("DisableCheckpointButtons", &PlayButton::DisableCheckpointButtons);
  t.Op("SetContentHeight", &PlayButton::SetContentHeight);
  t.NeedsObject(checkpoint::kStarsLabelName);
  t.NeedsObject(kStarsLabelPath);
  t.NeedsObject(checkpoint::kGridName);
  t.NeedsClip(kPopUpPath, "DailyRewardArrival");
  t.NeedsClip(kPopUpPath, "DailyRewardDeparting");
  t.NeedsClip(checkpoint::kStarsHolderPath, checkpoint::kNoStarsState);
  t.NeedsClip(checkpoint::kDoorsPath, checkpoint::kDoorsState);
  t.NeedsTemplate(checkpoint::kTileTemplate);
}

void PlayButton::Start() {
  // The trusted max stage; a new player's "MaxStage" is written as stage 1.
  profile::MaxStageView view = profile::ViewMaxStage();
  // At stage 1 both tile loops below do nothing: lastScene becomes 0 and no tile is created.
  if (!view.present) {
    currentMaxStage = 1;
    profile::WriteMaxStage(1);
    kp::Store::Save();
  } else {
    currentMaxStage = view.trusted;
  }
  // The star counter shows the stars held.
  if (!moneyText) moneyText = popups::TextOf(checkpoint::kStarsLabelName);
  if (moneyText) moneyText->text = std::to_string(Menus().shop.stars);
  // The rows: the first few hide their price until they open; the rows up to the max stage
  // open, and rows are made for stages past the scene's.
  if (kp::Object* grid = Grid()) {
    // Prices must be hidden before the unlock loop, because UnlockTile shows them again. At max
    // stage 4 the prices of children 1 to 5 are hidden, then 1 to 3 return and 4 and 5 stay
    // hidden.
    for (int i = 1; i <= kTilesWithoutPrice && i < grid->ChildCount(); ++i)
      if (kp::Object* price = grid->Child(i)->Child(1)) price->SetActive(false);
    // This is a child index, one less than the stage. Max stage 10 gives 9, so children 1 to 9
    // (stages 2 to 10) open and none is made; max stage 27 opens children up to 24 and creates
    // stages 26 and 27.
    int lastScene =
        currentMaxStage < kFirstCreatedStage ? currentMaxStage - 1 : checkpoint::kSceneTiles - 1;
    for (int i = 1; i <= lastScene; ++i) UnlockTile(i);
    for (int n = kFirstCreatedStage; n <= currentMaxStage; ++n) CreateTile(n);
  }
  // The list's height, and the list scrolled to its top.
  SetContentHeight();
  if (scrollRect)
    StartRoutine("MoveTowardsTarget",
                 MoveTowardsTarget(0.2f, scrollRect->VerticalNormalizedPosition(), 1000));
  numberOfPlays = kp::Store::GetInt(profile::kNumOfPlaysKey);
}

// May return null when no layout is set and the name is not found. SetContentHeight cannot use
// this fallback, as it needs the layout's cell size and spacing.
kp::Object* PlayButton::Grid() const {
  return gridLayout ? gridLayout->GetObject() : popups::Named(checkpoint::kGridName);
}

// Relies on the order of a tile's children: 0 is the caption, 1 the price, 2 the lock. A part that
// is missing is skipped.
void PlayButton::UnlockTile(int child) {
  kp::Object* grid = Grid();
  kp::Object* tile = grid ? grid->Child(child) : nullptr;
  if (!tile) return;
  if (auto* b = tile->Get<kp::Button>()) b->interactable = true;
  if (auto* image = tile->Get<kp::Image>()) image->color = kp::Color{1, 1, 1, 1};
  if (kp::Object* price = tile->Child(1)) {
    price->SetActive(true);
    // The child index counts the stages past the first, so at a price of 10, child 4 (stage 5)
    // shows 40.
    if (kp::Text* label = LabelIn(price))
      label->text = std::to_string(checkpointStartPrice * child);
  }
  if (kp::Text* caption = LabelIn(tile->Child(0))) caption->color = kp::Color{1, 1, 1, 1};
  if (kp::Object* lock = tile->Child(2)) lock->SetActive(false);
}

// The button, colours and lock stay as the template has them, since a tile is only made for a
// stage already reached.
void PlayButton::CreateTile(int stage) {
  kp::Object* tile = kp::Engine::Current().Instantiate(checkpoint::kTileTemplate, Grid());
  if (!tile) return;
  tile->name = "Checkpoint" + std::to_string(stage);
  if (kp::Text* caption = LabelIn(tile->Child(0))) caption->text = "STAGE " + std::to_string(stage);
  if (kp::Text* price = LabelIn(tile->Child(1)))
    price->text = std::to_string(checkpoint::StartPrice(stage, checkpointStartPrice));
  // Without this the tile would keep the template's own starting stage.
  if (auto* start = tile->Get<StartSceneFromCheckpoint>()) start->startingStage = stage;
}

// Counts one tile per row, with a gap between neighbours and 50 extra. With 25 tiles, a cell
// height of 100 and a spacing of 10, that is 2500 + 240 + 50 = 2790. The max keeps an empty grid
// from adding a negative gap.
void PlayButton::SetContentHeight() {
  if (!scrollContent || !gridLayout) return;
  int tiles = gridLayout->GetObject()->ChildCount();
  float height = gridLayout->cellSize.y * static_cast<float>(tiles) +
                 gridLayout->spacing.y * static_cast<float>(std::max(tiles - 1, 0)) + 50;
  // The width stays the grid's own.
  float width = scrollContent->sizeDelta.x;
  if (auto* own = gridLayout->GetObject()->Get<kp::UIRect>()) width = own->sizeDelta.x;
  scrollContent->sizeDelta = {width, height};
}

kp::Routine PlayButton::MoveTowardsTarget(float time, float from, float target) {
  float t = 0;
  while (t < 1) {
    // The lower bound on time avoids dividing by zero, and the cap at 1 makes the last step land
    // on the target. With 0.2 seconds and frames of 0.05, t runs 0.25, 0.5, 0.75, 1.
    t = std::min(1.0f, t + kp::Time::deltaTime() / std::max(time, 1e-6f));
    if (scrollRect) scrollRect->SetVerticalNormalizedPosition(from + (target - from) * t);
    if (t >= 1) break;
    co_await kp::NextFrame();
  }
}

void PlayButton::LetMenuAnswer(bool answering) {
  if (kp::Object* menu = kp::Engine::Current().FindPath(kMainMenuPath))
    popups::SetAnswering(menu, answering);
}

void PlayButton::PlayButtonPressed() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  kp::Object* label = checkpoint::FindPart(kStarsLabelPath);
  // moneyText stands in only when the path finds no object; a found object without a text leaves
  // the count unwritten.
  if (auto* text = label ? label->Get<kp::Text>() : moneyText.Get())
    text->text = std::to_string(Menus().shop.stars);
  checkpoint::PlayOn(kPopUpPath, "DailyRewardArrival");
  // Once a run is starting, the pop-up must stay locked, or opening it again would undo the lock
  // set by StartLoadingScreenAnimation.
  if (!starting_) LetPopUpAnswer(true);
  LetMenuAnswer(false);
}

void PlayButton::CloseCheckpointMenu() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  checkpoint::PlayOn(kPopUpPath, "DailyRewardDeparting");
  LetPopUpAnswer(false);
  LetMenuAnswer(true);
}

void PlayButton::StartLoadingScreenAnimation() {
  if (starting_) return;
  starting_ = true;
  LetPopUpAnswer(false);
  DisableCheckpointButtons();
  StartRoutine("LoadScene", LoadScene());
  checkpoint::PlayOn(checkpoint::kDoorsPath, checkpoint::kDoorsState);
}

kp::Routine PlayButton::LoadScene() {
  // Raised before the stamp, so the stamp carries the new run's number: after 7 plays it is 8.
  numberOfPlays += 1;
  checkpoint::StampRunStart(numberOfPlays);
  if (SoundManager* s = popups::Sound()) s->Play_DoorClosing();
  SetUpFirstStageRun(MainRun());
  if (SoundManager* s = popups::Sound()) s->Stop_MenuMusic();
  // Gives the doors two seconds before the scene is replaced.
  co_await kp::Seconds(2.0f);
  kp::Engine::Current().LoadScene(1);
}

void PlayButton::ContinueFromStage(int startingStage) {
  if (starting_) return;
  checkpoint::Purchase p;
  p.stage = startingStage;
  p.pricePerStage = checkpointStartPrice;
  p.numberOfPlays = numberOfPlays;
  p.bosses = checkpoint::BossLevelsOfStage(startingStage);
  p.minimalLevel = &Menus().playButton.minimalLevel;
  // A refused purchase leaves the count and starting_ untouched, so another tile can still be
  // chosen.
  if (!checkpoint::BuyStart(*this, moneyText, p)) return;
  // The purchase above was given the count before this step: with 7 plays it holds 7 and the field
  // becomes 8.
  numberOfPlays += 1;
  starting_ = true;
}
