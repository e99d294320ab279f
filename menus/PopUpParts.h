#pragma once
// Looking up the parts of the pop-up screens. The screens start hidden, so their parts are
// found among inactive objects too.

#include <string>

#include "platform/engine/Object.h"
#include "platform/render/Text.h"

class PlaneManager;
class SoundManager;

namespace popups {

kp::Object* Named(const char* name);
kp::Text* TextOf(const char* name);
void SetText(kp::Text* text, int value);
// The part `name` under the first child of a weapon holder ("ButtonUse", "PowerUpIcon", ...).
kp::Object* Part(kp::Object* holder, const char* name);
// Plays `state` on the object's animator, or the clip of that name on its clip player; false
// when it has neither.
bool Play(kp::Object* o, const std::string& state);
// The same on the object at `path`, under `root` or else anywhere.
void PlayState(kp::Object* root, const std::string& path, const std::string& state);
// Lets the buttons under `o` answer, or not.
void SetAnswering(kp::Object* o, bool answering);
SoundManager* Sound();
// The loading curtain closes under the plane's interface camera, with the door's sound.
void PlayLoadingCurtain(PlaneManager* plane);

}  // namespace popups
