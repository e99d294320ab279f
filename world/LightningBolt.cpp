/*
 * Seeds the Renderer's material once, in Awake; an object without a Renderer is left alone.
 */
#include "world/LightningBolt.h"

#include "platform/engine/Random.h"
#include "platform/render/Renderer.h"

KP_REGISTER(LightningBolt) {}

void LightningBolt::Awake() {
  if (auto* renderer = object().Get<kp::Renderer>())
    renderer->material.SetFloat("_StartSeed", kp::Random::value() * 1000);
}
