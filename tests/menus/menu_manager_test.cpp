// The main scene's menu manager, in this process on the real "MainScene": what the main menu
// shows at start, the back key by the screen that is open, the click of a return to the main
// menu, the hangar's one-time introduction, the toggled panels; and, on a small canvas, the
// start of a gameplay scene loaded in the middle of a run.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menus/Menu.h"
#include "menus/MenuManager.h"
#include "menus/MenuRunState.h"
#include "menus/PlaneControlSettings.h"
#include "plane/KobbinPlane.h"
#include "platform/anim/Animation.h"
#include "platform/anim/AnimationSystem.h"
#include "platform/audio/AudioSystem.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/render/Text.h"
#include "platform/store/Store.h"
#include "shell/AdsManager.h"
#include "shell/RunState.h"
#include "shell/SoundManager.h"

namespace {

// Answers the shop's operation the back key calls while its explanation is open.
class ExplanationProbe : public kp::Component {
  KP_COMPONENT(ExplanationProbe)
  int hidden = 0;
  // Counts the calls, so a test can see that the back key reached the shop.
  void HideExplanationPopUp() { ++hidden; }
};

// Registers the method under its operation name, so that the call made by name finds the probe.
KP_REGISTER(ExplanationProbe) {
  t.Op("HideExplanationPopUp", &ExplanationProbe::HideExplanationPopUp);
}

class MainSceneMenus : public ::testing::Test {
 protected:
  // The sound switches are static and outlive a test. They are set on here because many checks
  // listen for the button click.
  void SetUp() override {
    kp::Store::UseMemory();
    ResetMenus();
    SoundManager::soundOn = SoundManager::musicOn = 1;
  }
  void TearDown() override {
    engine.reset();
    ResetMenus();
    SoundManager::soundOn = SoundManager::musicOn = 1;
    kp::Store::UseMemory();
  }

  // Resets nothing, so whatever a test puts in the store or in Menus() beforehand is what the
  // scene starts from. The new engine is built before the assignment frees the old one, so tests
  // that load in a loop drop theirs first.
  void Load() {
    engine = std::make_unique<kp::Engine>();
    engine->AddModule(kp::CreatePhysicsModule(engine->Config()));
    engine->AddModule(kp::CreateAnimationModule(engine->Config()));
    engine->AddModule(kp::CreateAudioModule(engine->Config()));
    std::string error;
    ASSERT_TRUE(engine->LoadSceneNow("MainScene", &error)) << error;
    engine->Frame();
    manager = engine->FindPath("Canvas")->Get<MenuManager>();
    ASSERT_NE(manager, nullptr);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) engine->Frame();
  }
  // The key is down for a single frame, and that frame is run here.
  void Back() {
    kp::InputEvents e;
    e.back = true;
    engine->Frame(e);
  }
  kp::Object* At(const std::string& path) {
    kp::Object* o = engine->FindPath(path);
    EXPECT_NE(o, nullptr) << path;
    return o;
  }
  Menu* MenuAt(const std::string& name) { return At("Canvas/" + name)->Get<Menu>(); }
  std::string Current() { return manager->CurrentMenu->GetObject()->name; }
  // The manager's screen state: 1 on the main menu, 2 on a sub-menu, 3 while the shop's
  // explanation is open.
  int PopupType() { return Menus().menuManager.popupType; }
  bool Clicking() { return SoundManager::Instance()->buttonClick->IsPlaying(); }
  // A click still sounding would make the next check for a click pass by itself, so tests wait
  // here between two openings. The wait gives up after 300 frames and fails.
  void WaitForSilence() {
    for (int i = 0; i < 300 && Clicking(); ++i) engine->Frame();
    ASSERT_FALSE(Clicking());
  }
  // The parts of the shop the manager reaches, made when the shop's screen lacks them.
  kp::Object* ShopPart(const std::string& path) {
    kp::Object* at = At("Canvas/ShopMenu");
    size_t from = 0;
    while (from <= path.size()) {
      size_t slash = path.find('/', from);
      // For "HeaderShop/AnimationHolder" the first slash is at 10, giving "HeaderShop", and the
      // search goes on from 11. With no slash left, the rest of the path is the last name.
      std::string name =
          path.substr(from, slash == std::string::npos ? std::string::npos : slash - from);
      kp::Object* next = at->ChildNamed(name);
      at = next ? next : engine->CreateObject(name, at);
      if (slash == std::string::npos) break;
      from = slash + 1;
    }
    return at;
  }

  std::unique_ptr<kp::Engine> engine;
  MenuManager* manager = nullptr;
};

TEST_F(MainSceneMenus, TheMainMenuStartsWithTheBestScoreTheBadgeAndTheLogo) {
  struct Case {
    const char* what;
    int bestScore;  // -1: no profile yet
    int affordable;
    bool scoreShown;
  } cases[] = {
      {"a new player", -1, 0, false},
      {"a best score of 0", 0, 2, false},
      {"a best score and upgrades to buy", 1234, 3, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kp::Store::UseMemory();
    // With -1 no plane record is written, so the scene starts from a store without a profile.
    if (c.bestScore >= 0) {
      MainRun().kobbinPlane.highScore = c.bestScore;
      KobbinPlane::SavePlaneState(MainRun().kobbinPlane);
    }
    Menus().shopNotification.numberNotification = c.affordable;
    Load();
    EXPECT_EQ(Current(), "MainMenu");
    EXPECT_EQ(PopupType(), 1);
    // A stored best score of 0 is treated like no score at all: the line stays hidden.
    EXPECT_EQ(At("Canvas/MainMenu/BestScore")->ActiveSelf(), c.scoreShown);
    if (c.scoreShown) {
      EXPECT_EQ(At("Canvas/MainMenu/BestScore/BestScoreText")->Get<kp::Text>()->text, "1234");
    }
    kp::Object* badge = At("Canvas/MainMenu/ButtonShop/AnimationHolder");
    // The shop counts the affordable upgrades when it is created; the badge shows its count.
    const int count = Menus().shopNotification.numberNotification;
    EXPECT_EQ(badge->Find("AvailablePurchases")->Get<kp::Text>()->text, std::to_string(count));
    // The badge moves only while there is something to buy; with a count of 0 it keeps still.
    EXPECT_EQ(badge->Get<kp::Animation>()->IsPlaying(), count > 0);
    auto* logo = At("Canvas/MainMenu/SkarnelLogoHolder")->Child(0)->Get<kp::Animator>();
    EXPECT_TRUE(logo->IsInState("SkarnelLogoArriving"));
    for (const char* hidden : {"ShopMenu", "SettingsMenu", "MapMenu", "StoryMenu"})
      EXPECT_FALSE(At(std::string("Canvas/") + hidden)->ActiveSelf()) << hidden;
    // Frees this engine before the next case changes the store and loads its own.
    engine.reset();
  }
}

TEST_F(MainSceneMenus, TheBackKeyAnswersTheScreenThatIsOpen) {
  Load();
  // Sits on the shop's object, where the manager sends the operation that hides the explanation.
  ExplanationProbe* probe = At("Canvas/ShopMenu")->Add<ExplanationProbe>();
  struct Case {
    const char* what;
    std::function<void()> open;
    int popupType;
    const char* after;  // the menu open after the back key
    int interstitials, explanationsHidden;
  };
  // On the main menu the back key asks for one interstitial and stays there; from a sub-menu it
  // returns without one. With the explanation open it hides just that, and the shop remains the
  // current menu.
  const Case cases[] = {
      {"the main menu", [] {}, 1, "MainMenu", 1, 0},
      {"the settings", [&] { manager->ShowMenuNamed("SettingsMenu"); }, 2, "MainMenu", 0, 0},
      {"the world map", [&] { manager->ShowMenuMapBottom(); }, 2, "MainMenu", 0, 0},
      {"the story", [&] { manager->ShowMenuStory(); }, 2, "MainMenu", 0, 0},
      {"the shop's explanation",
       [&] {
         manager->ShowMenuNamed("ShopMenu");
         Menus().menuManager.popupType = 3;  // as the shop's ShowExplanationPopUp sets it
       },
       3, "ShopMenu", 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Every case begins from a settled main menu, so none depends on the screen the case before
    // left open.
    manager->ShowMenuNamed("MainMenu");
    Frames(30);
    c.open();
    Frames(30);
    ASSERT_EQ(PopupType(), c.popupType);
    // Both counters keep growing over the whole test, so the cases compare differences, not
    // totals.
    const int asked = AdsManager::InterstitialsAsked(), hidden = probe->hidden;
    Back();
    Frames(30);
    EXPECT_EQ(Current(), c.after);
    EXPECT_EQ(AdsManager::InterstitialsAsked() - asked, c.interstitials);
    EXPECT_EQ(probe->hidden - hidden, c.explanationsHidden);
    EXPECT_TRUE(MenuAt(c.after)->IsOpen());
    // The shop case is left out, since its screen has to stay open.
    if (std::string(c.after) == "MainMenu") {
      EXPECT_EQ(PopupType(), 1);
      for (const char* other : {"SettingsMenu", "MapMenu", "StoryMenu", "ShopMenu"})
        EXPECT_FALSE(At(std::string("Canvas/") + other)->ActiveSelf()) << other << " faded away";
    }
  }
}

// The click answers a return to the main menu, never its first showing, not even after a run
// whose pop-ups left the manager's screen state at "a sub-menu".
TEST_F(MainSceneMenus, TheMainMenuClicksOnlyOnAReturn) {
  // Left over from a run, this 2 looks like an open sub-menu, so the first showing could be
  // mistaken for a return and click. Loading must stay silent and put the state back to 1.
  Menus().menuManager.popupType = 2;
  Load();
  EXPECT_FALSE(Clicking()) << "the scene's first showing";
  EXPECT_EQ(PopupType(), 1);
  manager->ShowMenuNamed("SettingsMenu");
  EXPECT_TRUE(Clicking()) << "a sub-menu opens";
  WaitForSilence();
  manager->ShowMenuNamed("MainMenu");
  EXPECT_TRUE(Clicking()) << "back on the main menu";
  WaitForSilence();
  // From the main menu to itself is no return, so there is no click even though the menu is shown
  // again.
  manager->ShowMenuNamed("MainMenu");
  EXPECT_FALSE(Clicking()) << "already on the main menu";
}

TEST_F(MainSceneMenus, TheFirstShopOpeningAfterTheTutorialPlaysTheIntroductionOnce) {
  struct Case {
    const char* what;
    int tutorial;  // the stored "TutorialCompleted"
    int storedAfter;
    bool introduction;
  } cases[] = {
      {"just after the tutorial", 1, 2, true},
      {"introduction already seen", 2, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    kp::Store::UseMemory();
    // A stored 1 means the tutorial is done and the introduction still to come; 2 means it has
    // been seen.
    kp::Store::SetInt("TutorialCompleted", c.tutorial);
    Load();
    // The parts must exist before the shop opens, because the manager looks for them then. The
    // background is switched off so that its activation can be noticed.
    kp::Object* black = ShopPart("BossHealthArmorScoreHolder/BlackBackground");
    ShopPart("BossHealthArmorScoreHolder/AnimationHolder");
    black->SetActive(false);
    kp::Object* header = ShopPart("HeaderShop/AnimationHolder/StarsNumber/StarsNumberShopText");
    auto* text = header->Get<kp::Text>() ? header->Get<kp::Text>() : header->Add<kp::Text>();
    Menus().shop.stars = 345;

    manager->ShowMenuNamed("ShopMenu");
    // Checked without running a frame: opening the shop writes the held stars into the header at
    // once.
    EXPECT_EQ(text->text, "345");
    EXPECT_EQ(PopupType(), 2);
    // The 2 is stored on opening, before the introduction appears, so leaving the shop early does
    // not earn a second one.
    EXPECT_EQ(kp::Store::GetInt("TutorialCompleted"), c.storedAfter);
    // The introduction is delayed: after 20 frames the background must still be off, and after 40
    // it must be on.
    Frames(20);
    EXPECT_FALSE(black->ActiveSelf()) << "half a second later";
    Frames(20);
    EXPECT_EQ(black->ActiveSelf(), c.introduction);

    // Later openings leave it alone.
    black->SetActive(false);
    manager->ShowMenuNamed("MainMenu");
    Frames(30);
    manager->ShowMenuNamed("ShopMenu");
    Frames(60);
    EXPECT_FALSE(black->ActiveSelf());
    engine.reset();
  }
}

TEST_F(MainSceneMenus, ASecondPressOfTheSameOpenButtonClosesItsPanel) {
  Load();
  manager->ShowMenuNamed("SettingsMenu");
  Frames(30);
  // The manager takes paths relative to the canvas, so this one has no "Canvas/" in front, unlike
  // those given to At.
  const std::string help = "SettingsMenu/SteeringHelp";
  auto* bubble = At("Canvas/" + help)->Get<kp::Animator>();
  manager->PlayOpenAnimationAt(help);
  EXPECT_TRUE(bubble->GetBool("IsOpen"));
  // The manager remembers the open panel. That is how it tells a second press of the same button,
  // which closes, from a press of another, which switches.
  EXPECT_EQ(manager->openObject.Get(), bubble);
  manager->PlayOpenAnimationAt(help);
  EXPECT_FALSE(bubble->GetBool("IsOpen")) << "the second press";
  EXPECT_EQ(manager->openObject.Get(), nullptr);

  // Another panel opened closes the first.
  auto* story = At("Canvas/StoryMenu")->Get<kp::Animator>();
  // The second press above closed the bubble, so it is opened again to give the story panel
  // something to replace.
  manager->PlayOpenAnimationAt(help);
  manager->PlayOpenAnimationAt("StoryMenu");
  EXPECT_FALSE(bubble->GetBool("IsOpen"));
  EXPECT_TRUE(story->GetBool("IsOpen"));
  EXPECT_TRUE(At("Canvas/StoryMenu")->ActiveSelf()) << "an inactive panel is woken";
  EXPECT_EQ(manager->openObject.Get(), story);
}

// The settings read what is stored when the panel first opens, and each choice takes effect at
// once and is stored.
TEST_F(MainSceneMenus, TheSettingsShowWhatIsStoredAndStoreEachChoice) {
  // Stored before Load with values that differ from the fixture's defaults: the sound is on in
  // SetUp, so seeing it off proves that the store was read.
  kp::Store::SetInt("ControlType", 2);
  kp::Store::SetInt("SoundOn", 0);
  kp::Store::SetInt("MusicOn", 1);
  Load();
  manager->ShowMenuNamed("SettingsMenu");
  Frames(30);
  auto* settings = At("Canvas/SettingsMenu")->Get<PlaneControlSettings>();
  const std::string steering = "Canvas/SettingsMenu/Panel/Steering/";
  auto* finger = At(steering + "ButtonFingerControl")->Get<kp::Image>();
  auto* parallel = At(steering + "ButtonParallelControl")->Get<kp::Image>();
  // The chosen steering button is fully opaque and the other half transparent. Control type 2
  // lights the parallel button and 1 the finger button.
  auto tints = [&](float fingerAlpha, float parallelAlpha) {
    EXPECT_FLOAT_EQ(finger->color.a, fingerAlpha);
    EXPECT_FLOAT_EQ(parallel->color.a, parallelAlpha);
  };
  EXPECT_EQ(MainRun().planeManager.controlType, 2);
  tints(0.5f, 1);
  // The mark stands for "off": shown while the switch is 0, hidden while it is 1.
  EXPECT_TRUE(settings->MarkShown(PlaneControlSettings::kSoundMark)) << "the sound is off";
  EXPECT_FALSE(settings->MarkShown(PlaneControlSettings::kMusicMark));

  settings->ActivateFingerControl();
  EXPECT_EQ(MainRun().planeManager.controlType, 1);
  EXPECT_EQ(kp::Store::GetInt("ControlType"), 1);
  tints(1, 0.5f);

  // The switch has to be on before the click is played, or the click that confirms it would be
  // muted.
  settings->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 1);
  EXPECT_TRUE(Clicking()) << "the sound coming back answers with a click";
  EXPECT_FALSE(settings->MarkShown(PlaneControlSettings::kSoundMark));
  EXPECT_EQ(kp::Store::GetInt("SoundOn"), 1);

  kp::AudioSource* music = SoundManager::Instance()->menuMusic.Get();
  // Started here so that switching the music off has something to stop.
  SoundManager::Instance()->Play_MenuMusic();
  ASSERT_TRUE(music->IsPlaying());
  settings->MusicOnOff();
  EXPECT_FALSE(music->IsPlaying());
  EXPECT_EQ(SoundManager::musicOn, 0);
  EXPECT_TRUE(settings->MarkShown(PlaneControlSettings::kMusicMark));
  EXPECT_EQ(kp::Store::GetInt("MusicOn"), 0);
  EXPECT_EQ(kp::Store::GetInt("SoundOn"), 1) << "both switches are stored together";
  // Switching the music back on also starts it again, with no separate call to play it.
  settings->MusicOnOff();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_EQ(kp::Store::GetInt("MusicOn"), 1);

  settings->SoundOnOff();
  EXPECT_EQ(SoundManager::soundOn, 0);
  EXPECT_TRUE(settings->MarkShown(PlaneControlSettings::kSoundMark));
  EXPECT_EQ(kp::Store::GetInt("SoundOn"), 0);
}

TEST_F(MainSceneMenus, ASceneLoadWithoutANameOnlyLogs) {
  Load();
  std::vector<std::string> lines;
  // Setting a sink hands back the one before. It must be restored before the test ends, because
  // this one holds a reference to the local list.
  auto old =
      kp::Log::SetSink([&](const std::string&, const std::string& line) { lines.push_back(line); });
  manager->LoadScene("");
  manager->LoadSceneAsync("");
  // Gives an asynchronous load time to happen, so an unchanged scene name means that neither call
  // started one.
  Frames(3);
  kp::Log::SetSink(std::move(old));
  EXPECT_EQ(engine->ActiveScene()->Name(), "MainScene");
  // One line from each of the two calls.
  EXPECT_EQ(std::count(lines.begin(), lines.end(), "Can't load scene: Level name to set"), 2);
}

// A gameplay canvas: the flight's overlay is the current menu, the empty menu waits.
class GameplayStart : public ::testing::Test {
 protected:
  void TearDown() override {
    // The cases write straight into the shared run state, which would otherwise carry over into
    // later tests.
    ResetRun(Family::Main);
    kp::Store::UseMemory();
  }
};

TEST_F(GameplayStart, ASceneLoadedMidRunGoesOnInFlight) {
  struct Case {
    const char* what;
    const char* current;
    int stage;
    bool checkpoint;
    // True needs all three: the overlay as current menu, a stage above 1 and no checkpoint start.
    // Each of the other cases breaks one of these and must leave the menu alone.
    bool midRun;  // gameStarted set and the empty menu shown
  } cases[] = {
      {"a later stage of the run", "Overlay", 2, false, true},
      {"a start from a checkpoint", "Overlay", 3, true, false},
      {"a first stage opened by itself", "Overlay", 1, false, false},
      {"the main menu", "MainMenu", 2, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MainRun().levelGenerator.currentStage = c.stage;
    MainRun().levelGenerator.checkpoint = c.checkpoint;
    // Cleared for each case, so a true value afterwards can only come from the manager's start.
    MainRun().popUpHandler.gameStarted = false;
    kp::Engine engine;
    engine.AddModule(kp::CreateAnimationModule(engine.Config()));
    kp::Object* canvas = engine.CreateObject("Canvas");
    auto* manager = canvas->Add<MenuManager>();
    // Builds the least a menu needs here: a rectangle and a canvas group are added before the Menu
    // itself.
    auto menu = [&](const char* name) {
      kp::Object* o = engine.CreateObject(name, canvas);
      o->Add<kp::UIRect>();
      o->Add<kp::CanvasGroup>();
      return o->Add<Menu>();
    };
    // Both menus are assigned before the first frame, in which the manager starts and decides
    // whether the run goes on.
    manager->CurrentMenu = menu(c.current);
    manager->EmptyMenu = menu("EmptyMenu");
    engine.Frame();
    EXPECT_EQ(MainRun().popUpHandler.gameStarted, c.midRun);
    // In the first case the empty menu has taken the overlay's place; in the others the menu set
    // above is still current.
    EXPECT_EQ(manager->CurrentMenu->GetObject()->name, c.midRun ? "EmptyMenu" : c.current);
  }
}

}  // namespace
