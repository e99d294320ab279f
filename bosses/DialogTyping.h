#pragma once
// What the two dialog bubbles share: typing a line letter by letter into a text label, and
// playing a bubble's clip.

#include <string>
#include <utility>

#include "platform/engine/Ptr.h"
#include "platform/engine/Routine.h"
#include "platform/render/Text.h"
#include "shell/RunState.h"

namespace dialog {

inline constexpr float kLetterPause = 0.05f;  // seconds a letter
inline constexpr float kHeldPause = 0.01f;    // while the player holds the screen

// Appends the letters of `message` to `text` one at a time (a letter of several UTF-8 bytes
// counts as one), `letterPause` apart, or kHeldPause apart while `run` says the screen is held;
// the typing sound is started whenever it is not already playing, except while held. Letters
// are due at fixed times from the first, so when a frame is longer than a pause the late ones
// come together in that frame and a line takes its length times the pause at any frame rate.
// Ends one pause after the last letter. With `realTime` the pauses are of the unscaled clock
// (a line typed while the game is slowed almost to a stop).
// (A routine is a member function of one object that lives as long as the process, as every
// compiler the project builds with takes it.)
struct Typist {
  kp::Routine TypeLetters(const RunState& run, kp::Ptr<kp::Text> text, std::string message,
                          float letterPause, bool realTime = false);
};
Typist& Typing();
inline kp::Routine TypeLetters(const RunState& run, kp::Ptr<kp::Text> text, std::string message,
                               float letterPause, bool realTime = false) {
  return Typing().TypeLetters(run, text, std::move(message), letterPause, realTime);
}

// Plays `clip` on the bubble `holder` ("BossDialogHolder") at its child "AnimationHolder".
void PlayBubble(const char* holder, const char* clip);

// The text label of the scene object `name`, inactive ones too; null when there is none.
kp::Text* TextNamed(const char* name);
kp::Object* ObjectNamed(const char* name);

// The bubble's face "BossFace" takes the sprite of the hidden image `reference`.
void ShowFace(const std::string& reference);

}  // namespace dialog
