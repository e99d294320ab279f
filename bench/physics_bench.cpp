// One physics step: shapes brought to their moved objects, contacts found, begins and ends told.
//   BM_StepMovingTriggers/N: N trigger circles and boxes wandering over a field whose area grows
//     with N (the same density at every N), each touching about one other at a time, so that
//     contacts begin and end every step. BM_Box2DWorldMovingTriggers/N: Box2D's own world on the
//     same load (sensors on dynamic bodies moved by SetTransform), as a yardstick.
//   BM_BroadPhase*/N: only the search for overlapping boxes on that load, by the grid the world
//     uses, by a sweep along one axis and by Box2D's dynamic tree.
//   BM_StepTypicalScene: a level's 400 shapes: fast bullets, enemies on kinematic bodies, stars
//     and power-ups under holders, concave obstacles, labyrinth walls, the plane with its shield.
// "allocs/step" counts every malloc, calloc and realloc of the measured steps (the moving of the
// shapes included).
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <random>
#include <vector>

#include "bench/SweepAndPrune.h"
#include "platform/engine/Engine.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/UniformGrid.h"

// ---------------------------------------------------------------- counting heap allocations
//
// malloc, calloc and realloc of this binary are counted on their way to the C library's own.

namespace {
std::atomic<long> g_mallocs{0};
}  // namespace

#if !defined(__SANITIZE_ADDRESS__)
extern "C" {
void* __libc_malloc(size_t);
void* __libc_calloc(size_t, size_t);
void* __libc_realloc(void*, size_t);
void* malloc(size_t n) noexcept {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_malloc(n);
}
void* calloc(size_t n, size_t size) noexcept {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_calloc(n, size);
}
void* realloc(void* p, size_t n) noexcept {
  g_mallocs.fetch_add(1, std::memory_order_relaxed);
  return __libc_realloc(p, n);
}
}
#endif

namespace {

// Whether an allocation is seen at all; a benchmark that cannot count says so instead of 0.
bool Counting() {
  long before = g_mallocs.load();
  void* volatile p = std::malloc(16);
  std::free(p);
  return g_mallocs.load() > before;
}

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

void Report(benchmark::State& state, kp::PhysicsWorld2D& world, long steps, long allocs) {
  if (!Counting()) state.SkipWithError("heap allocations cannot be counted in this build");
  double n = static_cast<double>(std::max(steps, 1L));
  state.counters["shapes"] = world.ShapeCount();
  state.counters["contacts"] = world.ContactCount();
  state.counters["events/step"] = static_cast<double>(BenchContactCounter::events) / n;
  state.counters["allocs/step"] = static_cast<double>(allocs) / n;
}

// The wandering shapes: where they start, how they are turned and how they move, the same for
// every contender. Half are circles of radius 0.5, half 1 x 0.8 boxes.
struct Wanderers {
  float w, h;
  std::vector<kp::Vec2> pos, vel;
  std::vector<float> angle;

  explicit Wanderers(int n) {
    float scale = std::sqrt(static_cast<float>(n) / 2000.0f);
    w = 80 * scale, h = 120 * scale;
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> unit(0, 1);
    for (int i = 0; i < n; ++i) {
      pos.push_back({unit(rng) * w, unit(rng) * h});
      angle.push_back(unit(rng) * 360);
      float speed = 3 + unit(rng) * 5, dir = unit(rng) * 2 * kp::kPi;
      vel.push_back({speed * std::cos(dir), speed * std::sin(dir)});
    }
  }
  bool IsCircle(size_t i) const { return i % 2 != 0; }
  void Move(float dt) {
    for (size_t i = 0; i < pos.size(); ++i) {
      pos[i] = pos[i] + vel[i] * dt;
      if (pos[i].x < 0 || pos[i].x > w) vel[i].x = -vel[i].x;
      if (pos[i].y < 0 || pos[i].y > h) vel[i].y = -vel[i].y;
    }
  }
  // Boxes around the shapes, for the broad phases alone.
  void Boxes(std::vector<kp::Box2>& out) const {
    out.resize(pos.size());
    for (size_t i = 0; i < pos.size(); ++i) {
      float r = IsCircle(i) ? 0.5f : 0.65f;
      out[i] = {pos[i].x - r, pos[i].y - r, pos[i].x + r, pos[i].y + r};
    }
  }
};

constexpr float kDt = 0.02f;

void BM_StepMovingTriggers(benchmark::State& state) {
  kp::Engine engine;
  auto* world =
      static_cast<kp::PhysicsWorld2D*>(engine.AddModule(kp::CreatePhysicsModule(engine.Config())));
  Wanderers load(static_cast<int>(state.range(0)));
  std::vector<kp::Object*> objs;
  for (size_t i = 0; i < load.pos.size(); ++i) {
    kp::Object* o = engine.CreateObject("Shape");
    o->transform.localPosition = {load.pos[i].x, load.pos[i].y, 0};
    o->transform.SetLocalEulerAngles({0, 0, load.angle[i]});
    if (load.IsCircle(i))
      o->Add<kp::CircleCollider2D>()->radius = 0.5f;
    else
      o->Add<kp::BoxCollider2D>()->size = {1, 0.8f};
    o->Add<BenchContactCounter>();
    objs.push_back(o);
  }
  auto step = [&] {
    load.Move(kDt);
    for (size_t i = 0; i < objs.size(); ++i)
      objs[i]->transform.localPosition = {load.pos[i].x, load.pos[i].y, 0};
    world->FixedStep(kDt);
  };
  for (int i = 0; i < 200; ++i) step();  // settle the first contacts and the storage
  BenchContactCounter::events = 0;
  long steps = 0, allocs = 0;
  for (auto _ : state) {
    long before = g_mallocs.load(std::memory_order_relaxed);
    step();
    allocs += g_mallocs.load(std::memory_order_relaxed) - before;
    ++steps;
  }
  Report(state, *world, steps, allocs);
}
BENCHMARK(BM_StepMovingTriggers)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

class CountingListener : public b2ContactListener {
 public:
  long events = 0;
  void BeginContact(b2Contact*) override { ++events; }
  void EndContact(b2Contact*) override { ++events; }
};

void BM_Box2DWorldMovingTriggers(benchmark::State& state) {
  Wanderers load(static_cast<int>(state.range(0)));
  b2World world(b2Vec2(0, 0));
  world.SetAllowSleeping(false);
  CountingListener listener;
  world.SetContactListener(&listener);
  std::vector<b2Body*> bodies;
  for (size_t i = 0; i < load.pos.size(); ++i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.gravityScale = 0;
    def.position.Set(load.pos[i].x, load.pos[i].y);
    def.angle = load.angle[i] * kp::kDeg2Rad;
    b2Body* body = world.CreateBody(&def);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.4f);
    b2FixtureDef fix;
    fix.isSensor = true;
    fix.shape = load.IsCircle(i) ? static_cast<const b2Shape*>(&circle) : &box;
    body->CreateFixture(&fix);
    bodies.push_back(body);
  }
  auto step = [&] {
    load.Move(kDt);
    for (size_t i = 0; i < bodies.size(); ++i)
      bodies[i]->SetTransform(b2Vec2(load.pos[i].x, load.pos[i].y), bodies[i]->GetAngle());
    world.Step(kDt, 8, 3);
  };
  for (int i = 0; i < 10; ++i) step();
  listener.events = 0;
  long steps = 0, allocs = 0;
  for (auto _ : state) {
    long before = g_mallocs.load(std::memory_order_relaxed);
    step();
    allocs += g_mallocs.load(std::memory_order_relaxed) - before;
    ++steps;
  }
  if (!Counting()) state.SkipWithError("heap allocations cannot be counted in this build");
  double n = static_cast<double>(std::max(steps, 1L));
  state.counters["contacts"] = world.GetContactCount();
  state.counters["events/step"] = static_cast<double>(listener.events) / n;
  state.counters["allocs/step"] = static_cast<double>(allocs) / n;
}
BENCHMARK(BM_Box2DWorldMovingTriggers)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

// The broad phases alone: every box moves every step; "pairs" is how many overlapping boxes each
// found in the last step (the same for all three).
template <class Search>
void RunBroadPhase(benchmark::State& state, Search&& search) {
  Wanderers load(static_cast<int>(state.range(0)));
  std::vector<kp::Box2> boxes;
  long pairs = 0;
  for (auto _ : state) {
    load.Move(kDt);
    load.Boxes(boxes);
    pairs = 0;
    search(boxes, pairs);
  }
  state.counters["pairs"] = static_cast<double>(pairs);
}

void BM_BroadPhaseGrid(benchmark::State& state) {
  kp::UniformGrid grid;
  std::vector<uint8_t> live, moved;
  RunBroadPhase(state, [&](const std::vector<kp::Box2>& boxes, long& pairs) {
    live.assign(boxes.size(), 1);
    moved.assign(boxes.size(), 1);
    grid.FindPairs(boxes, live, moved, [&](uint32_t, uint32_t) { ++pairs; });
  });
}
BENCHMARK(BM_BroadPhaseGrid)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_BroadPhaseSweep(benchmark::State& state) {
  kp::SweepAndPrune sweep;
  std::vector<uint8_t> live;
  RunBroadPhase(state, [&](const std::vector<kp::Box2>& boxes, long& pairs) {
    live.assign(boxes.size(), 1);
    sweep.FindPairs(boxes, live, [&](uint32_t, uint32_t) { ++pairs; });
  });
}
BENCHMARK(BM_BroadPhaseSweep)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

void BM_BroadPhaseBox2DTree(benchmark::State& state) {
  b2DynamicTree tree;
  std::vector<int32> proxies;
  struct Query {
    const b2DynamicTree* tree;
    const std::vector<kp::Box2>* boxes;
    uint32_t self;
    long* pairs;
    bool QueryCallback(int32 id) {
      auto other = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(tree->GetUserData(id)));
      if (other > self && (*boxes)[self].Overlaps((*boxes)[other])) ++*pairs;
      return true;
    }
  };
  RunBroadPhase(state, [&](const std::vector<kp::Box2>& boxes, long& pairs) {
    auto aabb = [](const kp::Box2& b) {
      b2AABB a;
      a.lowerBound.Set(b.minX, b.minY);
      a.upperBound.Set(b.maxX, b.maxY);
      return a;
    };
    for (size_t i = proxies.size(); i < boxes.size(); ++i)
      proxies.push_back(
          tree.CreateProxy(aabb(boxes[i]), reinterpret_cast<void*>(static_cast<uintptr_t>(i))));
    for (size_t i = 0; i < boxes.size(); ++i)
      tree.MoveProxy(proxies[i], aabb(boxes[i]), b2Vec2(0, 0));
    for (uint32_t i = 0; i < boxes.size(); ++i) {
      Query q{&tree, &boxes, i, &pairs};
      tree.Query(&q, aabb(boxes[i]));
    }
  });
}
BENCHMARK(BM_BroadPhaseBox2DTree)->Arg(2000)->Arg(8000)->Unit(benchmark::kMillisecond);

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
  for (int i = 0; i < 200; ++i) world->FixedStep(dt);
  BenchContactCounter::events = 0;
  long steps = 0, allocs = 0;
  for (auto _ : state) {
    Move(movers, dt, w, h);
    for (kp::Object* e : enemies)  // back to the top once they leave at the bottom
      if (e->transform.localPosition.y < 0) e->transform.localPosition.y += h;
    long before = g_mallocs.load(std::memory_order_relaxed);
    world->FixedStep(dt);
    allocs += g_mallocs.load(std::memory_order_relaxed) - before;
    ++steps;
  }
  Report(state, *world, steps, allocs);
}
BENCHMARK(BM_StepTypicalScene)->Unit(benchmark::kMicrosecond);

}  // namespace
