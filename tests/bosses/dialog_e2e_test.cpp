// A run of the game binary on stage 1, headless, seeded and scripted, with a strong plane: when
// the boss banner comes, the commander's bubble types one of Brazut's three lines letter by
// letter, then the hero's bubble types the answer of the same number. The trees it dumps show
// the texts in the bubbles as they grow.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/profile/GameBinary.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// The boss banner of this run comes at about frame 3400 and stage 2 loads at about 4500; the
// window leaves room either side.
constexpr long kFirst = 2700, kLast = 4800, kStep = 20;

const char* const kBrazut[3] = {
    "Brazut: How dare you come to Brazut?! Squash boy! Waaargh!",
    "Brazut: You wanna beat Brazut with that little toy? Tee hee har har hur ur!!!",
    "Brazut: Wanna fight Brazut?! Who you think you arrrrr?!"};
const char* const kJuvo[3] = {
    "Juvo: One does not simply threathen a human.", "Juvo: I sting like a bee. Can you feel it?",
    "Juvo: I'm widely known as goblin extreminator. Let me show you why."};

struct Bubbles {
  long frame = 0;
  int stage = 0;
  std::string name, boss, hero;
  float bossAlpha = 0, heroAlpha = 0;
};

Bubbles Read(const fs::path& file) {
  std::ifstream in(file);
  json d = json::parse(in);
  Bubbles b;
  b.frame = d.at("frame");
  for (const json& o : d.at("objects")) {
    const std::string path = o.at("path");
    auto ends = [&](const std::string& tail) {
      return path.size() >= tail.size() &&
             path.compare(path.size() - tail.size(), tail.size(), tail) == 0;
    };
    if (path == "LevelGenerator") b.stage = o.at("fields").at("LevelGenerator").at("currentStage");
    if (ends("/BossNameText")) b.name = o.at("text");
    if (ends("/BossMessageText")) b.boss = o.at("text");
    if (ends("/KobbinMessageText")) b.hero = o.at("text");
    if (ends("BossDialogHolder/AnimationHolder"))
      b.bossAlpha = o.at("fields").at("CanvasGroup").at("alpha");
    if (ends("KobbinDialogHolder/AnimationHolder"))
      b.heroAlpha = o.at("fields").at("CanvasGroup").at("alpha");
  }
  return b;
}

bool Begins(const std::string& line, const std::string& part) { return line.rfind(part, 0) == 0; }

TEST(DialogRun, TheBubblesTypeTheStagesLinesAsTheBossComes) {
  const fs::path dir = fs::temp_directory_path() / ("kp-dialogrun-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string profile = (dir / "profile.db").string();
  kptest::GameRun set =
      kptest::RunGame("profile set health=10 armor=10 guns=10 --profile '" + profile + "'");
  ASSERT_EQ(set.code, 0) << set.out;
  std::ofstream(dir / "input.txt") << "5 down 270 450\n6 up 270 450\n60 down 270 800\n";
  std::string args = "--headless --scene 1 --seed 3 --frames " + std::to_string(kLast) +
                     " --input '" + (dir / "input.txt").string() + "' --profile '" + profile +
                     "' --dump-only LevelGenerator,BossDialogs";
  std::vector<long> frames;
  for (long f = kFirst; f <= kLast; f += kStep) {
    frames.push_back(f);
    args +=
        " --dump-tree " + std::to_string(f) + ":" + (dir / (std::to_string(f) + ".json")).string();
  }
  kptest::GameRun run = kptest::RunGame(args);
  ASSERT_EQ(run.code, 0) << run.out;
  std::vector<Bubbles> trees;
  for (long f : frames) {
    Bubbles b = Read(dir / (std::to_string(f) + ".json"));
    if (b.stage != 1) break;  // the boss fell and the next stage has come
    trees.push_back(b);
  }
  fs::remove_all(dir);
  ASSERT_GE(trees.size(), 40u) << "stage 1 ended before frame " << kFirst + 40 * kStep;

  // Which of the three lines was drawn: the first text typed tells.
  int version = -1;
  for (const Bubbles& b : trees)
    if (version < 0 && b.boss.size() >= 40)
      for (int v = 0; v < 3; ++v)
        if (Begins(kBrazut[v], b.boss)) version = v;
  ASSERT_GE(version, 0) << "no line of Brazut typed";
  SCOPED_TRACE("version " + std::to_string(version));

  size_t lastBoss = 0, lastHero = 0;
  bool bossShown = false, heroShown = false, bossDone = false, heroDone = false;
  for (const Bubbles& b : trees) {
    SCOPED_TRACE("frame " + std::to_string(b.frame));
    EXPECT_EQ(b.name, "Brazut");
    // Each text only grows, letter by letter, along its line.
    EXPECT_TRUE(Begins(kBrazut[version], b.boss)) << b.boss;
    EXPECT_TRUE(Begins(kJuvo[version], b.hero)) << b.hero;
    EXPECT_GE(b.boss.size(), lastBoss);
    EXPECT_GE(b.hero.size(), lastHero);
    // The answer starts only once the line is complete and its bubble has gone.
    if (!b.hero.empty()) {
      EXPECT_EQ(b.boss, kBrazut[version]);
      EXPECT_LT(b.bossAlpha, 0.01f);
    }
    if (b.bossAlpha > 0.99f && !b.boss.empty() && b.boss != kBrazut[version]) bossShown = true;
    if (b.heroAlpha > 0.99f && !b.hero.empty() && b.hero != kJuvo[version]) heroShown = true;
    bossDone = bossDone || b.boss == kBrazut[version];
    heroDone = heroDone || b.hero == kJuvo[version];
    lastBoss = b.boss.size();
    lastHero = b.hero.size();
  }
  EXPECT_TRUE(bossShown) << "the commander's line was never seen half typed in his bubble";
  EXPECT_TRUE(heroShown) << "the answer was never seen half typed in the hero's bubble";
  EXPECT_TRUE(bossDone);
  EXPECT_TRUE(heroDone);
  // Both bubbles are gone in the end.
  EXPECT_LT(trees.back().bossAlpha, 0.01f);
  EXPECT_LT(trees.back().heroAlpha, 0.01f);
}

}  // namespace
