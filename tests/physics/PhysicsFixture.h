#pragma once
// A bare engine with the physics world, one physics step per frame, and objects that note every
// contact callback they get.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace kptest {

// Notes "Self>Other" on contact begin and "Self<Other" on contact end.
class ContactNotes : public kp::Component {
  KP_COMPONENT(ContactNotes)
  std::vector<std::string>* notes = nullptr;
  void OnTriggerEnter2D(kp::Collider2D& other) override { Note(">", other); }
  void OnTriggerExit2D(kp::Collider2D& other) override { Note("<", other); }

 private:
  void Note(const char* what, kp::Collider2D& other) {
    if (notes) notes->push_back(object().name + what + other.object().name);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  PhysicsTest() {
    engine.GetClock().fixedDeltaTime = static_cast<float>(engine.Config().frameTime);
    world = static_cast<kp::PhysicsWorld2D*>(
        engine.AddModule(kp::CreatePhysicsModule(engine.Config())));
  }

  // An object at (x, y) with a contact recorder.
  kp::Object* Make(const std::string& name, float x = 0, float y = 0,
                   kp::Object* parent = nullptr) {
    kp::Object* o = engine.CreateObject(name, parent);
    o->transform.localPosition = {x, y, 0};
    o->Add<ContactNotes>()->notes = &notes;
    return o;
  }
  template <class T>
  T* Shape(kp::Object* o) {
    return o->Add<T>();
  }
  // Runs frames (one physics step each) and hands back the notes taken meanwhile.
  std::vector<std::string> Step(int frames = 1) {
    notes.clear();
    for (int i = 0; i < frames; ++i) engine.Frame();
    return notes;
  }

  std::vector<std::string> notes;  // before the engine: its teardown still tells contacts ends
  kp::Engine engine;
  kp::PhysicsWorld2D* world = nullptr;
};

using Notes = std::vector<std::string>;

}  // namespace kptest
