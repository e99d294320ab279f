// Routines that wait for a clip to end.
#include "tests/anim/AnimFixture.h"

namespace kp::animtest {

class ClipWaiter : public Component {
  KP_COMPONENT(ClipWaiter)
  Ptr<Animation> player;
  std::string clip;
  long endedAt = -1;
  int alive = 0;
  Routine PlayAndWait() {
    ++alive;
    if (!clip.empty()) player->Play(clip);
    co_await WaitForClip(*player, clip);
    endedAt = Time::frameCount();
    --alive;
  }
};
KP_REGISTER(ClipWaiter) {}

namespace {

class ClipWait : public AnimTest {
 protected:
  ClipWaiter* Waiter(Animation* anim, const std::string& clip) {
    auto* w = Make("Waiter")->Add<ClipWaiter>();
    w->player = anim;
    w->clip = clip;
    return w;
  }
};

TEST_F(ClipWait, GoesOnInTheFrameAfterTheClipEnds) {
  // "Ticks" lasts 1 s: 16 frames; it stops during the animation step of frame 16.
  Animation* anim = Player(Make("Root"), {"Test/Ticks", "Test/Idle"});
  ClipWaiter* w = Waiter(anim, "Ticks");
  w->StartRoutine(w->PlayAndWait());
  Frames(15);
  EXPECT_EQ(w->endedAt, -1);
  Frames(2);
  EXPECT_EQ(w->endedAt, 17);

  // Any clip: waits while the looping one plays, on once it is stopped.
  anim->Play("Idle");
  ClipWaiter* any = Waiter(anim, "");
  any->StartRoutine(any->PlayAndWait());
  Frames(40);
  EXPECT_EQ(any->endedAt, -1);
  anim->Stop();
  Frames(1);
  EXPECT_EQ(any->endedAt, 58);

  // A clip that is not playing does not wait.
  ClipWaiter* idle = Waiter(anim, "");
  idle->StartRoutine(idle->PlayAndWait());
  EXPECT_EQ(idle->endedAt, 58);
}

TEST_F(ClipWait, EndsWithItsOwnerAndGoesOnWhenThePlayerIsGone) {
  Object* root = Make("Root");
  Animation* anim = Player(root, {"Test/Idle"});
  ClipWaiter* w = Waiter(anim, "Idle");
  RoutineHandle r = w->StartRoutine(w->PlayAndWait());
  Frames(2);
  w->GetObject()->SetActive(false);
  Frames(1);
  EXPECT_TRUE(r->Finished());
  EXPECT_EQ(w->endedAt, -1) << "the owner went away: the routine ended, it did not go on";

  ClipWaiter* other = Waiter(anim, "Idle");
  other->StartRoutine(other->PlayAndWait());
  Frames(2);
  engine->Destroy(root);
  Frames(2);
  EXPECT_EQ(other->endedAt, 7) << "the player was destroyed at the end of frame 6";
  EXPECT_EQ(other->alive, 0);
}

}  // namespace
}  // namespace kp::animtest
