// The HUD's star counter shows the stars the player holds, from the first frame of a run.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/plane/WoodsRun.h"

namespace {

std::string HudStars(const woods::Dump& d) {
  const std::string suffix = "/StarsText";
  for (auto& o : d.tree.at("objects")) {
    std::string path = o.at("path");
    if (path.size() > suffix.size() && path.ends_with(suffix) && path.find("HUD") != path.npos)
      return o.value("text", "(no text)");
  }
  return "(no HUD StarsText)";
}

TEST(HudStars, TheCounterShowsTheStarsOfTheProfile) {
  std::string profile = woods::MakeProfile("stars=500");
  auto run = woods::Run("5 down 270 450\n6 up 270 450\n", {2, 60}, 60, "--profile " + profile);
  std::filesystem::remove_all(std::filesystem::path(profile).parent_path());
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(HudStars(run[2]), "500");
  EXPECT_EQ(HudStars(run[60]), "500");
}

}  // namespace
