// The state player: exit times, bools, triggers, Play(state), deactivation, bad controllers.
#include "tests/anim/AnimFixture.h"

namespace kp::animtest {
namespace {

using Strings = std::vector<std::string>;

// The panel controller (tests/data/anim/animators/Test/Panel.json): "Intro" (the opening clip at
// double speed) leads to "Closed" at its end; IsOpen moves between "Closed" and "Open";
// Level > 2 makes "Closed" blink; the trigger Reset leads from anywhere to "Default".
class PanelStates : public AnimTest {
 protected:
  PanelStates() {
    panel = Make("Panel");
    events = Receiver(panel);
    animator = AnimTest::StatePlayer(panel, "Test/Panel");
  }
  float ScaleX() const { return panel->transform.localScale.x; }
  Object* panel;
  AnimTestReceiver* events;
  Animator* animator;
};

TEST_F(PanelStates, ExitTimeThenBoolsMoveBetweenStates) {
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  EXPECT_NEAR(animator->NormalizedTime(), 0.75f, 1e-6);
  Frames(1);  // the intro's end: its event, then the exit
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  EXPECT_EQ(events->log, Strings{"opened"});
  EXPECT_FLOAT_EQ(ScaleX(), 0);

  animator->SetBool("IsOpen", true);
  EXPECT_TRUE(animator->GetBool("IsOpen"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  Frames(4);
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-5);
  Frames(20);  // a state that does not loop holds its last pose; its end event fires once
  EXPECT_FLOAT_EQ(ScaleX(), 1);
  EXPECT_EQ(events->log, (Strings{"opened", "opened"}));
  EXPECT_EQ(animator->CurrentStateName(), "Open");

  animator->SetBool("IsOpen", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  animator->SetInteger("Level", 3);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Blink");
}

TEST_F(PanelStates, TriggerIsConsumedByTheTransitionItFires) {
  Frames(4);
  animator->SetTrigger("Reset");
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Default");
  // Consumed: playing another state does not bounce back to "Default".
  animator->Play("Closed");
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  // A trigger reset before the frame fires nothing.
  animator->SetTrigger("Reset");
  animator->ResetTrigger("Reset");
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
  // Triggers also arrive as named operations (events, buttons).
  panel->SendMessage("SetTrigger", std::string("Reset"));
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Default");
}

TEST_F(PanelStates, PlayRestartsAStateFromItsStart) {
  animator->SetBool("IsOpen", true);
  Frames(5);
  Frames(4);
  ASSERT_EQ(animator->CurrentStateName(), "Open");
  EXPECT_NEAR(ScaleX(), 0.5f, 1e-5);
  animator->Play("Open");
  EXPECT_EQ(animator->NormalizedTime(), 0);
  Frames(1);
  EXPECT_NEAR(ScaleX(), 0.125f, 1e-5);
  // From a chosen point, and by name from data.
  animator->Play("Open", 0.5f);
  Frames(1);
  EXPECT_NEAR(ScaleX(), 0.625f, 1e-5);
  panel->SendMessage("Play", std::string("Intro"));
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
}

TEST_F(PanelStates, SpeedAndUnscaledTime) {
  animator->speed = 0;
  Frames(10);
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  EXPECT_EQ(animator->NormalizedTime(), 0);
  animator->speed = 1;
  engine->GetClock().timeScale = 0;
  Frames(4);
  EXPECT_EQ(animator->NormalizedTime(), 0);
  // The pause menu animates while the game stands still.
  animator->unscaledTime = true;
  Frames(4);
  EXPECT_EQ(animator->CurrentStateName(), "Closed");
}

TEST_F(PanelStates, DeactivationFallsBackToDefaultsButKeepsValuesSetWhileInactive) {
  animator->SetBool("IsOpen", true);
  Frames(6);
  ASSERT_EQ(animator->CurrentStateName(), "Open");
  panel->SetActive(false);
  EXPECT_FALSE(animator->GetBool("IsOpen"));
  animator->SetBool("IsOpen", true);
  panel->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  Frames(5);
  EXPECT_EQ(animator->CurrentStateName(), "Open");

  animator->keepStateOnDisable = true;
  panel->SetActive(false);
  panel->SetActive(true);
  EXPECT_EQ(animator->CurrentStateName(), "Open");
  EXPECT_TRUE(animator->GetBool("IsOpen"));
}

TEST_F(PanelStates, UnknownNamesAreReportedOnceAndChangeNothing) {
  animator->Play("Nowhere");
  animator->Play("Nowhere");
  animator->SetBool("Missing", true);
  animator->SetBool("Missing", true);
  animator->SetBool("Reset", true);  // a trigger, not a bool
  EXPECT_FALSE(animator->GetBool("Missing"));
  EXPECT_EQ(animator->CurrentStateName(), "Intro");
  EXPECT_EQ(
      LogsWith("Animator on \"Panel\" (anim/animators/Test/Panel.json): no state \"Nowhere\""), 1);
  EXPECT_EQ(LogsWith("no parameter \"Missing\""), 1);
  EXPECT_EQ(LogsWith("parameter \"Reset\" is a trigger, not a bool"), 1);
  EXPECT_TRUE(animator->HasState("Blink"));
  EXPECT_FALSE(animator->HasState("Nowhere"));
}

TEST_F(PanelStates, TemplateCopyRunsItsController) {
  Object* flyer = engine->Instantiate("Test/Flyer");
  ASSERT_NE(flyer, nullptr);
  auto* a = flyer->Find("Panel")->Get<Animator>();
  ASSERT_NE(a, nullptr);
  engine->GetClock().timeScale = 0;  // its unscaledTime is set in the template
  Frames(4);
  EXPECT_EQ(a->CurrentStateName(), "Closed");
}

TEST_F(AnimTest, BrokenControllerFilesGiveOneLineNamingFileEntryAndField) {
  struct Case {
    const char* controller;
    const char* message;
  };
  const Case cases[] = {
      {"Bad/NoState",
       "anim/animators/Bad/NoState.json: transition 0 \"A\" -> \"B\": field \"to\": "
       "no state \"B\""},
      {"Bad/NoClip",
       "anim/animators/Bad/NoClip.json: state \"A\": field \"clip\": "
       "anim/clips/Test/DoesNotExist.json: "},
      {"Bad/TriggerCompare",
       "anim/animators/Bad/TriggerCompare.json: transition 0 \"A\" -> \"B\": "
       "field \"conditions\": item 0: trigger \"Go\" takes no comparison"},
      {"Bad/NeverFires",
       "anim/animators/Bad/NeverFires.json: transition 0 \"A\" -> \"B\": a "
       "transition needs conditions or an exit time"},
      {"Bad/IntDefault",
       "anim/animators/Bad/IntDefault.json: parameter 0 \"Level\": field \"default\": "
       "expected a whole number from -2000000000 to 2000000000, got 1e+30"},
      {"Bad/NumberRange",
       "anim/animators/Bad/NumberRange.json: line 1, column 36: the number 1e400 is beyond the "
       "range"},
      {"Bad/Absent", "anim/animators/Bad/Absent.json: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.controller);
    logs.clear();
    Animator* a = StatePlayer(Make("A"), c.controller);
    Animator* b = StatePlayer(Make("B"), c.controller);
    a->Play("A");
    b->SetBool("X", true);
    Frames(1);
    EXPECT_EQ(a->CurrentStateName(), "");
    ASSERT_EQ(logs.size(), 1u);
    EXPECT_NE(logs[0].find(c.message), std::string::npos) << logs[0];
  }
}

}  // namespace
}  // namespace kp::animtest
