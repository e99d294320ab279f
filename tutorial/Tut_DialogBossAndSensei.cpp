/*
 * Runs the tutorial's speech bubbles, typing lines letter by letter and then sending the bubble
 * away. DetermineDialogProperties picks the line and speaker and must run before TypeTextBoss,
 * which types the stored message. When the lesson is in its forced step, TypeTextBoss uses a
 * separate bubble and picks its own line. TypeTextSenseiShop says the hangar line and clears the
 * boss panel as well.
 */
#include "tutorial/Tut_DialogBossAndSensei.h"

#include "bosses/DialogLines.h"
#include "bosses/DialogTyping.h"
#include "menus/PopUpParts.h"

namespace {

constexpr float kStayAfterLine = 1.0f;    // seconds the typed line stays before the bubble goes
constexpr float kStayAfterForced = 2.0f;  // real seconds, in the forced step
constexpr float kPanelAfterBubble = 0.5f;
constexpr float kPanelGoes = 1.0f;

void Play(const char* path, const char* clip) {
  // Either lookup may fail, in which case popups::Play is handed null and has to cope with it.
  kp::Object* holder = dialog::ObjectNamed(path);
  popups::Play(holder ? holder->Find("AnimationHolder") : nullptr, clip);
}

}  // namespace

KP_REGISTER(Tut_DialogBossAndSensei) {
  t.NeedsObject("BossNameText");
  t.NeedsObject("BossFace");
  t.NeedsObject("BossReference1");
  t.NeedsObject("BossMessageText");
  t.NeedsClip("BossDialogHolder/AnimationHolder", "DialogDepartingBoss");
  t.Field("senseiName", &Tut_DialogBossAndSensei::senseiName);
  t.Field("bossName", &Tut_DialogBossAndSensei::bossName);
  t.Field("messages", &Tut_DialogBossAndSensei::messages);
  t.CheckedField("letterPause", &Tut_DialogBossAndSensei::letterPause, [](float p) -> std::string {
    return p >= 0 ? "" : "must be a number of seconds, 0 or more";
  });
  t.View("currentName", [](const Tut_DialogBossAndSensei& d) { return d.currentName; });
  t.View("message", [](const Tut_DialogBossAndSensei& d) { return d.message; });
  t.Op("DetermineDialogProperties", &Tut_DialogBossAndSensei::DetermineDialogProperties);
  t.Op("TypeTextBoss", &Tut_DialogBossAndSensei::TypeTextBoss);
  t.Op("TypeTextSenseiShop", &Tut_DialogBossAndSensei::TypeTextSenseiShop);
}

Tut_DialogBossAndSensei::Tut_DialogBossAndSensei()
    : senseiName(dialog::kSenseiName),
      bossName(dialog::kTutorialBossName),
      currentName(senseiName),
      messages(dialog::TutorialLines()) {
  JoinFamily(Family::Tutorial);
}

// Numbers outside the list give an empty line. The negative test must come before the cast, which
// would turn -1 into a huge index.
std::string Tut_DialogBossAndSensei::Line(int number) const {
  return number >= 0 && static_cast<size_t>(number) < messages.size()
             ? messages[static_cast<size_t>(number)]
             : std::string();
}

void Tut_DialogBossAndSensei::Awake() {
  // Taken again here, so a senseiName set after construction is the one shown.
  currentName = senseiName;
  if (kp::Text* label = dialog::TextNamed("BossNameText")) label->text = currentName;
  BossMessageText = dialog::TextNamed("BossMessageText");
  if (BossMessageText) BossMessageText->text.clear();
}

void Tut_DialogBossAndSensei::DetermineDialogProperties(int number) {
  if (BossMessageText) BossMessageText->text.clear();
  // Lower numbers leave name and face alone, so once the boss has spoken this method does not
  // switch back to the sensei.
  if (number >= kFirstBossLine) {
    currentName = bossName;
    dialog::ShowFace("BossReference1");
    if (kp::Text* label = dialog::TextNamed("BossNameText")) label->text = currentName;
  }
  message = Line(number);
}

kp::Routine Tut_DialogBossAndSensei::TypeTextBoss() {
  const TutorialEventsState& lesson = Run().tutorialEvents;
  if (lesson.expectingRelease != 2) {
    co_await dialog::TypeLetters(Run(), BossMessageText, message, letterPause);
    co_await kp::Seconds(kStayAfterLine);
    // The bubble stays up while the lesson waits for the finger or a weapon.
    const int stage = Run().tutorialEvents.expectingRelease;
    if (stage == 0 || stage == 3) Play("BossDialogHolder", "DialogDepartingBoss");
    co_return;
  }
  kp::Ptr<kp::Text> forced = dialog::TextNamed("BossMessageTextForce");
  if (forced) forced->text.clear();
  // Chosen once, before typing starts: lifting or lowering the finger midway does not change the
  // line.
  const std::string line = Line(lesson.releasedFinger ? kReleasedLine : kHeldLine);
  co_await dialog::TypeLetters(Run(), forced, line, letterPause, true);
  // Real seconds do not depend on the time scale, so the bubble still leaves while the game is
  // slowed or stopped.
  co_await kp::RealSeconds(kStayAfterForced);
  Play("BossDialogHolderForce", "DialogDepartingBoss");
}

kp::Routine Tut_DialogBossAndSensei::TypeTextSenseiShop() {
  // Ignores the stored message, so no call to DetermineDialogProperties is needed first.
  co_await dialog::TypeLetters(Run(), BossMessageText, dialog::SenseiHangarLine(), letterPause);
  co_await kp::Seconds(kStayAfterLine);
  Play("BossDialogHolder", "DialogDepartingSenseiShop");
  co_await kp::Seconds(kPanelAfterBubble);
  Play("BossHealthArmorScoreHolder", "BossInterfaceDeparting");
  // Counted from the last letter, the bubble leaves at 1 s, the panel at 1.5 s, and the panel is
  // hidden at 2.5 s. Hiding it sooner would cut its departing clip short.
  co_await kp::Seconds(kPanelGoes);
  if (kp::Object* panel = dialog::ObjectNamed("BossHealthArmorScoreHolder"))
    if (kp::Object* animated = panel->Find("AnimationHolder")) animated->SetActive(false);
}
