/*
 * Runs the hangar shop screen: it shows the level and price of each upgrade line, sells levels for
 * stars and redraws the plane to match. Awake loads the profile, finds the scene parts and fills
 * them; then the registered ops drive the screen. Press either opens the explanation pop-up, calls
 * Buy or signals a lack of stars. Buying from the pop-up goes through BuyFromInfoScreen, which
 * marks the line as explained and presses it again. Levels are reached through Level, some held
 * here and some in the shared ShopState, which also holds the stars.
 */
#include "menus/Shop.h"

#include "menus/Menu.h"
#include "menus/PopUpParts.h"
#include "menus/ShopNotificationClass.h"
#include "platform/anim/Animation.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/Store.h"
#include "platform/ui/UIRect.h"
#include "profile/StoreKeys.h"
#include "shell/SoundManager.h"

using shop::kFullLevel;
using shop::kLineCount;
using shop::kLines;

namespace {

constexpr const char* kStarsText = "HeaderShop/AnimationHolder/StarsNumber/StarsNumberShopText";
constexpr const char* kHeaderAnimation = "HeaderShop/AnimationHolder";
constexpr const char* kNoStarsState = "HangarNoStars";
constexpr const char* kPopUp = "ExplanationPopUp/AnimationHolder";
// One clip serves both ways: ShowExplanationPopUp plays it at speed 1 and HideExplanationPopUp at
// speed -1.
constexpr const char* kArrival = "ExplanationPopUpArrival";
constexpr const char* kIntroBackground = "BossHealthArmorScoreHolder/BlackBackground";
constexpr const char* kIntroAnimation = "BossHealthArmorScoreHolder/AnimationHolder";
constexpr const char* kIntroDeparting = "HangarIntroDeparting";
// The parts of the menu that the explanation pop-up and the introduction cover.
constexpr std::array<const char*, 4> kCovered{"Hangar", "UpgradeList", "HeaderShop", "ButtonBack"};

// A descendant of `root` named `name`, active or not, depth first.
kp::Object* Below(kp::Object* root, const std::string& name) {
  if (!root) return nullptr;
  for (int i = 0; i < root->ChildCount(); ++i) {
    kp::Object* c = root->Child(i);
    if (c->name == name) return c;
    if (kp::Object* found = Below(c, name)) return found;
  }
  return nullptr;
}

// Gives null both when the object is missing and when it lacks the component, so callers test the
// result. The search stays under the given root; the scene-wide look-up is made for its log entry
// and its result is dropped.
template <class T>
T* ComponentBelow(kp::Object* root, const std::string& name) {
  kp::Object* o = Below(root, name);
  if (!o) popups::Named(name.c_str());  // logs the miss through the scene-wide look-up
  return o ? o->Get<T>() : nullptr;
}

}  // namespace

KP_REGISTER(Shop) {
  t.Field("Blue", &Shop::Blue);
  t.Field("Green", &Shop::Green);
  t.Field("Grey", &Shop::Grey);
  t.View("stars", [](const Shop&) { return Shop::State().stars; });
  t.View("currentStateHealth", [](const Shop& s) { return s.currentStateHealth; });
  t.View("currentStateArmor", [](const Shop& s) { return s.currentStateArmor; });
  t.View("currentStateMainGun", [](const Shop& s) { return s.currentStateMainGun; });
  t.View("currentStateWingGun", [](const Shop& s) { return s.currentStateWingGun; });
  t.View("currentStateSideGun", [](const Shop& s) { return s.currentStateSideGun; });
  t.View("currentStateMagnet", [](const Shop& s) { return s.currentStateMagnet; });
  t.View("currentStateShield", [](const Shop& s) { return s.currentStateShield; });
  t.View("currentStateDoubleStars", [](const Shop& s) { return s.currentStateDoubleStars; });
  // These four levels, like the stars, are read from the shared state and not from the component.
  t.View("currentStateBomb", [](const Shop&) { return Shop::State().currentStateBomb; });
  t.View("currentStateTesla", [](const Shop&) { return Shop::State().currentStateTesla; });
  t.View("currentStateLaser", [](const Shop&) { return Shop::State().currentStateLaser; });
  t.View("currentStateBlades", [](const Shop&) { return Shop::State().currentStateBlades; });
  t.View("clickedUpgrade", [](const Shop& s) { return s.clickedUpgrade; });
  t.View("availablePurchases", [](const Shop& s) { return s.availablePurchases; });
  t.Op("UpgradeHealth", &Shop::UpgradeHealth);
  t.Op("UpgradeArmor", &Shop::UpgradeArmor);
  t.Op("UpgradeMainGun", &Shop::UpgradeMainGun);
  t.Op("UpgradeWingGun", &Shop::UpgradeWingGun);
  t.Op("UpgradeSideGun", &Shop::UpgradeSideGun);
  t.Op("UpgradeMagnet", &Shop::UpgradeMagnet);
  t.Op("UpgradeShield", &Shop::UpgradeShield);
  t.Op("UpgradeDoubleStars", &Shop::UpgradeDoubleStars);
  t.Op("UpgradeBomb", &Shop::UpgradeBomb);
  t.Op("UpgradeTesla", &Shop::UpgradeTesla);
  t.Op("UpgradeLaser", &Shop::UpgradeLaser);
  t.Op("UpgradeBlades", &Shop::UpgradeBlades);
  t.Op("SetClickedUpgrade", &Shop::SetClickedUpgrade);
  t.Op("ShowExplanationPopUp", &Shop::ShowExplanationPopUp);
  t.Op("HideExplanationPopUp", &Shop::HideExplanationPopUp);
  t.Op("BuyFromInfoScreen", &Shop::BuyFromInfoScreen);
  t.Op("SetColorStateShop", &Shop::SetColorStateShop);
  t.Op("SavePlaneState", &Shop::SavePlaneState);
  t.Op("DeactivateUpgradeButton", &Shop::DeactivateUpgradeButton);
  t.Op("HideHangarIntroduction", &Shop::HideHangarIntroduction);

  t.NeedsChild(kStarsText);
  t.NeedsChildClip(kHeaderAnimation, kNoStarsState);
  t.NeedsChildClip(kPopUp, kArrival);
  t.NeedsChild(kIntroBackground);
  t.NeedsChildClip(kIntroAnimation, kIntroDeparting);
  t.NeedsChild("{Hangar,UpgradeList,HeaderShop,ButtonBack}");
  // The object names are put together from the line's name here as in shop::HolderName and
  // shop::ButtonName, so renaming a line means changing this list, the table and the scene
  // together.
  for (const char* name : {"Health", "Armor", "MainGun", "WingGun", "SideGun", "Magnet", "Shield",
                           "DoubleStars", "Bomb", "Tesla", "Laser", "Blades"}) {
    std::string holder = std::string("ScollingHolder/Upgrade") + name + "Holder";
    t.NeedsObject(holder + "/HeaderAndScaleHolder/Price");
    t.NeedsObject(holder + "/HeaderAndScaleHolder/State/[{0..9}]");
    t.NeedsObject(holder + "/Upgrade" + name + "Button/BuyPlus");
    t.NeedsObject(holder + "/UpgradeNameHolder");
  }
  // Health is left out because its first press buys directly and never opens the explanation.
  const std::string explained =
      "{Armor,MainGun,WingGun,SideGun,Magnet,Shield,DoubleStars,Bomb,Tesla,Laser,Blades}";
  t.NeedsObject("ScollingHolder/[{1..11}]/[1]/[1]");
  t.NeedsObject("ReferenceImageExplanation" + explained);
  t.NeedsObject("{ExplanationImage,UpgradePriceText,UpgradeTitleText,UpgradeDescriptionText}");
  t.NeedsObject("KobbinPlane/[{1,2}]");
  t.NeedsObject("{KobbinPlaneArmorLvl1,KobbinPlaneArmorLvl2,MainGun,SideGun,WingGun}");
  t.NeedsObject("GunLvl{1..3}Reference");
  t.NeedsObject("{Armor,WingGun,MainGun,SideGun}Particles");
}

kp::Object* Shop::Part(const std::string& path) const { return GetObject()->Find(path); }

// Returns a reference so that ++Level(line) in Buy changes the right store, whether a field here
// or the shared state. A number outside the named lines falls through to the blades level, so a
// line that comes from outside has to be range-checked first, as BuyFromInfoScreen does.
int& Shop::Level(int line) {
  ShopState& s = State();
  switch (line) {
    case shop::kHealth:
      return currentStateHealth;
    case shop::kArmor:
      return currentStateArmor;
    case shop::kMainGun:
      return currentStateMainGun;
    case shop::kWingGun:
      return currentStateWingGun;
    case shop::kSideGun:
      return currentStateSideGun;
    case shop::kMagnet:
      return currentStateMagnet;
    case shop::kShield:
      return currentStateShield;
    case shop::kDoubleStars:
      return currentStateDoubleStars;
    case shop::kBomb:
      return s.currentStateBomb;
    case shop::kTesla:
      return s.currentStateTesla;
    case shop::kLaser:
      return s.currentStateLaser;
    default:
      return s.currentStateBlades;
  }
}

// The price table is indexed by the current level, so this is the cost of the next one: at level 3
// it is entry 3, which buys level 4. A full line gives 0, which would look affordable; callers
// that decide on a purchase therefore test the level against kFullLevel as well.
int Shop::Price(int line) const {
  int level = Level(line);
  return level >= 0 && level < kFullLevel ? (*kLines[line].prices)[level] : 0;
}

// The order matters: the levels must be loaded before the plane, prices and tints are drawn, and
// the scene parts must be found before anything writes to them.
void Shop::Awake() {
  // The profile first: the other menus read it when they start.
  LoadProfile();
  kp::Object* root = GetObject();
  ExplanationPopUp = Part(kPopUp);
  introBackground_ = Part(kIntroBackground);
  // The hangar model and its gun icons.
  MainGun = ComponentBelow<kp::Image>(root, "MainGun");
  SideGun = ComponentBelow<kp::Image>(root, "SideGun");
  WingGun = ComponentBelow<kp::Image>(root, "WingGun");
  SetHangarVisuals();
  // The lines.
  scollingHolder_ = Below(root, "ScollingHolder");
  if (!scollingHolder_) popups::Named("ScollingHolder");
  for (int i = 0; i < kLineCount; ++i) {
    LinePart& p = lines_[i];
    kp::Object* holder = scollingHolder_ ? scollingHolder_->Find(shop::HolderName(i)) : nullptr;
    // A line without a holder keeps its parts null; ShowLevel and SetColorStateShop test each
    // part, so the other lines still work.
    if (!holder) continue;
    if (kp::Object* o = holder->Find("HeaderAndScaleHolder/Price")) p.price = o->Get<kp::Text>();
    p.priceStar = holder->Find("HeaderAndScaleHolder/StarIcon");
    p.pips = holder->Find("HeaderAndScaleHolder/State");
    if (kp::Object* b = holder->Find(shop::ButtonName(i))) {
      p.button = b->Get<kp::Button>();
      p.buttonImage = b->Get<kp::Image>();
      if (kp::Object* plus = b->Find("BuyPlus")) p.plus = plus->Get<kp::Image>();
    }
    if (kp::Object* plate = holder->Find("UpgradeNameHolder"))
      p.namePlate = plate->Get<kp::Image>();
    // Unlike the parts above, the marker is found by position: child i of the holder list must be
    // line i, and the marker is the second child of that child's second child. Reordering the list
    // in the scene would hide the wrong markers.
    kp::Object* line = scollingHolder_->Child(i);
    kp::Object* first = line ? line->Child(1) : nullptr;
    p.newMarker = first ? first->Child(1) : nullptr;
  }
  // Has to follow the loop above, since it switches off the markers found there.
  LoadFlags();
  // The explanation pop-up's parts and the star counter.
  ExplanationImage = ComponentBelow<kp::Image>(root, "ExplanationImage");
  UpgradeInfoPriceText = ComponentBelow<kp::Text>(root, "UpgradePriceText");
  UpgradeTitleText = ComponentBelow<kp::Text>(root, "UpgradeTitleText");
  UpgradeDescriptionText = ComponentBelow<kp::Text>(root, "UpgradeDescriptionText");
  if (kp::Object* o = Part(kStarsText)) starsNumberTextShop = o->Get<kp::Text>();
  ShowStars();
  SetColorStateShop();
  for (int i = 0; i < kLineCount; ++i) ShowLevel(i);
  // Hands the number of lines that can be bought right now to the notification class, once the
  // profile's stars and levels are in place.
  ShopNotificationClass::numberNotification() = ShopNotification();
}

void Shop::Start() {
  // Effects muted by the main menu's logo come back on here (never stored), then the music.
  if (SoundManager::forceTurnOff) {
    SoundManager::soundOn = 1;
    SoundManager::forceTurnOff = false;
  }
  if (SoundManager* s = popups::Sound()) s->Play_MenuMusic();
  // Created with the scene but not shown yet: the hangar steps out of the drawing and the taps
  // until the menu manager opens it.
  if (auto* menu = GetObject()->Get<Menu>(); menu && !menu->IsOpen()) GetObject()->SetActive(false);
}

// Compares the wanted state with the last one applied and acts only on a change. This is also what
// gives the taps back after a closing, because neither HideExplanationPopUp nor
// HideHangarIntroduction does it.
void Shop::Update() {
  // Nothing under the explanation pop-up or the hangar introduction answers a tap.
  bool covered = explanationOpen_ || (introBackground_ && introBackground_->ActiveInHierarchy());
  if (covered == !hangarAnswering_) return;
  SetHangarAnswering(!covered);
}

// Recording the state first keeps Update from applying the same one again on the next frame.
void Shop::SetHangarAnswering(bool answering) {
  hangarAnswering_ = answering;
  for (const char* name : kCovered) popups::SetAnswering(Part(name), answering);
}

void Shop::LoadFlags() {
  using profile::kUpgradesStatesInfoKey;
  if (kp::Store::HasKey(kUpgradesStatesInfoKey)) {
    // A shorter text (damaged, or from an older game) reads "0" for the lines it lacks; it is
    // written again only when a flag changes.
    upgradesStatesInfo = shop::SplitFlags(kp::Store::GetString(kUpgradesStatesInfoKey));
  } else {
    // With no stored text, each line starts as not yet explained, and that is saved at once.
    upgradesStatesInfo.assign(kLineCount, "0");
    kp::Store::SetString(kUpgradesStatesInfoKey, shop::JoinFlags(upgradesStatesInfo));
    kp::Store::Save();
  }
  for (int i = 1; i < kLineCount; ++i)
    if (upgradesStatesInfo[i] == "1" && lines_[i].newMarker) lines_[i].newMarker->SetActive(false);
}

void Shop::ShowStars() {
  if (starsNumberTextShop) starsNumberTextShop->text = std::to_string(State().stars);
}

// Redraws one line from its level. At level 3 the pips with index 0 to 2 are on and the rest off.
// A full line shows "FULL", loses its star icon and has its button disabled; nothing here enables
// the button again.
void Shop::ShowLevel(int line) {
  LinePart& p = lines_[line];
  int level = Level(line);
  bool full = level >= kFullLevel;
  if (p.price) p.price->text = full ? "FULL" : std::to_string(Price(line));
  if (full && p.button) p.button->interactable = false;
  if (p.priceStar) p.priceStar->SetActive(!full);
  if (kp::Object* pips = p.pips.Get())
    for (int k = 0; k < pips->ChildCount(); ++k) pips->Child(k)->SetActive(k < level);
}

// Runs over all lines, not just the one bought, because spending stars can put other lines out of
// reach. A price equal to the stars still counts as affordable.
void Shop::SetColorStateShop() {
  for (int i = 0; i < kLineCount; ++i) {
    LinePart& p = lines_[i];
    bool affordable = Level(i) < kFullLevel && State().stars >= Price(i);
    kp::Color tint = affordable ? Green : Grey;
    if (p.buttonImage) p.buttonImage->color = tint;
    if (p.plus) p.plus->color = tint;
    if (p.namePlate) p.namePlate->color = affordable ? Blue : kp::Color{1, 1, 1, 1};
  }
}

// Counts the lines that are not full and whose next level the stars cover. Each line is judged
// against the whole purse: with 100 stars and three lines at 60 the count is 3, though only one
// can be bought.
int Shop::ShopNotification() {
  int count = 0;
  for (int i = 0; i < kLineCount; ++i)
    if (Level(i) < kFullLevel && Price(i) <= State().stars) ++count;
  availablePurchases = count;
  return count;
}

// The explanation comes before the price check, so a first press spends nothing. The line counts
// as explained only after BuyFromInfoScreen has set its flag; closing the pop-up without buying
// leaves it to open again on the next press.
void Shop::Press(int line) {
  if (Level(line) >= kFullLevel) return;
  // Every line but health explains itself on its first press, affordable or not.
  bool explained = line == shop::kHealth || upgradesStatesInfo[line] == "1";
  if (!explained) {
    SetClickedUpgrade(line);
    ShowExplanationPopUp();
    return;
  }
  if (State().stars >= Price(line))
    Buy(line);
  else
    NotEnoughStars();
}

// Does not check the price or the level itself; Press does both before calling it.
void Shop::Buy(int line) {
  if (SoundManager* s = popups::Sound()) s->Play_UpgradePlane();
  // Must come before the level goes up, because Price reads the current level and would otherwise
  // charge for the following one.
  State().stars -= Price(line);
  ShowStars();
  int level = ++Level(line);
  AnaliticForHangarUpgrades(level, kLines[line].name);
  ShowLevel(line);
  SetColorStateShop();
  // Saved only after both the stars and the level have changed, so the profile holds the two
  // together.
  SavePlaneState();
  ShowPurchaseVisuals(line, level);
}

void Shop::NotEnoughStars() {
  popups::Play(Part(kHeaderAnimation), kNoStarsState);
  if (SoundManager* s = popups::Sound()) s->Play_NotEnoughStars();
}

// Fills the pop-up for a line and remembers the number for BuyFromInfoScreen. The number is kept
// even when it is out of range, which is why the purchase checks it again.
void Shop::SetClickedUpgrade(int number) {
  clickedUpgrade = number;
  if (number < 1 || number >= kLineCount) return;
  const shop::Line& line = kLines[number];
  if (UpgradeTitleText) UpgradeTitleText->text = line.title;
  if (UpgradeDescriptionText) UpgradeDescriptionText->text = line.description;
  // The picture is borrowed from a reference image in the scene; if that is missing, the previous
  // sprite stays.
  auto* reference = ComponentBelow<kp::Image>(GetObject(), shop::ReferenceImageName(number));
  if (ExplanationImage && reference) ExplanationImage->sprite = reference->sprite;
  if (UpgradeInfoPriceText)
    UpgradeInfoPriceText->text =
        Level(number) >= kFullLevel ? "FULL" : std::to_string(Price(number));
}

// Opens the pop-up with whatever SetClickedUpgrade last put into it, so that call has to come
// first.
void Shop::ShowExplanationPopUp() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  auto* anim = ExplanationPopUp ? ExplanationPopUp->Get<kp::Animation>() : nullptr;
  if (kp::AnimationState* state = anim ? anim->State(kArrival) : nullptr) {
    // Forwards from where it is: the start, or the middle of a closing.
    state->speed = 1;
    anim->Play(kArrival);
  }
  Menus().menuManager.popupType = 3;
  explanationOpen_ = true;
  // Applied at once and not left to Update, so that the parts underneath stop answering in this
  // same call.
  SetHangarAnswering(false);
}

// Clears explanationOpen_ but leaves the hangar's taps to Update, which also checks the
// introduction before giving them back.
void Shop::HideExplanationPopUp() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  auto* anim = ExplanationPopUp ? ExplanationPopUp->Get<kp::Animation>() : nullptr;
  if (kp::AnimationState* state = anim ? anim->State(kArrival) : nullptr) {
    // The arrival backwards: from its end, or from where an unfinished arrival is.
    if (!anim->IsPlaying(kArrival)) state->SetNormalizedTime(0.99999f);
    state->speed = -1;
    anim->Play(kArrival);
  }
  Menus().menuManager.popupType = 2;
  explanationOpen_ = false;
}

void Shop::BuyFromInfoScreen() {
  int line = clickedUpgrade;
  // Only a line the pop-up explains, and not yet full, can be bought here.
  if (line < 1 || line >= kLineCount || Level(line) >= kFullLevel) return;
  // Checked before the flag is set: without enough stars the line stays unexplained and the pop-up
  // stays open.
  if (Price(line) > State().stars) {
    NotEnoughStars();
    return;
  }
  // Has to be set before Press, which would otherwise open the explanation again and buy nothing.
  upgradesStatesInfo[line] = "1";
  kp::Store::SetString(profile::kUpgradesStatesInfoKey, shop::JoinFlags(upgradesStatesInfo));
  if (lines_[line].newMarker) lines_[line].newMarker->SetActive(false);
  Press(line);  // explained now: it buys (and saves)
  HideExplanationPopUp();
}

// Writes one key per level number, not per line, and only if it is absent: the first line to reach
// level 2 writes that key, and a second line reaching 2 changes nothing. Levels outside 1 to
// kFullLevel are ignored.
void Shop::AnaliticForHangarUpgrades(int levelOfUpgrade, std::string /*nameOfUpgrade*/) {
  if (levelOfUpgrade < 1 || levelOfUpgrade > kFullLevel) return;
  std::string key = profile::UpgradeLevelKey(levelOfUpgrade);
  if (!kp::Store::HasKey(key)) kp::Store::SetInt(key, levelOfUpgrade);
}

void Shop::HideHangarIntroduction() {
  if (SoundManager* s = popups::Sound()) s->Play_ButtonClick();
  popups::Play(Part(kIntroAnimation), kIntroDeparting);
  // Switching the background off is what Update looks at, so the hangar can answer again without
  // waiting for the departing clip to end.
  if (introBackground_) introBackground_->SetActive(false);
}

// --- the hangar model ---

// The gun icons follow the levels the same way at creation and at a purchase: a side or wing
// gun not bought shows no icon; levels 1 to 3 take "GunLvl1Reference", 4 to 7
// "GunLvl2Reference", 8 and above "GunLvl3Reference". The main gun keeps its own icon below 4.
void Shop::SetGunIcon(kp::Image* icon, int level, bool keepBelowFour) {
  // For a wing gun, level 0 turns the icon off and leaves the sprite alone, while level 5 turns it
  // on with the second reference. A main gun at level 2 finds no reference and returns unchanged.
  if (!icon) return;
  if (!keepBelowFour) icon->SetEnabled(level > 0);
  const char* reference = level >= 8                     ? "GunLvl3Reference"
                          : level >= 4                   ? "GunLvl2Reference"
                          : level >= 1 && !keepBelowFour ? "GunLvl1Reference"
                                                         : nullptr;
  if (!reference) return;
  if (auto* image = ComponentBelow<kp::Image>(GetObject(), reference)) icon->sprite = image->sprite;
}

// Brings the model to the loaded levels at creation, without particles. Armor below 4 leaves the
// scene's own look; 5 hides the first tier and shows child 1 of the plane, 9 shows child 2.
void Shop::SetHangarVisuals() {
  kp::Object* root = GetObject();
  kp::Object* plane = Below(root, "KobbinPlane");
  kp::Object* tier1 = Below(root, "KobbinPlaneArmorLvl1");
  if (currentStateArmor >= 4 && plane && tier1) {
    tier1->SetActive(false);
    if (kp::Object* tier = plane->Child(currentStateArmor >= 8 ? 2 : 1)) tier->SetActive(true);
  }
  SetGunIcon(MainGun.Get(), currentStateMainGun, true);
  SetGunIcon(SideGun.Get(), currentStateSideGun, false);
  SetGunIcon(WingGun.Get(), currentStateWingGun, false);
}

void Shop::PlayParticles(const char* name) {
  if (auto* p = ComponentBelow<kp::ParticleSystem>(GetObject(), name)) p->Play();
}

// Changes the model only at the levels where its look changes, so a step from 5 to 6 does nothing
// here. Lines with no part on the model end in the default case.
void Shop::ShowPurchaseVisuals(int line, int level) {
  bool threshold = level == 4 || level == 8;
  switch (line) {
    case shop::kArmor: {
      if (!threshold) return;
      PlayParticles("ArmorParticles");
      kp::Object* root = GetObject();
      kp::Object* plane = Below(root, "KobbinPlane");
      // Hides the tier being left before showing the next: level 4 replaces the first with child
      // 1, level 8 replaces the second with child 2.
      if (kp::Object* old =
              Below(root, level == 4 ? "KobbinPlaneArmorLvl1" : "KobbinPlaneArmorLvl2"))
        old->SetActive(false);
      if (kp::Object* tier = plane ? plane->Child(level == 4 ? 1 : 2) : nullptr)
        tier->SetActive(true);
      return;
    }
    case shop::kWingGun:
      // Level 1 counts here because the wing and side guns first appear when bought; the main gun
      // below has no such step.
      if (level != 1 && !threshold) return;
      PlayParticles("WingGunParticles");
      SetGunIcon(WingGun.Get(), level, false);
      return;
    case shop::kSideGun:
      if (level != 1 && !threshold) return;
      PlayParticles("SideGunParticles");
      SetGunIcon(SideGun.Get(), level, false);
      return;
    case shop::kMainGun:
      if (!threshold) return;
      PlayParticles("MainGunParticles");
      SetGunIcon(MainGun.Get(), level, true);
      return;
    default:
      return;
  }
}
