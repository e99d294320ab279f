/*
 * Averages the rates of single frames over an interval, writes the mean to the text on the same
 * object, then starts the next interval from zero.
 */
#include "shell/HUDFPS.h"

#include <cstdio>

#include "platform/engine/Time.h"

KP_REGISTER(HUDFPS1) {
  t.Field("updateInterval", &HUDFPS1::updateInterval);
  t.View("frames", [](const HUDFPS1& h) { return h.frames; });
}
KP_REGISTER(HUDFPSnewUI) { t.Base<HUDFPS1>(); }

void HUDFPS1::Start() {
  timeleft = updateInterval;
  guiText1 = object().Get<kp::Text>();
}

void HUDFPS1::Update() {
  const float dt = kp::Time::deltaTime();
  timeleft -= dt;
  if (dt > 0) {
    // The frame time is scaled, so the time scale cancels out: at half speed a 60 FPS frame lasts
    // 1/120, and 0.5 divided by that is 60.
    accum += kp::Time::timeScale() / dt;
    ++frames;
  }
  if (timeleft > 0) return;
  if (frames > 0 && guiText1) {
    const float rate = accum / static_cast<float>(frames);
    char text[32];
    std::snprintf(text, sizeof text, "%.2f FPS", static_cast<double>(rate));
    guiText1->text = text;
    guiText1->color = rate < 25 ? kp::Color{1, 0.92f, 0.016f, 1} : kp::Color{0, 1, 0, 1};
  }
  accum = 0;
  frames = 0;
  timeleft = updateInterval;
}
