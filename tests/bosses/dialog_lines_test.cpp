// The pre-fight dialog in a stage scene: who speaks by stage, his face and name in the bubble,
// the line and the hero's matching answer, word for word.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "bosses/DialogBoss.h"
#include "bosses/DialogKobbin.h"
#include "tests/bosses/DialogScene.h"

namespace {

using kptest::DialogScene;

const std::vector<std::string> kNames = {"",       "Brazut", "Zerunx", "Gezbek", "Spitspaz",
                                         "Nazgel", "Mornuk", "Trugon", "Kerugm", "Gixemuek"};

struct Line {
  int stage, version;
  const char* commander;
  const char* hero;
};

// A line of each kind, as the game must show it (irregular forms included).
const Line kLines[] = {
    {1, 0, "Brazut: How dare you come to Brazut?! Squash boy! Waaargh!",
     "Juvo: One does not simply threathen a human."},
    {1, 2, "Brazut: Wanna fight Brazut?! Who you think you arrrrr?!",
     "Juvo: I'm widely known as goblin extreminator. Let me show you why."},
    {2, 1, "Zerunx: This is war! Ghee'Haaw! Zerunx smash you!",
     "Juvo: Your feet smell bad, I guarantee it!"},
    {3, 2, "Gezbek: Gezbek crush your funny plane! Goblins, we eat boy for dinner!",
     "Juvo: Do you know what roast goblin tastes like?"},
    {4, 0, "Spitspaz: Tolvaru, we finally meet! Spitspaz make boy burgers! Yum yum!",
     "Juvo: You cannot scare me cuz you're funny looking."},
    {4, 2, "Spitspaz: Spitspaz hurt boy! Prepare for pain! Waaargh!",
     "Juvo: Hohoho, Spitspaz...You have a...beautiful name, man."},
    {5, 1, "Nazgel: Nobody mess with Nazgel! Now you gonna pay!",
     "Juvo: I will destroy you. Then I will hurt you."},
    {6, 2, "Mornuk: boy beat Mornuk in that toy?! Tee hee har har hur ur!",
     "Juvo: I'll deal with you quickly, I have better things to do."},
    {7, 0, "Trugon: Do you know who is I? Trugon smash you in pieces!!! Waaargh!",
     "Juvo: This is getting ridiculous."},
    {7, 1, "Trugon: Do you know who is I? Trugon smash you in pieces!!! Waaargh!",
     "Juvo: This is getting ridiculous."},
    {8, 2, "Kerugm: Mighty Kerugm crunch you in no time! Foolish little boy!",
     "Juvo: What's with these names? Kerugm, really?"},
    {9, 0, "Gixemuek: RAWR!!!! This is your end! Gixemux smash boy!!!",
     "Juvo: You have no power here."},
};

TEST(DialogLines, EachStageAndVersionGivesItsLineAndTheMatchingAnswer) {
  DialogBoss boss;
  DialogKobbin hero;
  for (const Line& l : kLines) {
    SCOPED_TRACE("stage " + std::to_string(l.stage) + " version " + std::to_string(l.version));
    std::string name = boss.NameFor(l.stage, 0);
    EXPECT_EQ(name, kNames[static_cast<size_t>(l.stage)]);
    EXPECT_EQ(boss.LineFor(l.stage, l.version, name), l.commander);
    EXPECT_EQ(hero.LineFor(l.stage, l.version), l.hero);
  }
}

// Every line of stages 1 to 9 is spoken by that stage's commander and answered by the hero:
// a line filed under the wrong stage or version shows here.
TEST(DialogLines, EveryLineStartsWithItsSpeakersName) {
  DialogBoss boss;
  DialogKobbin hero;
  std::set<std::string> commander, answers;
  for (int stage = 1; stage <= 9; ++stage)
    for (int version = 0; version < 3; ++version) {
      std::string line = boss.LineFor(stage, version, "");
      EXPECT_EQ(line.rfind(kNames[static_cast<size_t>(stage)] + ": ", 0), 0u) << line;
      std::string answer = hero.LineFor(stage, version);
      EXPECT_EQ(answer.rfind("Juvo: ", 0), 0u) << answer;
      commander.insert(line);
      answers.insert(answer);
    }
  EXPECT_EQ(commander.size(), 19u);  // three lines on stages 1 to 5, one on 6 to 9
  EXPECT_EQ(answers.size(), 19u);
}

class DialogInScene : public DialogScene {};

// Stage 4 draws one of three versions; the bubble shows that version's line and the hero
// answers it. Seeds are tried until version 0 comes up.
TEST_F(DialogInScene, StageFourVersionZeroSpeaksAndAnswersItsLines) {
  bool seen = false;
  for (uint64_t seed = 1; seed <= 30 && !seen; ++seed) {
    Open(4, seed);
    if (MainRun().dialogBoss.versionDialog != 0) continue;
    seen = true;
    EXPECT_EQ(TextOf("BossNameText"), "Spitspaz");
    EXPECT_EQ(FaceSprite(), "bosses/faces/commander_4");
    EXPECT_EQ(Find<DialogBoss>()->message,
              "Spitspaz: Tolvaru, we finally meet! Spitspaz make boy burgers! Yum yum!");
    EXPECT_EQ(Find<DialogKobbin>()->message, "Juvo: You cannot scare me cuz you're funny looking.");
    EXPECT_EQ(TextOf("BossMessageText"), "");  // typed only when the bubble comes
    EXPECT_EQ(TextOf("KobbinMessageText"), "");
  }
  EXPECT_TRUE(seen) << "no seed drew version 0";
}

TEST_F(DialogInScene, StageSevenIsAlwaysTrugon) {
  std::set<int> versions;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Open(7, seed);
    versions.insert(MainRun().dialogBoss.versionDialog);
    EXPECT_EQ(TextOf("BossNameText"), "Trugon");
    EXPECT_EQ(FaceSprite(), "bosses/faces/commander_7");
    EXPECT_EQ(Find<DialogBoss>()->message,
              "Trugon: Do you know who is I? Trugon smash you in pieces!!! Waaargh!");
    EXPECT_EQ(Find<DialogKobbin>()->message, "Juvo: This is getting ridiculous.");
  }
  EXPECT_GT(versions.size(), 1u) << "the version is drawn all the same";
}

// From stage 10 on a commander is drawn from the nine; name, face and his one line agree.
TEST_F(DialogInScene, FromStageTenACommanderIsDrawnWithTheGenericLineAndHisFace) {
  std::set<int> drawn;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Open(seed % 2 ? 10 : 23, seed);
    const int n = MainRun().dialogBoss.randomNumber;
    ASSERT_GE(n, 1);
    ASSERT_LE(n, 9);
    drawn.insert(n);
    const std::string& name = kNames[static_cast<size_t>(n)];
    SCOPED_TRACE(name);
    EXPECT_EQ(TextOf("BossNameText"), name);
    EXPECT_EQ(FaceSprite(), "bosses/faces/commander_" + std::to_string(n));
    EXPECT_EQ(Find<DialogBoss>()->message,
              name + ": Do you know who is I? " + name + " smash you in pieces!!! Waaargh!");
    EXPECT_EQ(Find<DialogKobbin>()->message,
              "Juvo: Less talking, more fighting! I'll show you my strength on the battlefield!");
  }
  EXPECT_GE(drawn.size(), 3u);
}

}  // namespace
