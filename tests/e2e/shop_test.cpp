// The hangar played by the game binary headless (tests/data/shop: the hangar open on its own):
// armor bought through its explanation pop-up is in the stored profile, and a restart shows the
// line explained and the new level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Window points (pixels from the top left) of the armor line's buy button and of the pop-up's
// BUY, as the hangar lays them out.
constexpr int kArmorX = 434, kArmorY = 604;
constexpr int kBuyX = 270, kBuyY = 705;
const std::string kArmorLine =
    "Canvas/ShopMenu/UpgradeList/ScrollView/ScollingHolder/UpgradeArmorHolder";

class HangarBinary : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("kp-shop-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    profile = (dir / "profile.db").string();
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir, ec);
  }
  std::string Game(const std::string& args) {
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                      " " + args + " >" + (dir / "out.txt").string() + " 2>" +
                      (dir / "err.txt").string();
    int rc = std::system(cmd.c_str());
    EXPECT_EQ(rc, 0) << cmd << "\n" << Read(dir / "err.txt");
    return Read(dir / "out.txt");
  }
  static std::string Read(const fs::path& p) {
    std::ifstream in(p);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // The hangar for `frames` frames with `script`, the tree dumped after frame `at`.
  json Hangar(const std::string& script, long at, long frames) {
    std::ofstream(dir / "input.txt") << script;
    Game("--headless --content " + std::string(KP_TEST_DATA_DIR) +
         "/shop --scene ShopScene --profile " + profile + " --frames " + std::to_string(frames) +
         " --input " + (dir / "input.txt").string() + " --dump-tree " + std::to_string(at) + ":" +
         (dir / "tree.json").string());
    std::ifstream in(dir / "tree.json");
    return json::parse(in, nullptr, false);
  }
  fs::path dir;
  std::string profile;
};

std::string Tap(long frame, int x, int y) {
  std::ostringstream s;
  s << frame << " down " << x << " " << y << "\n" << frame + 1 << " up " << x << " " << y << "\n";
  return s.str();
}

const json& Object(const json& dump, const std::string& path) {
  static const json none;
  for (const json& o : dump.at("objects"))
    if (o.at("path") == path) return o;
  ADD_FAILURE() << "no " << path;
  return none;
}

TEST_F(HangarBinary, ArmorBoughtThroughItsExplanationIsStoredAndShownAfterARestart) {
  Game("profile set stars=500 --profile " + profile);

  // The first press explains the line; the pop-up's BUY buys it.
  json open = Hangar(Tap(20, kArmorX, kArmorY), 50, 50);
  ASSERT_TRUE(open.is_object());
  EXPECT_EQ(Object(open, "Canvas/ShopMenu")["fields"]["Shop"]["currentStateArmor"], 0);
  EXPECT_TRUE(Object(open, "Canvas/ShopMenu/ExplanationPopUp/AnimationHolder/Content")["active"]);
  std::string shown = Game("profile show --profile " + profile);
  EXPECT_NE(shown.find("stars:      500\n"), std::string::npos) << "nothing bought yet\n" << shown;

  Hangar(Tap(20, kArmorX, kArmorY) + Tap(60, kBuyX, kBuyY), 100, 100);
  shown = Game("profile show --profile " + profile);
  EXPECT_NE(shown.find("  armor           1\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("stars:      300\n"), std::string::npos) << shown;

  // Started again: the line is explained (no "new" marker), shows its level and next price, and
  // a press buys at once.
  json again = Hangar(Tap(20, kArmorX, kArmorY), 40, 40);
  EXPECT_FALSE(Object(again, kArmorLine + "/UpgradeNameHolder/New")["active"]);
  EXPECT_TRUE(Object(again, kArmorLine + "/HeaderAndScaleHolder/State/Pip1")["active"]);
  EXPECT_EQ(Object(again, kArmorLine + "/HeaderAndScaleHolder/Price")["text"], "600");
  EXPECT_FALSE(Object(again, "Canvas/ShopMenu/ExplanationPopUp/AnimationHolder/Content")["active"]);
  EXPECT_EQ(
      Object(again,
             "Canvas/ShopMenu/HeaderShop/AnimationHolder/StarsNumber/StarsNumberShopText")["text"],
      "0");
  shown = Game("profile show --profile " + profile);
  EXPECT_NE(shown.find("  armor           2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("stars:      0\n"), std::string::npos) << shown;
}

}  // namespace
