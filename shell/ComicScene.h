#pragma once
// The comic after the tutorial, on the comic's main camera (which carries a 3D shape over the
// whole view and the children "SkipText" and "BlackBackground"). A tap is a press and a release
// over the same object: the background shows "SkipText", a tap on it skips to the main scene.
// The comic's last clip event ends it the same way.

#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Registry.h"
#include "platform/engine/Singleton.h"

class ComicScene : public kp::Component, public kp::SceneSingleton<ComicScene> {
  KP_COMPONENT(ComicScene)
  std::string clickedItem;
  std::string releasedItem;

  void Start() override;
  void Update() override;
  // The name of the object under a screen point (a 3D cast from the main camera, 35 units at
  // most); empty when nothing is there.
  std::string RaycastFunction(kp::Vec3 screenPoint);
  // The skip: the music fades, the screen goes black, and a second later the main scene loads.
  kp::Routine OpenMainScene();
  // The comic's end: the same, with the background's shape switched off too.
  kp::Routine EndComic();

 private:
  kp::Routine Close(bool endOfComic);
  void SwitchOffShape(kp::Object* o);
  bool closing_ = false;
};
