/*
 * Builds an engine with the animation module and fixed 1/16 s frames, and diverts the log into
 * logs while a test lives.
 */
#include "tests/anim/AnimFixture.h"

namespace kp::animtest {

KP_REGISTER(AnimTestReceiver) {
  t.Op("Tick", &AnimTestReceiver::Tick);
  t.Op("Note", &AnimTestReceiver::Note);
  t.Op("HoldHere", &AnimTestReceiver::HoldHere);
}

void AnimTestReceiver::HoldHere() {
  log.push_back("hold");
  GetObject()->Get<Animation>()->State("Pause")->speed = 0;
}

AnimTest::AnimTest() {
  config.contentDir = KP_TEST_DATA_DIR "/anim";
  config.frameTime = kDt;
  engine = std::make_unique<Engine>(config);
  engine->AddModule(CreateAnimationModule(config));
  previous_ = Log::SetSink([this](const std::string& level, const std::string& line) {
    logs.push_back(level + ": " + line);
  });
}

// The sink captures this, so it must be put back before logs is destroyed; lines written while the
// engine shuts down go to the previous sink.
AnimTest::~AnimTest() {
  Log::SetSink(previous_);
  engine.reset();
}

// Added to an active object, the player could wake with no clips, so the object is switched off
// meanwhile; one that was inactive stays so.
Animation* AnimTest::Player(Object* o, std::vector<std::string> clips, bool playAutomatically) {
  bool active = o->ActiveSelf();
  o->SetActive(false);
  auto* a = o->Add<Animation>();
  a->clips = std::move(clips);
  a->playAutomatically = playAutomatically;
  o->SetActive(active);
  return a;
}

Animator* AnimTest::StatePlayer(Object* o, const std::string& controller) {
  bool active = o->ActiveSelf();
  o->SetActive(false);
  auto* a = o->Add<Animator>();
  a->controller = controller;
  o->SetActive(active);
  return a;
}

int AnimTest::LogsWith(const std::string& part) const {
  int n = 0;
  for (auto& l : logs) n += l.find(part) != std::string::npos;
  return n;
}

}  // namespace kp::animtest
