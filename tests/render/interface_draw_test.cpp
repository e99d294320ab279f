// How the interface is drawn: a button that cannot be pressed shows its image dimmed, without
// its image's colour being changed.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/RenderSystem.h"
#include "platform/ui/Button.h"

namespace kp {
namespace {

class InterfaceDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    render =
        static_cast<RenderSystem*>(engine.AddModule(CreateRenderModule(engine.Config(), nullptr)));
    canvas = engine.CreateObject("Canvas");
    canvas->Add<Canvas>();
  }
  // A white square button of 100 pixels centred at canvas point (x, y).
  Button* MakeButton(const std::string& name, float x, float y, Object* parent = nullptr) {
    Object* o = engine.CreateObject(name, parent ? parent : canvas);
    auto* r = o->Add<UIRect>();
    r->anchorMin = r->anchorMax = {0, 0};
    r->anchoredPosition = {x, y};
    r->sizeDelta = {100, 100};
    o->Add<Image>()->color = {1, 1, 1, 1};
    return o->Add<Button>();
  }
  // The red channel at a canvas point (origin bottom left), from a screenshot of the frame.
  int RedAt(float x, float y) {
    namespace fs = std::filesystem;
    std::string path =
        (fs::temp_directory_path() / ("kp_ui_draw_" + std::to_string(::getpid()) + ".png"))
            .string();
    render->DrawNow();
    std::string error;
    EXPECT_TRUE(render->SaveScreenshot(path, &error)) << error;
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return -1;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    int px = static_cast<int>(x), py = s->h - 1 - static_cast<int>(y);
    int red = static_cast<Uint8*>(s->pixels)[py * s->pitch + px * 4];
    SDL_FreeSurface(s);
    fs::remove(path);
    return red;
  }

  Engine engine;
  RenderSystem* render = nullptr;
  Object* canvas = nullptr;
};

TEST_F(InterfaceDraw, ButtonsThatCannotBePressedAreDimmed) {
  Button* open = MakeButton("Open", 100, 100);
  Button* closed = MakeButton("Closed", 300, 100);
  closed->interactable = false;
  Object* panel = engine.CreateObject("Panel", canvas);
  auto* group = panel->Add<CanvasGroup>();
  group->interactable = false;
  MakeButton("InLockedPanel", 100, 500, panel);
  Button* off = MakeButton("SwitchedOff", 300, 500);
  off->interactable = false;
  off->SetEnabled(false);  // a switched-off button no longer says anything about its image
  engine.Frame();
  EXPECT_EQ(RedAt(100, 100), 255);
  EXPECT_NEAR(RedAt(300, 100), 128, 1);
  EXPECT_NEAR(RedAt(100, 500), 128, 1) << "a panel that is not interactable dims its buttons";
  EXPECT_EQ(RedAt(300, 500), 255);
  EXPECT_EQ(closed->GetObject()->Get<Image>()->color.a, 1) << "the image keeps its own colour";

  closed->interactable = true;
  open->interactable = false;
  group->interactable = true;
  engine.Frame();
  EXPECT_NEAR(RedAt(100, 100), 128, 1);
  EXPECT_EQ(RedAt(300, 100), 255);
  EXPECT_EQ(RedAt(100, 500), 255);
}

}  // namespace
}  // namespace kp
