/*
 * Picks the hero's answer once, in `Start`, and later types it into his bubble in
 * `TypeTextKobbin`. `LineFor` turns the stage and the version drawn by the commander's bubble into
 * the text, which waits in `message` until typing starts. The typing itself and the closing clip
 * come from the helpers shared with the other bubble.
 */
#include "bosses/DialogKobbin.h"

#include "bosses/DialogLines.h"
#include "bosses/DialogTyping.h"

namespace {

constexpr float kStayAfterLine = 0.5f;  // seconds the typed answer stays before the bubble goes

}  // namespace

KP_REGISTER(DialogKobbin) {
  t.NeedsObject("KobbinMessageText");
  t.NeedsClip("KobbinDialogHolder/AnimationHolder", "DialogDepartingKobbin");
  t.Field("kobbinDialogStage1", &DialogKobbin::kobbinDialogStage1);
  t.Field("kobbinDialogStage2", &DialogKobbin::kobbinDialogStage2);
  t.Field("kobbinDialogStage3", &DialogKobbin::kobbinDialogStage3);
  t.Field("kobbinDialogStage4", &DialogKobbin::kobbinDialogStage4);
  t.Field("kobbinDialogStage5", &DialogKobbin::kobbinDialogStage5);
  t.Field("kobbinDialogStage6", &DialogKobbin::kobbinDialogStage6);
  t.Field("kobbinDialogStage7", &DialogKobbin::kobbinDialogStage7);
  t.Field("kobbinDialogStage8", &DialogKobbin::kobbinDialogStage8);
  t.Field("kobbinDialogStage9", &DialogKobbin::kobbinDialogStage9);
  // 0 is allowed: the letters are then due at once and the whole line appears in one go, unless
  // the held screen brings in its own pause.
  t.CheckedField("letterPause", &DialogKobbin::letterPause, [](float p) -> std::string {
    return p >= 0 ? "" : "must be a number of seconds, 0 or more";
  });
  t.View("message", [](const DialogKobbin& d) { return d.message; });
  t.View("dialogPressed", [](const DialogKobbin& d) { return d.Run().dialogKobbin.dialogPressed; });
  t.View("kobbinCanSpeak",
         [](const DialogKobbin& d) { return d.Run().dialogKobbin.kobbinCanSpeak; });
  t.View("noTutorial", [](const DialogKobbin& d) { return d.Run().dialogKobbin.noTutorial; });
  t.Op("TypeTextKobbin", &DialogKobbin::TypeTextKobbin);
}

// The tables are indexed without a check, so they must keep at least five versioned rows and four
// single lines.
DialogKobbin::DialogKobbin() {
  std::vector<std::vector<std::string>> lines = dialog::HeroVersionedLines();
  kobbinDialogStage1 = lines[0];
  kobbinDialogStage2 = lines[1];
  kobbinDialogStage3 = lines[2];
  kobbinDialogStage4 = lines[3];
  kobbinDialogStage5 = lines[4];
  std::vector<std::string> single = dialog::HeroSingleLines();
  kobbinDialogStage6 = single[0];
  kobbinDialogStage7 = single[1];
  kobbinDialogStage8 = single[2];
  kobbinDialogStage9 = single[3];
}

// Stage 3 with version 1 gives "Juvo: Holy macaroni, a talking goblin!". Stages 6 to 9 ignore
// `version`, and a stage outside 1 to 9 gets the late line.
std::string DialogKobbin::LineFor(int stage, int version) const {
  const std::vector<std::string>* lines = nullptr;
  switch (stage) {
    case 1:
      lines = &kobbinDialogStage1;
      break;
    case 2:
      lines = &kobbinDialogStage2;
      break;
    case 3:
      lines = &kobbinDialogStage3;
      break;
    case 4:
      lines = &kobbinDialogStage4;
      break;
    case 5:
      lines = &kobbinDialogStage5;
      break;
    case 6:
      return kobbinDialogStage6;
    case 7:
      return kobbinDialogStage7;
    case 8:
      return kobbinDialogStage8;
    case 9:
      return kobbinDialogStage9;
    default:
      return dialog::HeroLateLine();
  }
  // A version outside the list gives an empty line instead of reading past the end.
  return version >= 0 && static_cast<size_t>(version) < lines->size()
             ? (*lines)[static_cast<size_t>(version)]
             : std::string();
}

void DialogKobbin::Start() {
  message = LineFor(Run().levelGenerator.currentStage, Run().dialogBoss.versionDialog);
  KobbinMessageText = dialog::TextNamed("KobbinMessageText");
  // Typing appends to the label, so text left in it would stand before the answer.
  if (KobbinMessageText) KobbinMessageText->text.clear();
}

kp::Routine DialogKobbin::TypeTextKobbin() {
  co_await dialog::TypeLetters(Run(), KobbinMessageText, message, letterPause);
  co_await kp::Seconds(kStayAfterLine);
  dialog::PlayBubble("KobbinDialogHolder", "DialogDepartingKobbin");
}
