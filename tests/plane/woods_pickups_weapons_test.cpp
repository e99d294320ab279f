// The star and power-up templates in the shape the plane and the enemies count on, and the
// plane's weapons as the scene carries them: what is touched, what is named, which clips play
// where, what each weapon needs to work.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "plane/Blades.h"
#include "plane/Bomb.h"
#include "plane/Laser2D.h"
#include "plane/ParticleFollow.h"
#include "plane/PlaneManager.h"
#include "plane/StarDestroyer.h"
#include "plane/TeslaArcs.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/store/Store.h"
#include "shell/RunState.h"
#include "tests/engine/GameScene.h"

namespace {

class WoodsContent : public ::testing::Test {
 protected:
  void SetUp() override {
    kp::Store::UseMemory();
    ResetRun(Family::Main);
    std::string error;
    engine_ = kptest::LoadGameScene("Woods", &error);
    ASSERT_NE(engine_, nullptr) << error;
  }
  void TearDown() override {
    engine_.reset();
    kp::Store::UseMemory();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine_->Frame();
  }
  std::unique_ptr<kp::Engine> engine_;
};

// Root -> "Mover" (its clips, "StarColect" among them) -> "Trigger" (tag "Star", a trigger
// shape, the star component); the star art shows and spins on the trigger.
TEST_F(WoodsContent, AStarHasItsMoverAndTrigger) {
  kp::Object* star = engine_->Instantiate("StarHolder", kp::Vec3{0, 0, -45});
  ASSERT_NE(star, nullptr);
  kp::Object* mover = star->Child(0);
  ASSERT_TRUE(mover && mover->name == "Mover");
  auto* clips = mover->Get<kp::Animation>();
  ASSERT_NE(clips, nullptr);
  EXPECT_NE(clips->State("StarColect"), nullptr);
  kp::Object* trigger = mover->Child(0);
  ASSERT_TRUE(trigger && trigger->name == "Trigger");
  EXPECT_EQ(trigger->tag, "Star");
  auto* shape = trigger->Get<kp::CircleCollider2D>();
  ASSERT_NE(shape, nullptr);
  EXPECT_TRUE(shape->isTrigger);
  auto* destroyer = trigger->Get<StarDestroyer>();
  ASSERT_NE(destroyer, nullptr);
  EXPECT_EQ(destroyer->parentPosition.Get(), mover);
  EXPECT_NE(trigger->Get<kp::SpriteRenderer>(), nullptr) << "seen, so it can vanish unseen";
  // It arrives, then the taking plays to its end.
  Frames(30);
  EXPECT_NEAR(trigger->transform.localScale.x, 1, 1e-3f);
  ASSERT_TRUE(clips->Play("StarColect"));
  Frames(30);
  EXPECT_NEAR(trigger->Get<kp::SpriteRenderer>()->color.a, 0, 1e-3f);
}

// "PowerUp_<kind>" roots carry the touched shape; the first child arrives with its default clip
// and then idles; "PowerUpCollect" is there for the taking.
TEST_F(WoodsContent, EveryPowerUpHasItsShapeAndClips) {
  for (const char* kind : {"Shield", "Magnet", "DoubleStars", "Health", "Armor"}) {
    SCOPED_TRACE(kind);
    std::string name = std::string("PowerUp_") + kind;
    kp::Object* p = engine_->Instantiate("Collectables/" + name, kp::Vec3{0, 0, -46});
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->name.find(name), std::string::npos);
    auto* shape = p->Get<kp::Collider2D>();
    ASSERT_NE(shape, nullptr);
    EXPECT_TRUE(shape->isTrigger);
    ASSERT_GT(p->ChildCount(), 0);
    auto* clips = p->Child(0)->Get<kp::Animation>();
    ASSERT_NE(clips, nullptr);
    ASSERT_NE(clips->DefaultState(), nullptr);
    EXPECT_TRUE(clips->Play());
    EXPECT_TRUE(clips->PlayQueued("PowerUpIdle"));
    EXPECT_NE(clips->State("PowerUpCollect"), nullptr);
    Frames(40);
    EXPECT_TRUE(clips->IsPlaying("PowerUpIdle"));
  }
}

// The plane's weapons in the game's scene carry what makes them work: the laser's ray on its
// beam, the tesla's nodes each streaming to the next round the ring, the blades' four blades,
// the blast and the shield clearing enemy fire, the shield's flash, the magnet's trigger.
TEST_F(WoodsContent, TheWeaponsOfTheSceneAreWired) {
  PlaneManager* plane = PlaneManager::Instance();
  ASSERT_NE(plane, nullptr);
  plane->StartPlaying();
  plane->StartLaser();
  Frames(2);
  kp::Object* core = plane->weaponLaser->Find("Beam/Core");
  ASSERT_NE(core, nullptr);
  ASSERT_NE(core->Get<Laser2D>(), nullptr);
  EXPECT_EQ(core->Get<kp::LineRenderer>()->PositionCount(), 2);
  EXPECT_EQ(plane->weaponLaser->Child(0)->tag, "Laser");

  plane->StartTesla();
  Frames(2);
  kp::Object* tesla = plane->weaponTesla.Get();
  EXPECT_EQ(tesla->tag, "Tesla");
  EXPECT_NE(tesla->Get<TeslaArcs>(), nullptr);
  kp::Object* ring = tesla->Find("Ring");
  ASSERT_NE(ring, nullptr);
  int nodes = 0;
  for (int i = 0; i < ring->ChildCount(); ++i)
    if (auto* stream = ring->Child(i)->Get<ParticleFollow>()) {
      ++nodes;
      ASSERT_TRUE(stream->FinishObject) << ring->Child(i)->name;
      EXPECT_EQ(stream->FinishObject->SiblingIndex(), i + 1);
    }
  EXPECT_EQ(nodes, 6);

  auto* blades = plane->weaponBlades->Get<Blades>();
  ASSERT_NE(blades, nullptr);
  EXPECT_GE(plane->weaponBlades->ChildCount(), Blades::kBladeCount);
  EXPECT_NE(plane->weaponBomb->Get<Bomb>(), nullptr);
  EXPECT_EQ(plane->weaponBomb->tag, "Bomb");

  kp::Object* body = plane->GetObject()->Child(0);
  kp::Object* shield = body->Find("Shield");
  ASSERT_NE(shield, nullptr);
  EXPECT_EQ(shield->tag, "Shield");
  EXPECT_NE(shield->Get<Bomb>(), nullptr);
  kp::Object* flash = shield->Find("ShieldHIT");
  ASSERT_NE(flash, nullptr);
  EXPECT_FALSE(flash->Get<kp::Renderer>()->Enabled());
  kp::Object* magnet = body->Find("Magnet");
  ASSERT_NE(magnet, nullptr);
  EXPECT_EQ(magnet->tag, "Magnet");
  EXPECT_TRUE(magnet->Get<kp::Collider2D>()->isTrigger);
}

}  // namespace
