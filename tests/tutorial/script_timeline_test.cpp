// The tutorial's timeline: the line each mark picks and types, the lesson's stage, the hero's
// dialog switches and the boss, mark by mark; the lesson's two paths and the forced step that
// holds the timeline until a weapon is used; the boss's name and face from line 7; the last
// line and the secret weapon only for a plane that still flies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bosses/DialogLines.h"
#include "platform/engine/Time.h"
#include "tests/tutorial/ScriptLevel.h"
#include "tutorial/Tut_DialogBossAndSensei.h"

namespace {

using kptest::ScriptLevel;

const std::vector<std::string> kLines = dialog::TutorialLines();

// Seconds of typing a line at the mentor's pace, with a margin for the bubble's arrival.
float TypingOf(const std::string& line) { return static_cast<float>(line.size()) * 0.035f + 0.5f; }

TEST_F(ScriptLevel, EachMarkPicksItsLineAndSetsItsFlagsOnce) {
  struct Row {
    int mark;
    int line;        // the line picked at the mark (-1: none)
    bool typed;      // the bubble comes in and types it into "BossMessageText"
    int tutorialNo;  // after the mark
    int expectingRelease;
    bool kobbinCanSpeak;
    bool noTutorial;
    bool bossActive;
    const char* name;  // "BossNameText"
  };
  // The player lifts the finger at 25 and uses a weapon at once.
  const std::vector<Row> rows = {
      {2, 0, false, 1, 0, false, true, false, "Rikuto-Sensei"},
      {16, 1, true, 2, 0, false, true, false, "Rikuto-Sensei"},
      {23, 2, true, 3, 1, false, true, false, "Rikuto-Sensei"},
      {37, 5, true, 6, 3, false, true, false, "Rikuto-Sensei"},
      {43, -1, false, 6, 3, false, true, true, "Rikuto-Sensei"},
      {47, 6, true, 7, 3, false, true, true, "Rikuto-Sensei"},
      {55, 7, false, 8, 3, true, false, true, "Wizmaz"},
      {68, -1, false, 8, 3, true, true, true, "Wizmaz"},
      {95, 8, true, 9, 3, false, true, true, "Wizmaz"},
  };
  auto* dialog = Named("BossDialogHolder")->Find("AnimationHolder")->Get<Tut_DialogBossAndSensei>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(Active("BossPlaneHOLDER_Ultimate"));
  EXPECT_FALSE(TutorialRun().dialogKobbin.kobbinCanSpeak);
  EXPECT_TRUE(MainRun().dialogKobbin.kobbinCanSpeak) << "the game's hero was silenced";

  // Nothing runs before the start circle is tapped.
  Frames(300);
  EXPECT_EQ(events_->timeElapsed, 0);
  EXPECT_EQ(Lesson().tutorialNo, 0);
  Lesson().timeCountStarted = true;

  for (const Row& r : rows) {
    SCOPED_TRACE("mark " + std::to_string(r.mark));
    if (r.mark == 37) {
      RunTo(25);
      LiftFinger();
      EXPECT_EQ(Lesson().expectingRelease, 2);
      Frames(10);
      UseWeapon();
    }
    const std::string before = dialog->message;
    RunTo(static_cast<float>(r.mark) - 0.05f);
    EXPECT_EQ(dialog->message, before) << "the line changed before its mark";
    RunTo(static_cast<float>(r.mark) + 0.5f);
    EXPECT_EQ(dialog->message, r.line >= 0 ? kLines[static_cast<size_t>(r.line)] : before);
    EXPECT_EQ(Lesson().tutorialNo, r.tutorialNo);
    EXPECT_EQ(Lesson().expectingRelease, r.expectingRelease);
    EXPECT_EQ(TutorialRun().dialogKobbin.kobbinCanSpeak, r.kobbinCanSpeak);
    EXPECT_EQ(TutorialRun().dialogKobbin.noTutorial, r.noTutorial);
    EXPECT_EQ(Active("BossPlaneHOLDER_Ultimate"), r.bossActive);
    EXPECT_EQ(TextOf("BossNameText"), r.name);
    if (r.typed) {
      const std::string& line = kLines[static_cast<size_t>(r.line)];
      RunTo(static_cast<float>(r.mark) + TypingOf(line));
      EXPECT_EQ(TextOf("BossMessageText"), line);
    }
    // Within the same second, and after it, the event does not come again.
    RunTo(static_cast<float>(r.mark) + 1.9f);
    EXPECT_EQ(Lesson().tutorialNo, r.tutorialNo);
  }
  // The main family's switches and lesson are untouched by the tutorial.
  EXPECT_EQ(MainRun().tutorialEvents.tutorialNo, 0);
  EXPECT_TRUE(MainRun().dialogKobbin.kobbinCanSpeak);
  EXPECT_TRUE(MainRun().dialogKobbin.noTutorial);
}

// A player who lifts the finger between 23 and 30 reads line 4 in the forced bubble; one who
// holds on reads line 3 from mark 30. Either way the game is slowed, one charge of each weapon
// is given and shown ready, and the timeline stands still until a weapon is used; then line 5
// comes at 37.
TEST_F(ScriptLevel, TheLessonForcesTheReleaseAndHoldsTheTimelineUntilAWeaponIsUsed) {
  for (bool lifts : {true, false}) {
    SCOPED_TRACE(lifts ? "lifts the finger at 26" : "holds on past 30");
    if (!lifts) {
      TearDown();
      SetUp();
    }
    Lesson().timeCountStarted = true;
    RunTo(20);
    EXPECT_EQ(Lesson().expectingRelease, 0);
    // Lifting before 23 is no lesson: the flight controller sends nothing, and a stray
    // message is refused.
    Named("Tutorial")->SendMessage("ForceClickedYES");
    EXPECT_EQ(Lesson().expectingRelease, 0);
    RunTo(lifts ? 26 : 30.5f);
    if (lifts) LiftFinger();
    EXPECT_EQ(Lesson().expectingRelease, 2);
    EXPECT_EQ(Lesson().tutorialNo, 5);
    EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0.01f);
    EXPECT_FALSE(Named("BossDialogHolder")->Find("AnimationHolder")->ActiveSelf());
    EXPECT_FLOAT_EQ(Named("BossDialogHolder")->Find("AnimationHolder")->transform.localScale.x,
                    0.001f);
    EXPECT_TRUE(Active("BossHealthArmorScoreHolderForce"));
    EXPECT_EQ(TutorialRun().kobbinPlane.bladesWeaponNumber, 1);
    EXPECT_EQ(TutorialRun().kobbinPlane.bombWeaponNumber, 1);
    EXPECT_EQ(TutorialRun().kobbinPlane.laserWeaponNumber, 1);
    EXPECT_EQ(TutorialRun().kobbinPlane.teslaWeaponNumber, 1);
    EXPECT_EQ(MainRun().kobbinPlane.bladesWeaponNumber, 0);
    for (const char* h :
         {"PowerUpTeslaHolder", "PowerUpLaserHolder", "PowerUpBladesHolder", "PowerUpBombHolder"}) {
      SCOPED_TRACE(h);
      kp::Object* holder = Named(h);
      EXPECT_TRUE(holder->ActiveSelf());
      auto* use = holder->Find("AnimationHolder/ButtonUse")->Get<kp::Image>();
      EXPECT_NEAR(use->color.r, 237.0f / 255, 1e-4);
      EXPECT_NEAR(use->color.g, 238.0f / 255, 1e-4);
      EXPECT_EQ(use->color.b, 0);
      EXPECT_EQ(use->color.a, 1);
      EXPECT_FALSE(holder->Find("AnimationHolder/ButtonBuy")->ActiveSelf());
      EXPECT_FALSE(holder->Find("AnimationHolder/PriceHolder")->ActiveSelf());
    }
    EXPECT_EQ(TextOf("BladesNumberText"), "1");
    EXPECT_EQ(TextOf("BombNumberText"), "1");

    // The forced line is typed by the real clock although the game is slowed to 0.01.
    const std::string& line = kLines[lifts ? 4 : 3];
    Frames(static_cast<int>(TypingOf(line) * 60) + 30);
    EXPECT_EQ(TextOf("BossMessageTextForce"), line);

    // Ten real seconds on, the timeline has counted a tenth of one and nothing came.
    const float before = events_->timeElapsed;
    Frames(600);
    EXPECT_LT(events_->timeElapsed - before, 0.2f);
    EXPECT_EQ(Lesson().tutorialNo, 5);
    EXPECT_EQ(Lesson().expectingRelease, 2);

    UseWeapon();
    RunTo(37.5f + TypingOf(kLines[5]));
    EXPECT_EQ(Lesson().tutorialNo, 6);
    EXPECT_EQ(TextOf("BossMessageText"), kLines[5]);
    kp::Object* bubble = Named("BossDialogHolder")->Find("AnimationHolder");
    EXPECT_TRUE(bubble->ActiveSelf());
    EXPECT_EQ(bubble->transform.localScale.x, 1) << "the bubble stayed shrunk";
  }
}

// A scene's button may force the step at any stage of the lesson: it shows the weapons and
// slows the game, skipping no line.
TEST_F(ScriptLevel, ForceClickedNoForcesTheStepWithoutSkippingLines) {
  Named("Tutorial")->SendMessage("ForceClickedNO");
  EXPECT_EQ(Lesson().expectingRelease, 2);
  EXPECT_EQ(Lesson().tutorialNo, 0);
  EXPECT_FLOAT_EQ(kp::Time::timeScale(), 0.01f);
  EXPECT_TRUE(Active("PowerUpBombHolder"));
  EXPECT_EQ(TutorialRun().kobbinPlane.teslaWeaponNumber, 1);
}

// From line 7 the boss speaks: his name and the face of "BossReference1".
TEST_F(ScriptLevel, FromLineSevenTheBossSpeaksWithHisNameAndFace) {
  auto* dialog = Named("BossDialogHolder")->Find("AnimationHolder")->Get<Tut_DialogBossAndSensei>();
  EXPECT_EQ(TextOf("BossNameText"), "Rikuto-Sensei");
  EXPECT_EQ(TextOf("BossMessageText"), "");
  for (int n : {0, 5, 6}) {
    dialog->DetermineDialogProperties(n);
    EXPECT_EQ(TextOf("BossNameText"), "Rikuto-Sensei") << n;
    EXPECT_EQ(SpriteOf("BossFace"), "faces/sensei") << n;
  }
  dialog->DetermineDialogProperties(7);
  EXPECT_EQ(dialog->currentName, "Wizmaz");
  EXPECT_EQ(TextOf("BossNameText"), "Wizmaz");
  EXPECT_EQ(SpriteOf("BossFace"), "faces/wizmaz");
  EXPECT_EQ(dialog->message, kLines[7]);
  // Past the last line there is nothing to type rather than a read past the list.
  dialog->DetermineDialogProperties(9);
  EXPECT_EQ(dialog->message, "");
}

// In the hangar the mentor types his line, then his bubble and his panel go.
TEST_F(ScriptLevel, TheMentorTypesTheHangarLineAndLeaves) {
  auto* dialog = Named("BossDialogHolder")->Find("AnimationHolder")->Get<Tut_DialogBossAndSensei>();
  dialog->Call("TypeTextSenseiShop");
  const std::string line = dialog::SenseiHangarLine();
  Frames(static_cast<int>(static_cast<float>(line.size()) * 0.035f * 60) + 6);
  EXPECT_EQ(TextOf("BossMessageText"), line);
  EXPECT_TRUE(Named("BossHealthArmorScoreHolder")->Find("AnimationHolder")->ActiveSelf());
  Frames(60 * 3);
  EXPECT_FALSE(Named("BossHealthArmorScoreHolder")->Find("AnimationHolder")->ActiveSelf());
}

// At 95 a plane with no health left gets neither the last line nor the secret weapon; one that
// flies gets both, the weapon 3 s after the boss is told.
TEST_F(ScriptLevel, MarkNinetyFiveNeedsAPlaneThatStillFlies) {
  for (bool flies : {true, false}) {
    SCOPED_TRACE(flies ? "the plane flies" : "no health left");
    if (!flies) {
      TearDown();
      SetUp();
    }
    Lesson().timeCountStarted = true;
    RunTo(25);
    LiftFinger();
    UseWeapon();
    RunTo(94);
    ASSERT_EQ(Lesson().tutorialNo, 8);
    TutorialRun().kobbinPlane.health = flies ? 10 : 0;
    RunTo(95.1f);
    EXPECT_EQ(Lesson().tutorialNo, flies ? 9 : 8);
    EXPECT_EQ(TutorialRun().dialogKobbin.kobbinCanSpeak, !flies);
    RunTo(97.9f);
    EXPECT_FALSE(Active("Weapon"));
    RunTo(98.2f);
    EXPECT_EQ(Active("Weapon"), flies);
    EXPECT_EQ(TextOf("BossMessageText") == kLines[8], flies);
  }
}

}  // namespace
