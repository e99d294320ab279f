/*
 * Collects name look-ups per component type by running a table of small declaring functions.
 * GameNeeds gives each row a TypeInfo of its own to write into, then files the recorded needs
 * under the row's type name in the returned ExtraNeeds. In the paths, [n] is a child by index and
 * braces spell out a family of names, so one line can stand for many look-ups.
 */
#pragma once
// What the game's components look up by name, by component. Each body is written as it will
// stand in the component's own KP_REGISTER block (t.NeedsObject(...) and so on); once a
// component declares its needs there, its row here goes.

#include "platform/engine/Registry.h"
#include "tests/engine/ContentNeeds.h"

namespace kptest {

// The declare member is a plain function pointer, so the lambdas in the table can't capture
// anything. The type string becomes the key in the map GameNeeds returns.
struct GameComponentNeeds {
  const char* type;
  void (*declare)(kp::NeedsBuilder& t);
};

inline const GameComponentNeeds kGameNeeds[] = {
    {"PlaneManager",
     [](kp::NeedsBuilder& t) {
       // Its first child holds the body.
       t.NeedsChild("[0]/KobbinPlane");
       t.NeedsChild("[0]/KobbinPlane/[0]");
       t.NeedsChild("[0]/FirePosition");
       t.NeedsChild("[0]/WingFirePosition");
       t.NeedsChild("[0]/SideFirePosition");
       t.NeedsChild("[0]/GunsHolder");
       // Both ends of a range count: Level{1..4} means Level1, Level2, Level3 and Level4, each of
       // them needed.
       t.NeedsChild("[0]/GunsHolder/MainGuns/Level{1..4}");
       t.NeedsChild("[0]/GunsHolder/WingGuns/Level{1..3}");
       t.NeedsChild("[0]/GunsHolder/SideGuns");
       t.NeedsChild("[0]/PlaneShadow");
       t.NeedsChild("[0]/Elipse");
       t.NeedsObject("GUICamera");
       t.NeedsObject("Bounds/BoundUpLeft");
       t.NeedsObject("Bounds/BoundDownRight");
       t.NeedsObject("PlaneReferences/KobbinPlaneArmor{2..3}Gameplay");
       t.NeedsObject("PlaneReferences/KobbinPlaneArmor{2..3}HIT");
       t.NeedsObject("ShopAndClouds/[0]");
       // NeedsClip names an object and a clip on it, unlike NeedsChildClip, whose path starts at
       // the component's own object. The Interface row needs StartCircleHolder as a child, so
       // renaming that object affects both rows.
       t.NeedsClip("StartCircleHolder", "StartCircleDisappear_Animation");
       // Names that a tap's hit on the interface camera is compared with.
       t.NeedsObject("ControlsType{1..2}");
       t.NeedsObject("Weapon{Laser,Tesla,Blades,Bomb}");
       // The main pools count from 0, which makes eleven templates, while the wing and side pools
       // start at 1 and make ten each.
       t.NeedsTemplate("Bullets/BulletPool{0..10}");
       t.NeedsTemplate("Bullets/WingBulletPool{1..10}");
       t.NeedsTemplate("Bullets/SideBulletPool{1..10}");
     }},
    {"Interface",
     [](kp::NeedsBuilder& t) {
       t.NeedsChild("StartCircleHolder");
       t.NeedsChild("MenuHolder/Menu/ControlsSelection");
       t.NeedsChildClip("MenuHolder/Menu", "PauseGame");
       t.NeedsChildClip("MenuHolder/Menu", "UnPauseGame");
     }},
    {"KobbinPlane",
     [](kp::NeedsBuilder& t) {
       // The stage label of the slow-time screen's header.
       t.NeedsObject("Canvas/SlowTimeScreen/[0]/[1]/[1]");
     }},
    {"SideBullet",
     [](kp::NeedsBuilder& t) {
       // The two sprites sit under different children, so reordering the first two children breaks
       // both paths.
       t.NeedsChild("[0]/Bullet_L");
       t.NeedsChild("[1]/Bullet_R");
     }},
    {"MenuManager", [](kp::NeedsBuilder& t) { t.NeedsChildClip("SlowTimeScreen", "Open"); }},
    {"PopUpHandler",
     [](kp::NeedsBuilder& t) {
       t.NeedsObject("Canvas");
       t.NeedsObject("{Tesla,Laser,Blades,Bomb}WeaponPriceText");
       t.NeedsObject("{Tesla,Laser,Blades,Bomb}NumberText");
       // The family may stand inside a name: this line asks for PowerUpTeslaHolder/[0]/ButtonBuy
       // and the same path for Laser, Blades and Bomb.
       t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/ButtonBuy");
       t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/ButtonUse");
       t.NeedsObject("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]/PowerUpIcon");
       t.NeedsClip("PowerUp{Tesla,Laser,Blades,Bomb}Holder/[0]", "BuyButtonGamePlayScale");
       t.NeedsObject("StarsNumberTextInSlowScreen");
       t.NeedsClip("StarsCounterHolder/[0]", "StarsCounterGamePlayScale");
       t.NeedsObject("CurrentStarsTextKeep");
       t.NeedsObject("StarsNumberTextKeepPlaying");
       t.NeedsClip("CurrentStarsHolder/[0]", "NotEnoughStars");
       t.NeedsObject("HighScoreStamp");
       t.NeedsObject("GameOverScoreText");
       t.NeedsObject("HighScoreHolder/AnimationHolder");
       t.NeedsClip("GUICamera/LoadingHolder 1/[0]", "LoadingArrival2New");
       t.NeedsChild("KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/Or");
       t.NeedsChild(
           "KeepPlayingPopUp/AnimationHolder/PopUpHolder/AnimationHolder/WatchVideoButton");
       t.NeedsChildClip("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
                        "ConfirmationMessageShow");
       t.NeedsChildClip("KeepPlayingPopUp/AnimationHolder/PopUpHolderNoVideo/AnimationHolder",
                        "ConfirmationMessageClose");
       t.NeedsChildClip("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
                        "ConfirmationMessageShow");
       t.NeedsChildClip("PausePopUp/AnimationHolder/PopUpHolderConfirmationMessage/AnimationHolder",
                        "ConfirmationMessageClose");
       // A scene need is met by the build list, not by an object in the scene being checked.
       t.NeedsScene("MainScene");
       t.NeedsScene("Woods");
     }},
};

inline ExtraNeeds GameNeeds() {
  ExtraNeeds out;
  for (const GameComponentNeeds& row : kGameNeeds) {
    // A fresh TypeInfo for each row keeps one component's needs from piling up in the next one's
    // entry.
    kp::TypeInfo scratch;
    kp::NeedsBuilder t(scratch);
    row.declare(t);
    out[row.type] = scratch.needs;
  }
  return out;
}

}  // namespace kptest
