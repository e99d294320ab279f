// What the plane picks up: stars for the purse and the score (double with double stars), and
// the timed power-ups, each on for its duration + 1 s; the shield keeps every hit off.
#include <gtest/gtest.h>

#include "platform/physics/Collider2D.h"
#include "platform/render/Text.h"
#include "tests/plane/PlaneRange.h"

namespace {

using planerange::Range;

TEST_F(Range, AStarIsOneStarAndFiveScoreOrTwoAndTenWithDoubleStars) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  int stars = run.stars;
  Touch("PickUps/StarHolder/Mover/Trigger");
  EXPECT_EQ(run.stars, stars + 1);
  EXPECT_EQ(run.score, 5);
  EXPECT_EQ(Path("Canvas/ScoreText")->Get<kp::Text>()->text, "SCORE: 5");
  // Taken once: the trigger is off, and the star goes 1 s later.
  EXPECT_FALSE(Path("PickUps/StarHolder/Mover/Trigger")->Get<kp::Collider2D>()->Enabled());
  EXPECT_TRUE(engine_->Find("StarHolder"));
  Seconds(1.0f);
  EXPECT_FALSE(engine_->Find("StarHolder"));

  Touch("PickUps/PowerUp_DoubleStars (copy)");
  EXPECT_TRUE(plane_->doubleStarsActive);
  Touch("PickUps/StarHolder2/Mover/Trigger");
  EXPECT_EQ(run.stars, stars + 3);
  EXPECT_EQ(run.score, 15);
  EXPECT_EQ(Path("Canvas/ScoreText")->Get<kp::Text>()->text, "SCORE: 15");
}

// A power-up of duration d (4 s at level 0) is on for d + 1 s; so is each of the three.
TEST_F(Range, ATimedPowerUpIsOnForItsDurationAndOneSecond) {
  struct Case {
    const char* pickUp;
    bool KobbinPlane::*flag;
    const char* shown;  // the object on the plane that shows it, if any
  };
  const Case cases[] = {
      {"PowerUp_Shield (copy)", &KobbinPlane::shieldActive, "Plane/BodyHolder/Shield"},
      {"PowerUp_Magnet (copy)", &KobbinPlane::magnetActive, "Plane/BodyHolder/Magnet"},
      {"PowerUp_DoubleStars (copy)", &KobbinPlane::doubleStarsActive, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pickUp);
    Load();
    ASSERT_FLOAT_EQ(MainRun().kobbinPlane.shieldDuration, 4.0f);
    Touch(std::string("PickUps/") + c.pickUp);  // 5 frames
    EXPECT_TRUE(plane_->*c.flag);
    if (c.shown) {
      EXPECT_TRUE(Path(c.shown)->ActiveSelf());
    }
    // The power-up itself plays its collection and is gone 1.5 s after the touch.
    Seconds(1.5f);
    EXPECT_FALSE(engine_->FindPath(std::string("PickUps/") + c.pickUp));
    Seconds(3.3f);
    EXPECT_TRUE(plane_->*c.flag) << "4.9 s after";
    Seconds(0.2f);
    EXPECT_FALSE(plane_->*c.flag) << "5.1 s after";
    if (c.shown) {
      EXPECT_FALSE(Path(c.shown)->ActiveSelf());
    }
  }
}

// A second shield taken while the first is on does not lengthen it: the first end still ends
// the effect, and the second end comes later and changes nothing.
TEST_F(Range, ASecondPickUpDoesNotLengthenThePowerUp) {
  Load();
  Touch("PickUps/PowerUp_Shield (copy)");
  Seconds(2.0f);
  plane_->StartShield();  // the second pick-up, 2 s later
  Seconds(2.8f);
  EXPECT_TRUE(plane_->shieldActive);
  Seconds(0.3f);
  EXPECT_FALSE(plane_->shieldActive) << "the first pick-up's end";
  Seconds(2.5f);
  EXPECT_FALSE(plane_->shieldActive);
  // A third later is on again for its own time.
  plane_->StartShield();
  Seconds(4.9f);
  EXPECT_TRUE(plane_->shieldActive);
}

TEST_F(Range, TheShieldKeepsHitsOffUntilItEnds) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  Touch("PickUps/PowerUp_Shield (copy)");
  Touch("PickUps/EnemyBullet");
  EXPECT_EQ(run.health, 1000);
  Seconds(5.2f);
  Touch("PickUps/EnemyBullet");
  EXPECT_EQ(run.health, 900);
}

TEST_F(Range, AnythingElseThePlaneTouchesDoesNothing) {
  Load();
  KobbinPlaneState& run = MainRun().kobbinPlane;
  int stars = run.stars;
  Touch("PickUps/Stranger");
  EXPECT_EQ(run.stars, stars);
  EXPECT_EQ(run.score, 0);
  EXPECT_EQ(run.health, 1000);
  EXPECT_FALSE(plane_->shieldActive || plane_->magnetActive || plane_->doubleStarsActive);
  EXPECT_TRUE(Path("PickUps/Stranger"));
}

}  // namespace
