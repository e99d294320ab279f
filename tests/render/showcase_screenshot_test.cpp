// Runs the game binary headless on the showcase scene and checks pixels of its screenshot.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Pixel {
  int r, g, b;
};

class ShowcaseShot : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // One file per test process: CTest runs the tests of this suite side by side.
    path_ = (std::filesystem::temp_directory_path() /
             ("kp_showcase_shot_" + std::to_string(::getpid()) + ".png"))
                .string();
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                      " --headless --scene Showcase --frames 2 --screenshot 2:" + path_;
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    surface_ = IMG_Load(path_.c_str());
    ASSERT_NE(surface_, nullptr) << IMG_GetError();
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface_);
    surface_ = rgba;
  }
  static void TearDownTestSuite() {
    if (surface_) SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  static Pixel At(int x, int y) {
    auto* p = static_cast<Uint8*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  static inline SDL_Surface* surface_ = nullptr;
  static inline std::string path_;
};

TEST_F(ShowcaseShot, IsTheDesignSize) {
  EXPECT_EQ(surface_->w, 540);
  EXPECT_EQ(surface_->h, 960);
}

TEST_F(ShowcaseShot, SpriteSitsWhereItsTransformSays) {
  // The tile's centre is world (-6, 10): screen (90, 180); its solid red corner covers 40..60,
  // 130..150.
  Pixel p = At(50, 140);
  EXPECT_GT(p.r, 240);
  EXPECT_LT(p.g, 20);
  EXPECT_LT(p.b, 20);
  Pixel outside = At(30, 140);  // left of the tile: the ground, not red
  EXPECT_FALSE(outside.r > 240 && outside.g < 20 && outside.b < 20);
}

TEST_F(ShowcaseShot, BarIsFilledHalfWay) {
  // The bar spans x 90..450 at y 150; filled to 0.5 its green ends near x 270.
  Pixel filled = At(150, 150), empty = At(400, 150);
  EXPECT_GT(filled.g, 150);
  EXPECT_LT(filled.r, 120);
  EXPECT_FALSE(empty.g > 150 && empty.r < 120) << "the right half is not filled";
  EXPECT_GT(At(255, 150).g, 150);
  EXPECT_FALSE(At(290, 150).g > 150 && At(290, 150).r < 120);
}

TEST_F(ShowcaseShot, TitleTextIsDrawn) {
  // "KOBBIN PLANE" in white across the top band.
  int white = 0;
  for (int y = 25; y < 100; ++y)
    for (int x = 40; x < 500; ++x) {
      Pixel p = At(x, y);
      if (p.r > 235 && p.g > 235 && p.b > 235) ++white;
    }
  EXPECT_GT(white, 1500);
}

}  // namespace

// The showcase's clip events, contacts and button, through the tree the binary dumps.
#include <fstream>
#include <nlohmann/json.hpp>

namespace {

std::string TextOf(const nlohmann::json& tree, const std::string& path) {
  for (auto& o : tree.at("objects"))
    if (o.at("path") == path) return o.value("text", "");
  return "(missing)";
}

TEST(ShowcaseRun, CountsClipEventsContactsAndTaps) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("kp_showcase_run_" + std::to_string(::getpid()));
  fs::create_directories(dir);
  std::ofstream(dir / "input.txt") << "# tap the button once\n10 down 270 870\n11 up 270 870\n";
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                    " --headless --scene Showcase --frames 200 --input " +
                    (dir / "input.txt").string() +
                    " --dump-tree 200:" + (dir / "tree.json").string();
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::ifstream in(dir / "tree.json");
  nlohmann::json tree = nlohmann::json::parse(in);
  EXPECT_EQ(tree.at("scene"), "Showcase");
  EXPECT_EQ(tree.at("frame"), 200);
  // The comet sweeps through the gate twice every 2 s, starting outside it; its clip's event at
  // 1 s fires once a pass.
  EXPECT_EQ(TextOf(tree, "Canvas/ContactsLabel"), "Contacts: 4");
  EXPECT_EQ(TextOf(tree, "Canvas/EventsLabel"), "Clip events: 2");
  EXPECT_EQ(TextOf(tree, "Canvas/TapsButton/Label"), "Taps: 1");
  fs::remove_all(dir);
}

}  // namespace

namespace {

// A sprite turned a quarter counter-clockwise: its red top-left corner ends at the bottom left,
// whichever way the renderer draws it (a kept turned copy for centred sprites, a turn on every
// draw for the others).
TEST(TurnedSprites, TurnCounterClockwiseOnEveryDrawingPath) {
  namespace fs = std::filesystem;
  std::string shot =
      (fs::temp_directory_path() / ("kp_turned_" + std::to_string(::getpid()) + ".png")).string();
  std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                    " --headless --content " + KP_TEST_DATA_DIR +
                    "/render --frames 1 --screenshot 1:" + shot;
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  SDL_Surface* loaded = IMG_Load(shot.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  auto red = [&](int x, int y) {
    auto* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 4;
    return p[0] > 220 && p[1] < 40 && p[2] < 40;
  };
  // Each tile spans 200 pixels: x 170..370; the upper one y 200..400, the lower one 560..760.
  for (int top : {200, 560}) {
    EXPECT_TRUE(red(185, top + 185))
        << "tile at " << top << ": the corner is not at the bottom left";
    EXPECT_FALSE(red(185, top + 15)) << "tile at " << top << ": the corner stayed at the top left";
    EXPECT_FALSE(red(355, top + 15)) << "tile at " << top << ": turned clockwise";
    EXPECT_FALSE(red(355, top + 185)) << "tile at " << top << ": turned half round";
  }
  SDL_FreeSurface(s);
  fs::remove(shot);
}

}  // namespace
