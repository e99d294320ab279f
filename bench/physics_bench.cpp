// One physics step: shapes brought to their moved objects, contacts found, begins and ends told.
//   BM_Step2000MovingTriggers: 2,000 trigger circles and boxes wandering over a field, each
//     touching about one other at a time, so that contacts begin and end every step.
//   BM_StepTypicalScene: a level's 400 shapes: fast bullets, enemies on kinematic bodies, stars
//     and power-ups under holders, concave obstacles, labyrinth walls, the plane with its shield.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

class BenchContactCounter : public kp::Component {
  KP_COMPONENT(BenchContactCounter)
  static inline long events = 0;
  void OnTriggerEnter2D(kp::Collider2D&) override { ++events; }
  void OnTriggerExit2D(kp::Collider2D&) override { ++events; }
};
KP_REGISTER(BenchContactCounter) {}

struct Mover {
  kp::Object* obj;
  kp::Vec2 v;
};

// Moves the objects and keeps them inside [0, w] x [0, h].
void Move(std::vector<Mover>& movers, float dt, float w, float h) {
  for (Mover& m : movers) {
    kp::Vec3& p = m.obj->transform.localPosition;
    p.x += m.v.x * dt;
    p.y += m.v.y * dt;
    if (p.x < 0 || p.x > w) m.v.x = -m.v.x;
    if (p.y < 0 || p.y > h) m.v.y = -m.v.y;
  }
}

void Report(benchmark::State& state, kp::PhysicsWorld2D& world, long steps) {
  state.counters["shapes"] = world.ShapeCount();
  state.counters["contacts"] = world.ContactCount();
  state.counters["events/step"] =
      static_cast<double>(BenchContactCounter::events) / static_cast<double>(std::max(steps, 1L));
}

void BM_Step2000MovingTriggers(benchmark::State& state) {
  kp::Engine engine;
  auto* world =
      static_cast<kp::PhysicsWorld2D*>(engine.AddModule(kp::CreatePhysicsModule(engine.Config())));
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  const float w = 80, h = 120, dt = 0.02f;
  std::vector<Mover> movers;
  for (int i = 0; i < 2000; ++i) {
    kp::Object* o = engine.CreateObject("Shape");
    o->transform.localPosition = {unit(rng) * w, unit(rng) * h, 0};
    o->transform.SetLocalEulerAngles({0, 0, unit(rng) * 360});
    if (i % 2)
      o->Add<kp::CircleCollider2D>()->radius = 0.5f;
    else
      o->Add<kp::BoxCollider2D>()->size = {1, 0.8f};
    o->Add<BenchContactCounter>();
    float speed = 3 + unit(rng) * 5, dir = unit(rng) * 2 * kp::kPi;
    movers.push_back({o, {speed * std::cos(dir), speed * std::sin(dir)}});
  }
  for (int i = 0; i < 10; ++i) world->FixedStep(dt);  // settle the first contacts
  BenchContactCounter::events = 0;
  long steps = 0;
  for (auto _ : state) {
    Move(movers, dt, w, h);
    world->FixedStep(dt);
    ++steps;
  }
  Report(state, *world, steps);
}
BENCHMARK(BM_Step2000MovingTriggers)->Unit(benchmark::kMillisecond);

void BM_StepTypicalScene(benchmark::State& state) {
  kp::Engine engine;
  auto* world =
      static_cast<kp::PhysicsWorld2D*>(engine.AddModule(kp::CreatePhysicsModule(engine.Config())));
  std::mt19937 rng(11);
  std::uniform_real_distribution<float> unit(0, 1);
  const float w = 20, h = 40, dt = 0.02f;
  std::vector<Mover> movers;
  auto place = [&](const char* name, kp::Object* parent = nullptr) {
    kp::Object* o = engine.CreateObject(name, parent);
    o->transform.localPosition = {unit(rng) * w, unit(rng) * h, 0};
    o->Add<BenchContactCounter>();
    return o;
  };
  // The plane: a trigger box, a shield circle and a magnet circle on children.
  kp::Object* plane = place("Plane");
  plane->Add<kp::BoxCollider2D>()->size = {2, 1.5f};
  plane->Add<kp::Rigidbody2D>()->SetKinematic(true);
  place("Shield", plane)->Add<kp::CircleCollider2D>()->radius = 1.6f;
  place("Magnet", plane)->Add<kp::CircleCollider2D>()->radius = 3;
  movers.push_back({plane, {4, 1}});
  // 160 bullets flying up fast.
  for (int i = 0; i < 160; ++i) {
    kp::Object* b = place("Bullet");
    b->Add<kp::BoxCollider2D>()->size = {0.2f, 0.6f};
    movers.push_back({b, {0, 20}});
  }
  // 60 enemies, moved by their bodies, each with a hit box on a child.
  kp::Object* wave = engine.CreateObject("Wave");
  std::vector<kp::Object*> enemies;
  for (int i = 0; i < 60; ++i) {
    kp::Object* e = place("Enemy", wave);
    enemies.push_back(e);
    auto* body = e->Add<kp::Rigidbody2D>();
    body->SetKinematic(true);
    body->velocity = {unit(rng) * 2 - 1, -2};
    place("HitBox", e)->Add<kp::CircleCollider2D>()->radius = 0.8f;
  }
  // 127 stars and power-ups resting under a holder.
  kp::Object* stars = engine.CreateObject("StarHolder");
  for (int i = 0; i < 127; ++i) place("Star", stars)->Add<kp::CircleCollider2D>()->radius = 0.4f;
  // 40 obstacles with concave outlines.
  for (int i = 0; i < 40; ++i)
    place("Rock")->Add<kp::PolygonCollider2D>()->points = {{-1, -1}, {1, -1}, {1, 0},
                                                           {0, 0},   {0, 1},  {-1, 1}};
  // 10 labyrinth walls of 6 points, solid.
  for (int i = 0; i < 10; ++i) {
    auto* wall = place("Wall")->Add<kp::EdgeCollider2D>();
    wall->points = {{-3, 0}, {-2, 1}, {-1, 0}, {0, 1}, {1, 0}, {2, 1}};
    wall->isTrigger = false;
  }
  for (int i = 0; i < 10; ++i) world->FixedStep(dt);
  BenchContactCounter::events = 0;
  long steps = 0;
  for (auto _ : state) {
    Move(movers, dt, w, h);
    for (kp::Object* e : enemies)  // back to the top once they leave at the bottom
      if (e->transform.localPosition.y < 0) e->transform.localPosition.y += h;
    world->FixedStep(dt);
    ++steps;
  }
  Report(state, *world, steps);
}
BENCHMARK(BM_StepTypicalScene)->Unit(benchmark::kMicrosecond);

}  // namespace
