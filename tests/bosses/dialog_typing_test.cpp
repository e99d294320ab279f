// The bubbles at work: the boss banner brings the commander's bubble, his line is typed letter by
// letter (faster while the screen is held), the bubble leaves a second after the last letter and
// brings the hero's answer, unless the hero is kept quiet.
#include <gtest/gtest.h>

#include <string>

#include "bosses/DialogBoss.h"
#include "bosses/DialogKobbin.h"
#include "bosses/StartBossDialogAnimEvent.h"
#include "menus/PopUpHandler.h"
#include "platform/anim/Animation.h"
#include "platform/engine/Time.h"
#include "tests/bosses/DialogScene.h"

namespace {

class DialogTyping : public kptest::DialogScene {
 protected:
  kp::Animation* Bubble(const char* holder) {
    kp::Object* o = Named(holder);
    kp::Object* a = o ? o->Find("AnimationHolder") : nullptr;
    return a ? a->Get<kp::Animation>() : nullptr;
  }
  // Seconds from now until `clip` plays on the bubble `holder`, checking on every frame that the
  // text `label` only ever grows by appending and stays a beginning of `line`; -1 when it never
  // plays within `limit` seconds.
  double UntilPlays(const char* holder, const char* clip, const char* label,
                    const std::string& line, double limit) {
    const double start = kp::Time::time();
    kp::Animation* anim = Bubble(holder);
    std::string last = TextOf(label);
    while (kp::Time::time() - start < limit) {
      Frames(1);
      std::string now = TextOf(label);
      EXPECT_EQ(now.rfind(last, 0), 0u) << "\"" << now << "\" replaced \"" << last << "\"";
      EXPECT_EQ(line.rfind(now, 0), 0u) << "\"" << now << "\" is not a beginning of the line";
      EXPECT_LE(now.size(), last.size() + 2) << "letters skipped at " << kp::Time::time();
      last = now;
      if (anim && anim->IsPlaying(clip)) return kp::Time::time() - start;
    }
    return -1;
  }
};

const std::string kSixty = "Brazut: " + std::string(52, 'a');  // 60 letters

// 60 letters at 0.05 s are 3 s, then the line stays 1 s; held, 0.01 s a letter make 0.6 s. The
// hero's answer, brought by the commander's departing bubble, leaves 0.5 s after it is typed.
TEST_F(DialogTyping, ASixtyLetterLineTakesThreeSecondsOrAFifthOfThatWhileHeld) {
  struct Case {
    bool held;
    double typing;
  };
  for (Case c : {Case{false, 3.0}, Case{true, 0.6}}) {
    SCOPED_TRACE(c.held ? "held" : "not held");
    Open(1);
    ASSERT_EQ(kSixty.size(), 60u);
    PopUpHandler* popups = Find<PopUpHandler>();
    ASSERT_TRUE(popups);
    if (c.held) popups->SpeedUpDialog();
    EXPECT_EQ(MainRun().dialogKobbin.dialogPressed, c.held);

    DialogBoss* boss = Find<DialogBoss>();
    DialogKobbin* hero = Find<DialogKobbin>();
    boss->message = kSixty;
    hero->message = "Juvo: " + std::string(54, 'b');
    boss->Call("TypeTextBoss");
    double gone =
        UntilPlays("BossDialogHolder", "DialogDepartingBoss", "BossMessageText", kSixty, 8);
    EXPECT_NEAR(gone, c.typing + 1.0, 0.02);
    EXPECT_EQ(TextOf("BossMessageText"), kSixty);

    // The departing bubble brings the hero's, whose arrival (0.45 s) starts his typing.
    ASSERT_GT(UntilPlays("KobbinDialogHolder", "DialogArrivalKobbin", "KobbinMessageText",
                         hero->message, 2),
              0);
    gone = UntilPlays("KobbinDialogHolder", "DialogDepartingKobbin", "KobbinMessageText",
                      hero->message, 8);
    EXPECT_NEAR(gone, 0.45 + c.typing + 0.5, 0.04);
    EXPECT_EQ(TextOf("KobbinMessageText"), hero->message);

    popups->NormalDialog();
    EXPECT_FALSE(MainRun().dialogKobbin.dialogPressed);
  }
}

// Letting go half-way: the rest of the line comes at the normal pace and nothing typed is lost.
TEST_F(DialogTyping, ReleasingHalfWayGoesOnAtTheNormalPace) {
  Open(1);
  DialogBoss* boss = Find<DialogBoss>();
  boss->message = kSixty;
  Find<PopUpHandler>()->SpeedUpDialog();
  boss->Call("TypeTextBoss");
  Frames(18);  // 0.3 s: 30 letters held
  Find<PopUpHandler>()->NormalDialog();
  double gone = UntilPlays("BossDialogHolder", "DialogDepartingBoss", "BossMessageText", kSixty, 8);
  EXPECT_NEAR(gone, 30 * 0.05 + 1.0, 0.05);
  EXPECT_EQ(TextOf("BossMessageText"), kSixty);
}

// The whole exchange from the banner's event, with the hero allowed to answer and kept quiet.
TEST_F(DialogTyping, TheCommanderSpeaksThenTheHeroAnswersUnlessHeIsKeptQuiet) {
  for (bool canSpeak : {true, false}) {
    SCOPED_TRACE(canSpeak ? "hero may speak" : "hero kept quiet");
    Open(2);
    MainRun().dialogKobbin.kobbinCanSpeak = canSpeak;
    const std::string line = Find<DialogBoss>()->message;
    const std::string answer = Find<DialogKobbin>()->message;
    ASSERT_FALSE(line.empty());
    Named("BossTime")
        ->Find("AnimationHolder")
        ->Get<StartBossDialogAnimEvent>()
        ->StartConversationBetweenBossAndKobbin();
    EXPECT_TRUE(Bubble("BossDialogHolder")->IsPlaying("DialogArrivalBoss"));
    double gone =
        UntilPlays("BossDialogHolder", "DialogDepartingBoss", "BossMessageText", line, 10);
    ASSERT_GT(gone, 0);
    EXPECT_EQ(TextOf("BossMessageText"), line);
    // Departing, the commander's bubble brings the hero's.
    double answers =
        UntilPlays("KobbinDialogHolder", "DialogArrivalKobbin", "KobbinMessageText", answer, 2);
    if (!canSpeak) {
      EXPECT_LT(answers, 0) << "the hero's bubble came";
      Frames(600);
      EXPECT_EQ(TextOf("KobbinMessageText"), "");
      continue;
    }
    ASSERT_GT(answers, 0);
    gone =
        UntilPlays("KobbinDialogHolder", "DialogDepartingKobbin", "KobbinMessageText", answer, 10);
    ASSERT_GT(gone, 0);
    EXPECT_EQ(TextOf("KobbinMessageText"), answer);
  }
}

}  // namespace
