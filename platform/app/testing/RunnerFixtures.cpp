// Components the end-to-end tests of the headless runner place in their fixture scenes
// (tests/data/runner). They are built into the binary so that a fixture scene can use them.
#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Registry.h"
#include "platform/store/Store.h"

namespace kp {

// Puts its object at the pointer while the pointer is held: screen pixels times
// `unitsPerPixel`.
class TestPointerFollower : public Component {
  KP_COMPONENT(TestPointerFollower)
  float unitsPerPixel = 0.01f;
  void Update() override {
    if (!Input::GetPointer() && !Input::GetPointerUp()) return;
    Vec2 p = Input::PointerPosition();
    transform().SetPosition({p.x * unitsPerPixel, p.y * unitsPerPixel, transform().Position().z});
  }
};
KP_REGISTER(TestPointerFollower) { t.Field("unitsPerPixel", &TestPointerFollower::unitsPerPixel); }

// Deactivates `target` when the pointer is released.
class TestReleaseSwitch : public Component {
  KP_COMPONENT(TestReleaseSwitch)
  Ptr<Object> target;
  void Update() override {
    if (Input::GetPointerUp() && target) target->SetActive(false);
  }
};
KP_REGISTER(TestReleaseSwitch) { t.Field("target", &TestReleaseSwitch::target); }

// Sets the time scale to `scale` when the back key is released.
class TestBackTimeScale : public Component {
  KP_COMPONENT(TestBackTimeScale)
  float scale = 0;
  void Update() override {
    if (Input::GetBackKeyUp()) Time::setTimeScale(scale);
  }
};
KP_REGISTER(TestBackTimeScale) { t.Field("scale", &TestBackTimeScale::scale); }

// Moves its object `speed` units a scaled second to the right.
class TestDrifter : public Component {
  KP_COMPONENT(TestDrifter)
  float speed = 1;
  void Update() override { transform().Translate({speed * Time::deltaTime(), 0, 0}); }
};
KP_REGISTER(TestDrifter) { t.Field("speed", &TestDrifter::speed); }

// Loads `scene` in frame `frame`.
class TestSceneSwitch : public Component {
  KP_COMPONENT(TestSceneSwitch)
  std::string scene;
  long frame = -1;
  void Update() override {
    if (Time::frameCount() == frame) Engine::Current().LoadScene(scene);
  }
};
KP_REGISTER(TestSceneSwitch) {
  t.Field("scene", &TestSceneSwitch::scene);
  t.Field("frame", &TestSceneSwitch::frame);
}

// Keeps the frame of the application's quit in the profile under `key`.
class TestQuitRecorder : public Component {
  KP_COMPONENT(TestQuitRecorder)
  std::string key = "QuitFrame";
  void OnApplicationQuit() override { Store::SetInt(key, static_cast<int>(Time::frameCount())); }
};
KP_REGISTER(TestQuitRecorder) { t.Field("key", &TestQuitRecorder::key); }

}  // namespace kp
