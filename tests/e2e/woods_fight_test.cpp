// A fight on "Woods" played by the game binary headless: take off, keep the finger down and
// sweep across the waves of goblins. What the dumps must show at every look: the HUD tells the
// plane's own numbers, armor takes the hits before health does, every kill pays 25 at stage 1
// on top of 5 a star taken, the stars a kill scatters lie in the world, and a gun bullet that
// left the screen rests at its pool's parking place.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/plane/WoodsRun.h"

namespace {

using nlohmann::json;

// Take off, then hold the finger down over the lower half and sweep it from side to side.
std::string FightScript(long frames) {
  std::ostringstream s;
  s << "5 down 270 450\n6 up 270 450\n60 down 270 720\n";
  for (long f = 64; f < frames; f += 4)
    s << f << " move " << std::lround(270 + 150 * std::sin((f - 60) / 90.0)) << " "
      << std::lround(720 + 30 * std::sin((f - 60) / 47.0)) << "\n";
  return s.str();
}

const json& PlaneFields(const woods::Dump& d) {
  return d.Find(woods::kPlane)->at("fields").at("KobbinPlane");
}

std::string TextOf(const woods::Dump& d, const std::string& path) {
  const json* o = d.Find(path);
  return o && o->contains("text") ? o->at("text").get<std::string>() : "(none)";
}

TEST(WoodsFight, KillsPayStarsLieAroundArmorGoesFirstAndTheHudTellsIt) {
  const std::vector<long> at = {300, 600, 900, 1200, 1500, 1800};
  std::string profile = woods::MakeProfile("guns=10 health=10 armor=10");
  auto dumps = woods::Run(FightScript(1800), at, 1801, "--profile " + profile);
  std::filesystem::remove_all(std::filesystem::path(profile).parent_path());
  ASSERT_EQ(dumps.size(), at.size());

  const std::string hud = "Canvas/ResumeOverlay/HUD/";
  int lastScore = 0, lastStars = -1, starsInTheWorld = 0;
  bool armorHit = false;
  for (long f : at) {
    SCOPED_TRACE("frame " + std::to_string(f));
    const woods::Dump& d = dumps.at(f);
    const json& plane = PlaneFields(d);
    int score = plane.at("score"), stars = plane.at("stars");
    int health = plane.at("health"), healthStart = plane.at("healthStart");
    int armor = plane.at("armor"), armorStart = plane.at("armorStart");

    EXPECT_EQ(TextOf(d, hud + "ScoreText"), "SCORE: " + std::to_string(score));
    EXPECT_EQ(TextOf(d, hud + "StarsHud/StarsText"), std::to_string(stars));
    EXPECT_EQ(TextOf(d, hud + "KobbinHealth/KobbinHealthBar/HealthBarText"),
              std::to_string(health));
    EXPECT_EQ(TextOf(d, hud + "KobbinArmor/KobbinArmorBar/ArmorBarText"), std::to_string(armor));

    if (armor > 0) {
      EXPECT_EQ(health, healthStart) << "health is only hit once armor is gone";
    }
    armorHit = armorHit || armor < armorStart;

    // A star taken is 5 (or 10 for the two of double stars): what is left is 25 a kill.
    if (lastStars >= 0) {
      int kills = (score - lastScore) - 5 * (stars - lastStars);
      EXPECT_GE(kills, 0);
      EXPECT_EQ(kills % 25, 0) << "score " << lastScore << " -> " << score << ", stars "
                               << lastStars << " -> " << stars;
    }
    lastScore = score, lastStars = stars;

    for (const json& o : d.tree.at("objects")) {
      const std::string path = o.at("path");
      if (path == "StarHolder (copy)") ++starsInTheWorld;
      // Gun bullets: a parked one rests at (-35, 0, 0) under its pool, which stays at the origin.
      if (path.rfind("BulletPool10 (copy)/Bullet", 0) == 0 &&
          path.find('/', 20) == std::string::npos &&
          o.at("fields").at("Bullet").at("available").get<bool>()) {
        EXPECT_FLOAT_EQ(o.at("position")[0].get<float>(), -35) << path;
        EXPECT_FLOAT_EQ(o.at("position")[1].get<float>(), 0) << path;
      }
    }
  }
  EXPECT_GE(lastScore, 25 * 3) << "a fight of half a minute shoots goblins down";
  EXPECT_GT(starsInTheWorld, 0) << "kills scatter stars";
  EXPECT_TRUE(armorHit) << "the goblins' fire and rams reach the plane";
}

}  // namespace
