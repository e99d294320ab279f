/*
 * Picks a commander's name, face and line for the current stage and types the line into a speech
 * bubble. Awake makes every choice and stores the result in message; TypeTextBoss later types that
 * text, lets it stay and sends the bubble away, so Awake has to come first. Stages 1 to 5 have
 * several versions of a line, 6 to 9 have one each, and later stages build theirs from a randomly
 * drawn commander's name. The draws are kept in the run's shared state.
 */
#include "bosses/DialogBoss.h"

#include "bosses/DialogLines.h"
#include "bosses/DialogTyping.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Random.h"

namespace {

constexpr float kStayAfterLine = 1.0f;  // seconds the typed line stays before the bubble goes
constexpr int kLateStage = 10;          // from here on a commander is drawn at random

// Gives an empty string for an index outside the list. The sign is tested before the cast, since
// -1 as size_t would become a huge number.
std::string Entry(const std::vector<std::string>& list, int index) {
  return index >= 0 && static_cast<size_t>(index) < list.size() ? list[static_cast<size_t>(index)]
                                                                : std::string();
}

}  // namespace

KP_REGISTER(DialogBoss) {
  t.NeedsObject("BossNameText");
  t.NeedsObject("BossFace");
  t.NeedsObject("BossReference{1..9}");
  t.NeedsObject("BossMessageText");
  t.NeedsClip("BossDialogHolder/AnimationHolder", "DialogDepartingBoss");
  t.Field("bossName", &DialogBoss::bossName);
  t.Field("bossDialogStage1", &DialogBoss::bossDialogStage1);
  t.Field("bossDialogStage2", &DialogBoss::bossDialogStage2);
  t.Field("bossDialogStage3", &DialogBoss::bossDialogStage3);
  t.Field("bossDialogStage4", &DialogBoss::bossDialogStage4);
  t.Field("bossDialogStage5", &DialogBoss::bossDialogStage5);
  t.Field("bossDialogStage6", &DialogBoss::bossDialogStage6);
  t.Field("bossDialogStage7", &DialogBoss::bossDialogStage7);
  t.Field("bossDialogStage8", &DialogBoss::bossDialogStage8);
  t.Field("bossDialogStage9", &DialogBoss::bossDialogStage9);
  t.CheckedField("letterPause", &DialogBoss::letterPause, [](float p) -> std::string {
    return p >= 0 ? "" : "must be a number of seconds, 0 or more";
  });
  t.View("message", [](const DialogBoss& d) { return d.message; });
  t.View("versionDialog", [](const DialogBoss& d) { return d.Run().dialogBoss.versionDialog; });
  t.View("randomNumber", [](const DialogBoss& d) { return d.Run().dialogBoss.randomNumber; });
  t.Op("TypeTextBoss", &DialogBoss::TypeTextBoss);
}

// Fills in the default texts, where position 0 belongs to stage 1, or to stage 6 among the single
// lines. The indexing is unchecked: the sources must supply at least five lists and four lines.
DialogBoss::DialogBoss() : bossName(dialog::CommanderNames()) {
  std::vector<std::vector<std::string>> lines = dialog::CommanderVersionedLines();
  bossDialogStage1 = lines[0];
  bossDialogStage2 = lines[1];
  bossDialogStage3 = lines[2];
  bossDialogStage4 = lines[3];
  bossDialogStage5 = lines[4];
  std::vector<std::string> single = dialog::CommanderSingleLines();
  bossDialogStage6 = single[0];
  bossDialogStage7 = single[1];
  bossDialogStage8 = single[2];
  bossDialogStage9 = single[3];
}

// Null means the stage has no versions, which sends LineFor on to the single and late lines.
const std::vector<std::string>* DialogBoss::VersionedLines(int stage) const {
  switch (stage) {
    case 1:
      return &bossDialogStage1;
    case 2:
      return &bossDialogStage2;
    case 3:
      return &bossDialogStage3;
    case 4:
      return &bossDialogStage4;
    case 5:
      return &bossDialogStage5;
    default:
      return nullptr;
  }
}

std::string DialogBoss::NameFor(int stage, int randomNumber) const {
  // The stage is itself the index: stage 4 reads entry 4, while stage 12 with a draw of 7 reads
  // entry 7.
  return Entry(bossName, stage >= kLateStage ? randomNumber : stage);
}

std::string DialogBoss::LineFor(int stage, int version, const std::string& name) const {
  if (const std::vector<std::string>* lines = VersionedLines(stage)) return Entry(*lines, version);
  switch (stage) {
    case 6:
      return bossDialogStage6;
    case 7:
      return bossDialogStage7;
    case 8:
      return bossDialogStage8;
    case 9:
      return bossDialogStage9;
    default:
      return dialog::CommanderLateLine(name);
  }
}

void DialogBoss::Awake() {
  DialogBossState& state = Run().dialogBoss;
  const int stage = Run().levelGenerator.currentStage;
  // Its own numbers, seeded by the run's seed and the stage, so that the dialog changes no
  // other draw of the stage.
  kp::RandomSource random(kp::Engine::Current().Config().seed * 7919u +
                          static_cast<uint64_t>(stage));
  // Drawn first at every stage, so the same seed and stage give the same version.
  state.versionDialog = random.Range(0, dialog::kVersions);
  // The upper bound is exclusive, hence the + 1: numbers run from 1 to kCommanders. Before stage
  // 10 the stored number is left untouched.
  if (stage >= kLateStage) state.randomNumber = random.Range(1, dialog::kCommanders + 1);
  const std::string name = NameFor(stage, state.randomNumber);
  if (kp::Text* label = dialog::TextNamed("BossNameText")) label->text = name;

  message = LineFor(stage, state.versionDialog, name);
  // Follows the name's choice for stages 1 and up; a stage below 1 takes the stored number
  // instead.
  const int face = stage >= 1 && stage < kLateStage ? stage : state.randomNumber;
  dialog::ShowFace("BossReference" + std::to_string(face));

  BossMessageText = dialog::TextNamed("BossMessageText");
  // Empties the label so that no earlier text shows before typing begins.
  if (BossMessageText) BossMessageText->text.clear();
}

kp::Routine DialogBoss::TypeTextBoss() {
  co_await dialog::TypeLetters(Run(), BossMessageText, message, letterPause);
  // The wait starts once the last letter is typed, so a long line stays readable as long as a
  // short one.
  co_await kp::Seconds(kStayAfterLine);
  dialog::PlayBubble("BossDialogHolder", "DialogDepartingBoss");
}
