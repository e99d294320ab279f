// Tree dumps: component field values under "fields", and where cameras and canvases draw each
// object under "screen" (window pixels from the top left); then the real "Woods" in flight.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/app/TreeDump.h"
#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRect.h"

namespace {

using nlohmann::json;

const json* Entry(const json& tree, const std::string& path) {
  for (auto& o : tree.at("objects"))
    if (o.at("path") == path) return &o;
  ADD_FAILURE() << "no object " << path << " in the dump";
  return nullptr;
}

json Rect(double x, double y, double w, double h) {
  return {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
}

TEST(TreeDump, FieldsOfEveryComponentAndScreenRectanglesOfDrawnObjects) {
  kp::EngineConfig config;
  config.contentDir = std::string(KP_TEST_DATA_DIR) + "/engine";
  kp::Engine engine(config);

  // A camera showing 18 x 32 units around (2, 0): 30 pixels a unit.
  kp::Object* cam = engine.CreateObject("Camera");
  cam->tag = "MainCamera";
  cam->transform.localPosition = {2, 0, -10};
  cam->Add<kp::Camera>();
  kp::Object* overlayCam = engine.CreateObject("MenuCamera");
  auto* oc = overlayCam->Add<kp::Camera>();
  oc->layers = {"Menus"};
  oc->overlay = true;
  oc->orthographicSize = 8;

  kp::Object* ship = engine.CreateObject("Ship");
  ship->transform.localPosition = {3, 2, 0};
  auto* sprite = ship->Add<kp::SpriteRenderer>();
  sprite->size = {2, 4};
  sprite->sprite = "plane/plane_body";
  kp::Object* hidden = engine.CreateObject("Hidden");  // a layer no camera draws
  hidden->layer = "UI";
  hidden->Add<kp::SpriteRenderer>()->size = {1, 1};
  kp::Object* menu = engine.CreateObject("Menu");  // drawn by the camera of its layer
  menu->layer = "Menus";
  menu->Add<kp::SpriteRenderer>()->size = {2, 2};

  kp::Object* canvas = engine.CreateObject("Canvas");
  canvas->Add<kp::Canvas>();
  kp::Object* bar = engine.CreateObject("Bar", canvas);
  auto* barRect = bar->Add<kp::UIRect>();
  barRect->anchorMin = {0, 1};
  barRect->anchorMax = {1, 1};
  barRect->pivot = {0.5f, 1};
  barRect->sizeDelta = {0, 100};
  kp::Object* button = engine.CreateObject("Pause", bar);
  auto* r = button->Add<kp::UIRect>();
  r->anchorMin = r->anchorMax = {1, 0.5f};
  r->pivot = {1, 0.5f};
  r->anchoredPosition = {-10, 0};
  r->sizeDelta = {80, 60};
  auto* b = button->Add<kp::Button>();
  b->onClick = "PauseGame";
  b->target = ship;
  button->Add<kp::Text>()->text = "II";
  engine.Frame();

  json tree = json::parse(kp::DumpTree(engine));
  const json* s = Entry(tree, "Ship");
  ASSERT_NE(s, nullptr);
  // (3, 2) is 1 right of and 2 above the camera: the centre at (300, 420); 2 x 4 units.
  EXPECT_EQ(s->at("screen"), Rect(270, 360, 60, 120));
  const json& sf = s->at("fields").at("SpriteRenderer");
  EXPECT_EQ(sf.at("sprite"), "plane/plane_body");
  EXPECT_EQ(sf.at("size"), json::array({2, 4}));
  EXPECT_EQ(sf.at("color"), json::array({1, 1, 1, 1}));
  EXPECT_EQ(Entry(tree, "Camera")->at("fields").at("Camera").at("orthographicSize"), 16);
  EXPECT_FALSE(Entry(tree, "Camera")->contains("screen")) << "cameras draw, they are not drawn";
  EXPECT_FALSE(Entry(tree, "Hidden")->contains("screen"));
  // The menu camera shows 16 units of height: 60 pixels a unit, centred on the origin.
  EXPECT_EQ(Entry(tree, "Menu")->at("screen"), Rect(210, 420, 120, 120));

  const json* p = Entry(tree, "Canvas/Bar/Pause");
  ASSERT_NE(p, nullptr);
  // The bar is the top 100 pixels; the button sits 10 from its right edge, centred in it.
  EXPECT_EQ(p->at("screen"), Rect(450, 20, 80, 60));
  EXPECT_EQ(p->at("position"), json::array({530, 910, 0})) << "its pivot, from the bottom left";
  EXPECT_EQ(Entry(tree, "Canvas/Bar")->at("screen"), Rect(0, 0, 540, 100));
  const json& bf = p->at("fields");
  EXPECT_EQ(bf.at("Button").at("onClick"), "PauseGame");
  EXPECT_EQ(bf.at("Button").at("target"), json({{"ref", "Ship"}}));
  EXPECT_EQ(bf.at("Button").at("pressedScale"), 0.94) << "as written, not as a float widens";
  EXPECT_EQ(bf.at("UIRect").at("sizeDelta"), json::array({80, 60}));
  EXPECT_EQ(bf.at("Text").at("text"), "II");
  EXPECT_EQ(p->at("text"), "II");
  EXPECT_EQ(Entry(tree, "Canvas")->at("fields").at("Canvas").at("referenceSize"),
            json::array({540, 960}));

  // A dump kept to some component types and paths: those objects, whole, in tree order; a path
  // keeps what lies under it, not what only starts with the same letters.
  kp::Object* barn = engine.CreateObject("CanvasBarn");
  barn->Add<kp::SpriteRenderer>();
  json only = json::parse(kp::DumpTree(engine, {"Camera", "Canvas/Bar"}));
  std::vector<std::string> paths;
  for (const json& o : only.at("objects")) paths.push_back(o.at("path"));
  std::vector<std::string> cameras;
  for (const json& o : tree.at("objects"))
    for (const json& c : o.at("components"))
      if (c == "Camera") cameras.push_back(o.at("path"));
  ASSERT_FALSE(cameras.empty());
  std::vector<std::string> expected = cameras;
  expected.push_back("Canvas/Bar");
  expected.push_back("Canvas/Bar/Pause");
  EXPECT_EQ(paths, expected);
  EXPECT_EQ(*Entry(only, "Canvas/Bar/Pause"), *p) << "a kept object is dumped whole";
}

// ---------------------------------------------------------------- the real game

struct Pixel {
  int r, g, b;
};

class WoodsDump : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    namespace fs = std::filesystem;
    dir_ = fs::temp_directory_path() / ("kp_woods_dump_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    // Tap the start circle, then fly with the finger held down.
    std::ofstream(dir_ / "input.txt") << "5 down 270 450\n6 up 270 450\n60 down 300 700\n";
    std::string cmd = std::string("SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ") + KP_GAME_BINARY +
                      " --headless --scene Woods --frames 150 --input " +
                      (dir_ / "input.txt").string() +
                      " --dump-tree 150:" + (dir_ / "tree.json").string() +
                      " --screenshot 150:" + (dir_ / "shot.png").string();
    ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    std::ifstream in(dir_ / "tree.json");
    tree_ = json::parse(in);
    SDL_Surface* shot = IMG_Load((dir_ / "shot.png").string().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    shot_ = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(shot);
  }
  static void TearDownTestSuite() {
    if (shot_) SDL_FreeSurface(shot_);
    shot_ = nullptr;
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  static Pixel At(int x, int y) {
    auto* p = static_cast<Uint8*>(shot_->pixels) + y * shot_->pitch + x * 4;
    return {p[0], p[1], p[2]};
  }
  // The centre of an object's screen rectangle.
  static std::pair<int, int> Centre(const json& o) {
    const json& s = o.at("screen");
    return {static_cast<int>(s.at("x").get<double>() + s.at("w").get<double>() / 2),
            static_cast<int>(s.at("y").get<double>() + s.at("h").get<double>() / 2)};
  }
  static inline std::filesystem::path dir_;
  static inline json tree_;
  static inline SDL_Surface* shot_ = nullptr;
};

TEST_F(WoodsDump, ShowsTheGameplayComponentsFieldValues) {
  const json* rig = Entry(tree_, "CameraRig");
  ASSERT_NE(rig, nullptr);
  EXPECT_GT(rig->at("position")[1].get<double>(), 5) << "in flight: the rig climbs";
  const json* plane = Entry(tree_, "KobbinPlaneGameplayHOLDER");
  ASSERT_NE(plane, nullptr);
  const json& fields = plane->at("fields");
  ASSERT_TRUE(fields.contains("PlaneManager")) << fields.dump();
  ASSERT_TRUE(fields.contains("KobbinPlane")) << fields.dump();
  const json& pm = fields.at("PlaneManager");
  EXPECT_GT(pm.at("fireRate").get<double>(), 0);
  EXPECT_EQ(pm.at("weaponLaser"), json({{"ref", "KobbinPlaneGameplayHOLDER/WeaponLaser"}}));
  // The run state shows through the components that keep it: in flight with the finger down.
  EXPECT_EQ(pm.at("controlType"), 1);
  EXPECT_EQ(pm.at("gameActive"), true);
  EXPECT_EQ(pm.at("normalTime"), true);
  EXPECT_EQ(pm.at("isShooting"), true);
  const json& kp = fields.at("KobbinPlane");
  EXPECT_EQ(kp.at("health"), 1000) << "a new profile's plane at full health";
  EXPECT_EQ(kp.at("healthStart"), 1000);
  EXPECT_EQ(kp.at("mainGunDamage"), 50);
  EXPECT_EQ(kp.at("stars"), 0);
  EXPECT_EQ(kp.at("maceDamage"), 165) << "stage 1";
  // Every component of every object has its entry.
  for (auto& o : tree_.at("objects"))
    for (auto& type : o.at("components"))
      EXPECT_TRUE(o.at("fields").contains(type.get<std::string>())) << o.at("path") << type;
}

TEST_F(WoodsDump, ThePauseButtonIsWhereItIsDrawn) {
  const json* pause = Entry(tree_, "Canvas/PauseButton");
  ASSERT_NE(pause, nullptr);
  ASSERT_TRUE(pause->contains("screen"));
  const json& s = pause->at("screen");
  EXPECT_NEAR(s.at("w").get<double>(), 88, 0.5);
  EXPECT_NEAR(s.at("h").get<double>(), 88, 0.5);
  auto [cx, cy] = Centre(*pause);
  EXPECT_NEAR(cx, 478, 1) << "where the scripted flight tests tap it";
  EXPECT_NEAR(cy, 62, 1);
  Pixel p = At(cx - 20, cy);  // the round blue button, beside its white bars
  EXPECT_GT(p.b, p.r + 60) << p.r << " " << p.g << " " << p.b;
  EXPECT_GT(p.b, 150);
}

TEST_F(WoodsDump, ThePlaneIsWhereItIsDrawn) {
  const json* body = Entry(tree_, "KobbinPlaneGameplayHOLDER/BodyHolder/KobbinPlane");
  ASSERT_NE(body, nullptr);
  ASSERT_TRUE(body->contains("screen"));
  auto [cx, cy] = Centre(*body);
  // The red fuselage, just below the cockpit at the sprite's centre.
  int red = 0;
  for (int dy = -12; dy <= 12; ++dy) {
    Pixel p = At(cx, cy + dy);
    if (p.r > 150 && p.r > p.g + 60 && p.r > p.b + 60) ++red;
  }
  EXPECT_GT(red, 5) << "around " << cx << ", " << cy;
}

}  // namespace
