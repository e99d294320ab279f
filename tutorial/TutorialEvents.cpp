/*
 * Plays the tutorial level as a timeline: once the start tap sets timeCountStarted, Update adds up
 * the seconds and Fire runs the event bound to the whole second reached. The events bring up the
 * next dialog line, move the boss panel and send the boss its orders by message. Progress is kept
 * in Run().tutorialEvents, which the flight controller and the pop-ups also use: expectingRelease
 * is 1 while a lifted finger is awaited, 2 while a super weapon is forced and 3 once one is used.
 */
#include "tutorial/TutorialEvents.h"

#include <array>
#include <string>

#include "bosses/DialogTyping.h"
#include "menus/PopUpHandler.h"
#include "menus/PopUpParts.h"
#include "plane/PlaneManager.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/LookupLog.h"
#include "platform/engine/Time.h"
#include "platform/render/Image.h"
#include "shell/SoundManager.h"

namespace {

constexpr const char* kDialogPath = "BossDialogHolder/AnimationHolder";
constexpr const char* kPanelPath = "BossHealthArmorScoreHolder/AnimationHolder";
constexpr const char* kBossName = "BossPlaneHOLDER_Ultimate";
constexpr const char* kBossArrival = "Tut_BossPlaneArrival";
// ForceStep shrinks the bubble to this scale, and Mark37 gives it its full size back.
constexpr float kShrunk = 0.001f;
constexpr kp::Color kReadyButton{237.0f / 255, 238.0f / 255, 0, 1};

struct WeaponHolder {
  const char* holder;
  const char* numberText;
};
constexpr std::array<WeaponHolder, 4> kWeaponHolders{{
    {"PowerUpTeslaHolder", "TeslaNumberText"},
    {"PowerUpLaserHolder", "LaserNumberText"},
    {"PowerUpBladesHolder", "BladesNumberText"},
    {"PowerUpBombHolder", "BombNumberText"},
}};

// Gives null when the holder is not found, so callers test the result.
kp::Object* At(const char* holder, const char* path) {
  kp::Object* o = dialog::ObjectNamed(holder);
  return o ? o->Find(path) : nullptr;
}

kp::Object* Panel() { return At("BossHealthArmorScoreHolder", "AnimationHolder"); }

// Takes null, so that Panel() can be passed in unchecked.
void PlayDefault(kp::Object* o) {
  if (auto* anim = o ? o->Get<kp::Animation>() : nullptr) anim->Play();
}

void PopupSound() {
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_DialogPopupArrival();
}

}  // namespace

KP_REGISTER(TutorialEvents) {
  t.NeedsObject(kDialogPath);
  t.NeedsObject(kPanelPath);
  t.NeedsObject(kBossName);
  t.NeedsObject("BossDialogHolderForce");
  t.NeedsObject("BossHealthArmorScoreHolderForce");
  t.NeedsObject("BossMessageTextForce");
  t.NeedsObject("KobbinDialogHolder/AnimationHolder");
  for (const WeaponHolder& w : kWeaponHolders) {
    t.NeedsObject(std::string("PowerUpsHolder/") + w.holder + "/AnimationHolder/ButtonUse");
    t.NeedsObject(std::string("PowerUpsHolder/") + w.holder + "/AnimationHolder/NumberHolder/" +
                  w.numberText);
  }
  t.Field("timeElapsed", &TutorialEvents::timeElapsed);
  t.Field("eventTriggered", &TutorialEvents::eventTriggered);
  t.View("timeCountStarted",
         [](const TutorialEvents& e) { return e.Run().tutorialEvents.timeCountStarted; });
  t.View("tutorialNo", [](const TutorialEvents& e) { return e.Run().tutorialEvents.tutorialNo; });
  t.View("expectingRelease",
         [](const TutorialEvents& e) { return e.Run().tutorialEvents.expectingRelease; });
  t.View("releasedFinger",
         [](const TutorialEvents& e) { return e.Run().tutorialEvents.releasedFinger; });
  // These are reached by name: Update invokes the first, and the flight controller sends
  // "ForceClickedYES" when the finger lifts.
  t.Op("ResetEventTrigger", &TutorialEvents::ResetEventTrigger);
  t.Op("ForceClickedYES", &TutorialEvents::ForceClickedYES);
  t.Op("ForceClickedNO", &TutorialEvents::ForceClickedNO);
}

void TutorialEvents::Awake() {
  if (kp::Object* holder = At("BossDialogHolder", "AnimationHolder"))
    dialog = holder->Get<Tut_DialogBossAndSensei>();
  if (!dialog) kp::lookup::Missing(kDialogPath, GetObject());
  // The pointer is kept before the boss is hidden, so that Mark43 and the later events can reach
  // it without another search.
  boss = dialog::ObjectNamed(kBossName);
  if (boss)
    boss->SetActive(false);
  else
    kp::lookup::Missing(kBossName, GetObject());
  Run().dialogKobbin.kobbinCanSpeak = false;
}

void TutorialEvents::Update() {
  if (!Run().tutorialEvents.timeCountStarted) return;
  // The clock runs on while eventTriggered is set, so holding back events does not delay the marks
  // that follow.
  timeElapsed += kp::Time::deltaTime();
  if (eventTriggered) return;
  // The cast drops the fraction, so every frame from 2.0 up to 3.0 asks for second 2. The
  // eventTriggered flag stops Mark2 from running again in those frames; the hold must outlast the
  // rest of the second and end before the next mark, which is at least 4 seconds away.
  if (Fire(static_cast<int>(timeElapsed))) {
    eventTriggered = true;
    Invoke("ResetEventTrigger", kEventHold);
  }
}

// Returns true only when a mark was run: 23 runs Mark23, while 24 matches nothing and leaves
// Update free to ask again next frame.
bool TutorialEvents::Fire(int second) {
  using Event = void (TutorialEvents::*)();
  struct Mark {
    int second;
    Event event;
  };
  static constexpr std::array<Mark, 11> kMarks{{{2, &TutorialEvents::Mark2},
                                                {16, &TutorialEvents::Mark16},
                                                {23, &TutorialEvents::Mark23},
                                                {30, &TutorialEvents::Mark30},
                                                {37, &TutorialEvents::Mark37},
                                                {43, &TutorialEvents::Mark43},
                                                {47, &TutorialEvents::Mark47},
                                                {51, &TutorialEvents::Mark51},
                                                {55, &TutorialEvents::Mark55},
                                                {68, &TutorialEvents::Mark68},
                                                {95, &TutorialEvents::Mark95}}};
  for (const Mark& m : kMarks)
    if (m.second == second) {
      (this->*m.event)();
      return true;
    }
  return false;
}

// --- the events -------------------------------------------------------------------------------

void TutorialEvents::ShowLine() {
  int& line = Run().tutorialEvents.tutorialNo;
  if (dialog) {
    // The line is chosen before the clip plays, because the bubble's arrival clip is what starts
    // the typing.
    dialog->DetermineDialogProperties(line);
    PlayDefault(dialog->GetObject());
  }
  PopupSound();
  // Counted even without a dialog, so that the line numbers stay in step with the marks.
  ++line;
}

// Like ShowLine, but it plays the panel's clip instead of the bubble's and makes no sound; Mark55
// adds the sound itself.
void TutorialEvents::PanelArrives() {
  int& line = Run().tutorialEvents.tutorialNo;
  if (dialog) dialog->DetermineDialogProperties(line);
  PlayDefault(Panel());
  ++line;
}

void TutorialEvents::SetDontSlowTime(int value) {
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->dontSlowTime = value;
}

void TutorialEvents::Mark2() { PanelArrives(); }

void TutorialEvents::Mark23() {
  // From here a lifted finger counts as the answer to the lesson, until ForceClickedYES moves the
  // state on to 2.
  Run().tutorialEvents.expectingRelease = 1;
  ShowLine();
}

// Seven seconds after the request, a player who still holds on is taken into the forced step
// anyway. If the finger was lifted, that step has already been started and must not run twice.
void TutorialEvents::Mark30() {
  if (Run().tutorialEvents.releasedFinger) return;
  if (PopUpHandler* popups = Peer<PopUpHandler>()) popups->ShowSlowTimeScreen();
  ForceClickedYES();
}

void TutorialEvents::Mark37() {
  // The forced step shrank the bubble away; its arrival clip keys no scale, so it is given its
  // size back here, or it would stay a dot for the rest of the level.
  if (kp::Object* bubble = dialog ? dialog->GetObject() : nullptr) {
    bubble->transform.localScale = {1, 1, 1};
    bubble->SetActive(true);
  }
  ShowLine();
}

// Shows the boss hidden in Awake, then tells it to take its first position. The value 2 given to
// the plane here is put back to 0 by Mark68, when the fight opens.
void TutorialEvents::Mark43() {
  if (boss) {
    boss->SetActive(true);
    boss->SendMessage("FirstPositionBoss");
  }
  SetDontSlowTime(2);
}

// Sets the boss's arrival clip to normal speed and sends the panel away; Mark55 brings the panel
// back 4 seconds later.
void TutorialEvents::Mark51() {
  kp::Object* holder = boss ? boss->Child(0) : nullptr;
  auto* anim = holder ? holder->Get<kp::Animation>() : nullptr;
  if (kp::AnimationState* arrival = anim ? anim->State(kBossArrival) : nullptr) arrival->speed = 1;
  popups::Play(Panel(), "BossInterfaceDeparting");
}

// Opens the talk before the fight: the hero may speak from here until Mark95, and noTutorial stays
// false until Mark68. The gameplay music stops now, 13 seconds before the boss music starts.
void TutorialEvents::Mark55() {
  PanelArrives();
  PopupSound();
  if (kp::Object* hero = At("KobbinDialogHolder", "AnimationHolder"))
    hero->SendMessage("ChangeLetterPause");
  Run().dialogKobbin.kobbinCanSpeak = true;
  Run().dialogKobbin.noTutorial = false;
  if (SoundManager* sound = SoundManager::Instance()) sound->Stop_GameplayMusic();
}

// Ends the talk and opens the fight: the boss starts its movement clip and is told to fire.
void TutorialEvents::Mark68() {
  Run().dialogKobbin.noTutorial = true;
  if (kp::Object* holder = boss ? boss->Child(0) : nullptr)
    popups::Play(holder, "BossPlaneMovement1");
  if (boss) boss->SendMessage("FireAway");
  SetDontSlowTime(0);
  if (SoundManager* sound = SoundManager::Instance()) sound->Play_BossMusic();
}

// An early return still counts as a fired mark, since Fire returns true whatever the event did.
void TutorialEvents::Mark95() {
  // A plane already shot down gets no last word and no secret weapon: its own ending runs.
  if (Run().kobbinPlane.health <= 0) return;
  ShowLine();
  Run().dialogKobbin.kobbinCanSpeak = false;
  if (boss) boss->SendMessage("LaunchSecretWeapon");
  SetDontSlowTime(2);
}

// --- the forced step --------------------------------------------------------------------------

void TutorialEvents::ForceClickedYES() {
  TutorialEventsState& lesson = Run().tutorialEvents;
  // Both the lifted finger and Mark30 lead here. The first call sets the state to 2, so a second
  // one stops at this test and the weapons are not handed out twice.
  if (lesson.expectingRelease != 1) return;
  lesson.tutorialNo += 2;  // the forced step's two lines are typed apart from the others
  if (PlaneManager* plane = Peer<PlaneManager>()) plane->menuIsActive = true;
  // From 2 on, the plane cannot be steered and the flight cannot resume until a weapon is used,
  // which sets 3.
  lesson.expectingRelease = 2;
  ForceStep();
}

// Opens the slow-time screen itself, whereas the callers of ForceClickedYES open it beforehand.
void TutorialEvents::ForceClickedNO() {
  if (PopUpHandler* popups = Peer<PopUpHandler>()) popups->ShowSlowTimeScreen();
  Run().tutorialEvents.expectingRelease = 2;
  ForceStep();
}

// Hands out one of each super weapon, so the player has something to use whatever was spent
// before, then readies the buttons, slows the game and swaps the normal bubble and panel for the
// forced ones.
void TutorialEvents::ForceStep() {
  KobbinPlaneState& plane = Run().kobbinPlane;
  ++plane.bladesWeaponNumber;
  ++plane.bombWeaponNumber;
  ++plane.laserWeaponNumber;
  ++plane.teslaWeaponNumber;

  kp::Object* weapons = dialog::ObjectNamed("PowerUpsHolder");
  for (const WeaponHolder& w : kWeaponHolders) {
    kp::Object* holder = weapons ? weapons->Find(w.holder) : nullptr;
    // A missing holder is logged and skipped, so the other weapons are still made ready.
    if (!holder) {
      kp::lookup::Missing(std::string("PowerUpsHolder/") + w.holder, GetObject());
      continue;
    }
    holder->SetActive(true);
    if (kp::Object* use = holder->Find("AnimationHolder/ButtonUse"))
      if (auto* image = use->Get<kp::Image>()) image->color = kReadyButton;
    // The weapons are given here, so the buy button and the price are hidden.
    for (const char* hidden : {"AnimationHolder/ButtonBuy", "AnimationHolder/PriceHolder"})
      if (kp::Object* o = holder->Find(hidden)) o->SetActive(false);
    const std::string number = std::string("AnimationHolder/NumberHolder/") + w.numberText;
    if (kp::Object* text = holder->Find(number))
      popups::SetText(text->Get<kp::Text>(), plane.bladesWeaponNumber);
  }

  kp::Time::setTimeScale(kForcedTimeScale);

  // The normal bubble is put away so that only the forced one speaks; Mark37 must undo both the
  // scale and the hiding.
  if (kp::Object* bubble = At("BossDialogHolder", "AnimationHolder")) {
    bubble->transform.localScale = {kShrunk, kShrunk, kShrunk};
    bubble->SetActive(false);
  }
  if (kp::Object* panel = dialog::ObjectNamed("BossHealthArmorScoreHolderForce"))
    panel->SetActive(true);
  if (kp::Object* forced = dialog::ObjectNamed("BossDialogHolderForce"))
    popups::Play(forced->Child(0), "DialogArrivalBoss");
  PopupSound();
}
