// The hangar played by the game binary headless (tests/data/shop: the hangar open on its own):
// armor bought through its explanation pop-up is in the stored profile, and a restart shows the
// line explained and the new level.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "tests/e2e/BinaryRun.h"

namespace {

using kptest::Object;
using kptest::Tap;
using nlohmann::json;

// Window points (pixels from the top left) of the armor line's buy button and of the pop-up's
// BUY, as the hangar lays them out.
constexpr int kArmorX = 434, kArmorY = 604;
constexpr int kBuyX = 270, kBuyY = 705;
const std::string kArmorLine =
    "Canvas/ShopMenu/UpgradeList/ScrollView/ScollingHolder/UpgradeArmorHolder";

class HangarBinary : public kptest::BinaryRun {
 protected:
  // The hangar for `frames` frames with `script`, the tree dumped after frame `at`.
  json Hangar(const std::string& script, long at, long frames) {
    return RunHeadless("--content " + std::string(KP_TEST_DATA_DIR) +
                           "/shop --scene ShopScene --frames " + std::to_string(frames),
                       script, {at})
        .at(at);
  }
};

TEST_F(HangarBinary, ArmorBoughtThroughItsExplanationIsStoredAndShownAfterARestart) {
  SetProfile("stars=500");

  // The first press explains the line; the pop-up's BUY buys it.
  json open = Hangar(Tap(20, kArmorX, kArmorY), 50, 50);
  ASSERT_TRUE(open.is_object());
  EXPECT_EQ(Object(open, "Canvas/ShopMenu")["fields"]["Shop"]["currentStateArmor"], 0);
  EXPECT_TRUE(Object(open, "Canvas/ShopMenu/ExplanationPopUp/AnimationHolder/Content")["active"]);
  std::string shown = ShowProfile();
  EXPECT_NE(shown.find("stars:      500\n"), std::string::npos) << "nothing bought yet\n" << shown;

  Hangar(Tap(20, kArmorX, kArmorY) + Tap(60, kBuyX, kBuyY), 100, 100);
  shown = ShowProfile();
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
  shown = ShowProfile();
  EXPECT_NE(shown.find("  armor           2\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find("stars:      0\n"), std::string::npos) << shown;
}

}  // namespace
