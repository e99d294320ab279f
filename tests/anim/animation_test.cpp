// The clip player: playing, stopping, queueing, speeds and wrap modes, events, flag curves.
#include "platform/render/Image.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UIRect.h"
#include "tests/anim/AnimFixture.h"

namespace kp::animtest {
namespace {

using Strings = std::vector<std::string>;

// Root carries the receiver and, in most tests, the player; Beam is the child whose scale the
// laser clip drives.
class ClipPlayer : public AnimTest {
 protected:
  ClipPlayer() {
    root = Make("Root");
    beam = Make("Beam", root);
    events = Receiver(root);
  }
  // The events received since the last call.
  Strings Take() {
    // The swap leaves the receiver's log empty, so the next comparison sees only events that came
    // after this call.
    Strings out;
    out.swap(events->log);
    return out;
  }
  Object* root;
  Object* beam;
  AnimTestReceiver* events;
};

// At speed 1 a frame is 1/16 of the clip, so frame 16 lands exactly on its end. An event due at a
// step's end belongs to that step: tick3 comes in frame 16, not later.
TEST_F(ClipPlayer, OnceClipFiresEachEventOnceThenStopsRewoundKeepingItsLastPose) {
  Animation* anim = Player(root, {"Test/Ticks"});
  ASSERT_TRUE(anim->Play("Ticks"));
  EXPECT_TRUE(anim->IsPlaying());
  Strings seen;
  for (int f = 1; f <= 16; ++f) {
    Frames(1);
    for (auto& e : Take()) seen.push_back(std::to_string(f) + ":" + e);
  }
  EXPECT_EQ(seen, (Strings{"1:tick0", "4:tick1", "8:tick2", "16:tick3"}));
  EXPECT_FALSE(anim->IsPlaying());
  // Ending sets the time back to 0 without posing the object again: x keeps the end value 1
  // although the clip stands at its start.
  EXPECT_EQ(anim->State("Ticks")->Time(), 0);
  EXPECT_FLOAT_EQ(root->transform.localPosition.x, 1);
  Frames(4);
  EXPECT_TRUE(Take().empty());
  // Playing again is a new pass.
  anim->Play();
  Frames(1);
  EXPECT_EQ(Take(), Strings{"tick0"});
}

// The first step covers 0 to 0.625 and must deliver three events in clip order. The second would
// reach 1.25, so it delivers the last one and ends the clip.
TEST_F(ClipPlayer, BigStepsMeetEverySkippedEventOnce) {
  Animation* anim = Player(root, {"Test/Ticks"});
  anim->State("Ticks")->speed = 10;  // 0.625 of the clip per frame
  anim->Play("Ticks");
  Frames(1);
  EXPECT_EQ(Take(), (Strings{"tick0", "tick1", "tick2"}));
  Frames(1);
  EXPECT_EQ(Take(), Strings{"tick3"});
  EXPECT_FALSE(anim->IsPlaying());
}

// At speed 4 a frame is a quarter of the clip, so eight frames make two passes. Loop reaches the
// end in frame 4 and fires tick3 together with the next pass's tick0, which frame 5 then must not
// repeat. PingPong fires tick3 once at the turn and meets the others in reverse. ClampForever and
// Once give the same events and pose and differ only in IsPlaying.
TEST_F(ClipPlayer, WrapModesRepeatEventsOncePerPass) {
  struct Case {
    WrapMode mode;
    Strings perFrame;  // events of 8 frames of a quarter clip each
    float x;           // position.x after them
    bool playing;
  };
  const Case cases[] = {
      {WrapMode::Loop,
       {"tick0 tick1", "tick2", "", "tick3 tick0", "tick1", "tick2", "", "tick3 tick0"},
       0,
       true},
      {WrapMode::PingPong,
       {"tick0 tick1", "tick2", "", "tick3", "", "tick2", "tick1", "tick0"},
       0,
       true},
      {WrapMode::ClampForever, {"tick0 tick1", "tick2", "", "tick3", "", "", "", ""}, 1, true},
      {WrapMode::Once, {"tick0 tick1", "tick2", "", "tick3", "", "", "", ""}, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    Object* o = Make("Wrapped");
    // This object has its own receiver, as events hears only Root.
    auto* rec = Receiver(o);
    Animation* anim = Player(o, {"Test/Ticks"});
    AnimationState* s = anim->State("Ticks");
    s->wrapMode = c.mode;
    s->speed = 4;
    anim->Play("Ticks");
    Strings got;
    for (int f = 0; f < 8; ++f) {
      Frames(1);
      std::string line;
      // Events of one frame are joined by spaces, so a frame without events gives an empty string
      // and still takes its place in the list.
      for (auto& e : rec->log) line += (line.empty() ? "" : " ") + e;
      rec->log.clear();
      got.push_back(line);
    }
    EXPECT_EQ(got, c.perFrame);
    EXPECT_NEAR(o->transform.localPosition.x, c.x, 1e-5);
    EXPECT_EQ(anim->IsPlaying(), c.playing);
    // Looping players would otherwise go on running through the later cases.
    engine->Destroy(o);
  }
}

TEST_F(ClipPlayer, NegativeSpeedFromTheEndRetractsThenForwardAgain) {
  // The laser: launched, then set to its end at speed -1 and played (it retracts), then back
  // to time 0 and speed 1 for the next shot.
  Animation* anim = Player(root, {"Test/LaserLaunch"});
  anim->Play();
  Frames(16);
  EXPECT_EQ(Take(), (Strings{"start", "half", "end"}));
  EXPECT_FLOAT_EQ(beam->transform.localScale.y, 8);
  EXPECT_FALSE(anim->IsPlaying());

  AnimationState* s = anim->State("LaserLaunch");
  // Play starts from the state's present time, and the finished first pass was rewound to 0, so
  // the end has to be set before playing backwards.
  s->SetNormalizedTime(1);
  s->speed = -1;
  anim->Play("LaserLaunch");
  Frames(4);
  // Four of sixteen frames back from the end leave 0.75 of the clip, and 0.75 of the full scale 8
  // is 6.
  EXPECT_NEAR(beam->transform.localScale.y, 6, 1e-5);
  EXPECT_NEAR(s->NormalizedTime(), 0.75f, 1e-6);
  Frames(12);
  // The backward pass starts on the end event's own time and still fires it, so all three come
  // again in reverse order.
  EXPECT_EQ(Take(), (Strings{"end", "half", "start"}));
  EXPECT_FLOAT_EQ(beam->transform.localScale.y, 0);
  EXPECT_FALSE(anim->IsPlaying());

  s->SetNormalizedTime(0);
  s->speed = 1;
  anim->Play();
  Frames(8);
  EXPECT_EQ(Take(), (Strings{"start", "half"}));
  EXPECT_NEAR(beam->transform.localScale.y, 4, 1e-5);
}

TEST_F(ClipPlayer, PlayingAPlayingClipGoesOnAndPlayStopsTheOthers) {
  Animation* anim = Player(root, {"Test/Ticks", "Test/LaserLaunch"});
  anim->Play("Ticks");
  Frames(4);
  // A restart here would give tick0 and tick1 twice and not reach tick2 in the next four frames;
  // the expected list shows that the clip simply goes on.
  anim->Play("Ticks");
  Frames(4);
  EXPECT_EQ(Take(), (Strings{"tick0", "tick1", "tick2"}));
  EXPECT_TRUE(anim->Play("LaserLaunch"));
  EXPECT_FALSE(anim->IsPlaying("Ticks"));
  // Being replaced by another clip rewinds the stopped one, just as reaching its end does.
  EXPECT_EQ(anim->State("Ticks")->Time(), 0);
  EXPECT_TRUE(anim->IsPlaying("LaserLaunch"));
  anim->Stop();
  EXPECT_FALSE(anim->IsPlaying());
  // An unknown name: false, one warning however often it is asked for.
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_FALSE(anim->Play("Nope"));
  EXPECT_EQ(anim->State("Nope"), nullptr);
  EXPECT_EQ(LogsWith("no clip \"Nope\""), 1);
}

TEST_F(ClipPlayer, QueuedClipStartsWhenTheCurrentEndsWithTheRestOfTheFrame) {
  Animation* anim = Player(root, {"Test/Ticks", "Test/Idle"});
  anim->State("Ticks")->speed = 3;  // 0.1875 per frame: ends during frame 6, 0.125 over
  anim->Play("Ticks");
  anim->PlayQueued("Idle");
  Frames(5);
  EXPECT_TRUE(anim->IsPlaying("Ticks"));
  EXPECT_FALSE(anim->IsPlaying("Idle"));
  Frames(1);
  EXPECT_FALSE(anim->IsPlaying("Ticks"));
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  // Idle (100 to 150 over 0.5 s) has had the 0.125 / 3 s left over.
  EXPECT_NEAR(anim->State("Idle")->Time(), 0.125 / 3, 1e-6);
  EXPECT_NEAR(root->transform.localPosition.y, 100 + 50 * (0.125f / 3) / 0.5f, 1e-4);
  EXPECT_EQ(Take(), (Strings{"tick0", "tick1", "tick2", "tick3", "Idle"}));

  // With nothing playing, a queued clip plays at once; Play drops what was queued.
  anim->Stop();
  anim->PlayQueued("Ticks");
  EXPECT_TRUE(anim->IsPlaying("Ticks"));
  anim->PlayQueued("Idle");
  // Ticks, still at speed 3, ends after a third of a second. The eight frames last half a second,
  // so an Idle left in the queue would still be playing at the check below.
  anim->Play("Ticks");
  Frames(8);
  EXPECT_FALSE(anim->IsPlaying());
}

TEST_F(ClipPlayer, GameTimeDrivesIt_UnscaledTimeIgnoresThePause) {
  Animation* scaled = Player(root, {"Test/Ticks"});
  Object* menu = Make("Menu");
  Animation* unscaled = Player(menu, {"Test/Ticks"});
  unscaled->unscaledTime = true;
  scaled->Play();
  unscaled->Play();
  Frames(2);
  // During the pause the scaled player stays at 2 frames while the unscaled one goes on to 6. The
  // two later frames at half scale then add one frame's worth, making 3.
  engine->GetClock().timeScale = 0;
  Frames(4);
  EXPECT_NEAR(scaled->State("Ticks")->Time(), 2 * kDt, 1e-9);
  EXPECT_NEAR(unscaled->State("Ticks")->Time(), 6 * kDt, 1e-9);
  engine->GetClock().timeScale = 0.5f;
  Frames(2);
  EXPECT_NEAR(scaled->State("Ticks")->Time(), 3 * kDt, 1e-9);
}

TEST_F(ClipPlayer, AnEventThatPausesItsClipHoldsAtTheEventTime) {
  // Played at 3x, the pause event at 0.5 is passed mid-frame; the clip holds exactly there and
  // goes on from there when its speed comes back.
  Animation* anim = Player(root, {"Test/Pause"});
  AnimationState* s = anim->State("Pause");
  s->speed = 3;
  anim->Play();
  // Three frames at 3x would carry the clip to 0.5625. The event at 0.5 calls HoldHere, which sets
  // the speed to 0, and the rest of that step must be dropped.
  Frames(3);
  EXPECT_EQ(Take(), Strings{"hold"});
  EXPECT_DOUBLE_EQ(s->Time(), 0.5);
  EXPECT_FLOAT_EQ(root->transform.localPosition.x, 0.5f);
  Frames(5);
  EXPECT_DOUBLE_EQ(s->Time(), 0.5);
  // Speed 0 is not a stop: the clip still counts as playing and keeps its time.
  EXPECT_TRUE(anim->IsPlaying());
  s->speed = 1;
  Frames(4);
  // The clip resumes from exactly the pause event's time, yet "hold" must not fire a second time,
  // or it would stop again.
  EXPECT_EQ(Take(), Strings{"after"});
}

TEST_F(ClipPlayer, ActiveRendererFillAndInterfaceCurves) {
  Object* child = Make("Child", root);
  auto* body = Make("Body", root)->Add<SpriteRenderer>();
  Object* bar = Make("Bar", root);
  auto* rect = bar->Add<UIRect>();
  auto* image = bar->Add<Image>();
  auto* group = bar->Add<CanvasGroup>();
  Animation* anim = Player(root, {"Test/Flags"});
  anim->Play();
  struct Step {
    int frames;  // to reach the time
    double t;
    bool childActive, bodyOn;
  };
  // Child: on, off from 0.5, on from 0.75. Body's renderer: off from 0.25 to 0.75.
  const Step steps[] = {{1, 0.0625, true, true},
                        {3, 0.25, true, false},
                        {4, 0.5, false, false},
                        {4, 0.75, true, true},
                        {3, 0.9375, true, true}};
  for (const Step& st : steps) {
    Frames(st.frames);
    SCOPED_TRACE(st.t);
    EXPECT_EQ(child->ActiveSelf(), st.childActive);
    EXPECT_EQ(body->Enabled(), st.bodyOn);
    float t = static_cast<float>(st.t);
    EXPECT_NEAR(image->fillAmount, t, 1e-5);
    // The height runs from -200 towards 0, so at 0.25 s it is -150.
    EXPECT_NEAR(rect->anchoredPosition.y, -200 + 200 * t, 1e-3);
    EXPECT_NEAR(image->color.g, t, 1e-5);
    EXPECT_NEAR(group->alpha, t, 1e-5);
  }
}

TEST_F(ClipPlayer, MissingTargetsAndReceiversAreReportedOnceAndSkipped) {
  Animation* anim = Player(root, {"Test/Missing"});
  anim->Play();
  Frames(16);
  // The second pass meets the same gaps again; since LogsWith counts matching lines, a repeated
  // report would make the counts below 2.
  anim->Play();
  Frames(16);
  // One line for the clip's bindings, one for the event.
  EXPECT_EQ(LogsWith("anim/clips/Test/Missing.json on \"Root\": no object \"Nowhere\" below "
                     "\"Root\"; curve 1 \"fillAmount\": object \"Root\" has no Image"),
            1);
  EXPECT_EQ(LogsWith("event \"NobodyHasThis\" at 0.5 s: no component of \"Root\""), 1);
}

TEST_F(ClipPlayer, TemplateCopyPlaysItsDefaultClipByItself) {
  Object* flyer = engine->Instantiate("Test/Flyer");
  ASSERT_NE(flyer, nullptr);
  auto* anim = flyer->Get<Animation>();
  EXPECT_EQ(anim->DefaultState()->Name(), "Idle");
  // No frame has run yet: the copy starts its default clip as it is instantiated.
  EXPECT_TRUE(anim->IsPlaying("Idle"));
  EXPECT_FLOAT_EQ(anim->DefaultClip()->length, 0.5f);
  Frames(2);
  EXPECT_EQ(flyer->Get<AnimTestReceiver>()->log, Strings{"Idle"});
  // Two frames are 0.125 s, a quarter of the 0.5 s clip, so the height is 112.5.
  EXPECT_NEAR(flyer->transform.localPosition.y, 100 + 50 * (2 * kDt) / 0.5f, 1e-4);
  // Events and buttons reach the player by name.
  flyer->SendMessage("Play", std::string("Ticks"));
  EXPECT_TRUE(anim->IsPlaying("Ticks"));
  flyer->SendMessage("Stop");
  EXPECT_FALSE(anim->IsPlaying());
}

// This engine never gets the animation module. Calls must then fail quietly with false, null or an
// empty name, a bool that was set reads back false, and the closing frame must run with both
// components present.
TEST(ClipPlayerWithoutSystem, DoesNothingHarmful) {
  Engine engine;
  Object* o = engine.CreateObject("Lonely");
  auto* anim = o->Add<Animation>();
  anim->clips = {"Test/Ticks"};
  EXPECT_FALSE(anim->Play());
  EXPECT_FALSE(anim->Play("Ticks"));
  EXPECT_EQ(anim->State("Ticks"), nullptr);
  EXPECT_FALSE(anim->IsPlaying());
  auto* states = o->Add<Animator>();
  states->controller = "Test/Panel";
  states->SetBool("IsOpen", true);
  states->Play("Open");
  EXPECT_FALSE(states->GetBool("IsOpen"));
  EXPECT_EQ(states->CurrentStateName(), "");
  engine.Frame();
}

}  // namespace
}  // namespace kp::animtest
