/*
 * Types a line into a label against a clock and finds the scene objects the bubbles need by name.
 * The lookups return null for a missing object, and the helpers that change a face or play a clip
 * then do nothing.
 */
#include "bosses/DialogTyping.h"

#include "platform/anim/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/render/Image.h"
#include "shell/SoundManager.h"

namespace dialog {

namespace {

// Bytes of the letter starting at `at`: 1, or the length of a UTF-8 sequence.
size_t LetterLength(const std::string& s, size_t at) {
  auto lead = static_cast<unsigned char>(s[at]);
  // The lead byte tells the length: 0xC3 starts a letter of 2 bytes, 0xE2 one of 3.
  size_t n = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence cut off by the end of the string takes just the bytes left.
  return at + n <= s.size() ? n : s.size() - at;
}

void TypingSound() {
  SoundManager* sound = SoundManager::Instance();
  if (!sound) return;
  if (sound->dialogTextTyping && sound->dialogTextTyping->IsPlaying()) return;
  sound->Play_DialogTextTyping();
}

}  // namespace

Typist& Typing() {
  static Typist typist;
  return typist;
}

// `text` and `message` are kept by value across the waits, but `run` is a reference and must
// outlive the routine.
kp::Routine Typist::TypeLetters(const RunState& run, kp::Ptr<kp::Text> text, std::string message,
                                float letterPause, bool realTime) {
  auto now = [realTime] { return realTime ? kp::Time::unscaledTime() : kp::Time::time(); };
  double due = now();
  if (text) text->text.reserve(text->text.size() + message.size());
  for (size_t at = 0; at < message.size();) {
    size_t n = LetterLength(message, at);
    bool held = run.dialogKobbin.dialogPressed;
    if (!held) TypingSound();
    if (text) text->text.append(message, at, n);
    at += n;
    // `due` grows from its own last value, not from the clock. With a pause of 0.05, a frame 0.2
    // seconds after the first letter brings the next four together.
    due += held ? kHeldPause : letterPause;
    double left = due - now();
    if (left <= 0) continue;
    if (realTime)
      co_await kp::RealSeconds(static_cast<float>(left));
    else
      co_await kp::Seconds(static_cast<float>(left));
  }
}

kp::Object* ObjectNamed(const char* name) {
  kp::Engine& engine = kp::Engine::Current();
  kp::Object* found = engine.Find(name);
  // The full walk is made only when the engine's own search finds nothing; the first match is
  // kept.
  if (!found)
    engine.ForEachObject([&](kp::Object& o) {
      if (!found && o.name == name) found = &o;
    });
  return found;
}

kp::Text* TextNamed(const char* name) {
  kp::Object* o = ObjectNamed(name);
  return o ? o->Get<kp::Text>() : nullptr;
}

void ShowFace(const std::string& reference) {
  kp::Object* from = ObjectNamed(reference.c_str());
  kp::Object* to = ObjectNamed("BossFace");
  auto* source = from ? from->Get<kp::Image>() : nullptr;
  auto* face = to ? to->Get<kp::Image>() : nullptr;
  if (source && face) face->sprite = source->sprite;
}

void PlayBubble(const char* holder, const char* clip) {
  kp::Object* bubble = ObjectNamed(holder);
  kp::Object* animated = bubble ? bubble->Find("AnimationHolder") : nullptr;
  if (auto* anim = animated ? animated->Get<kp::Animation>() : nullptr) anim->Play(clip);
}

}  // namespace dialog
