#pragma once
// The physics of a running game: the 2D shapes and bodies, their contacts, and the 3D shapes
// that ray casts pick. Each physics step moves the bodies that have a velocity, brings every
// shape to its object's transform, finds the pairs that began or stopped overlapping and then
// (never during the search) tells both objects of each pair: ends first, then begins, in the
// order the shapes joined the world. A callback may switch shapes off, deactivate or destroy
// objects, or load a scene; the contacts it ends are told as described in Collider2D.h.
//
// The component callbacks go to every component of an object, switched off or not.

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"

namespace kp {

class Collider;
class Collider2D;
class Rigidbody2D;

class PhysicsWorld2D : public EngineModule {
 public:
  explicit PhysicsWorld2D(const EngineConfig& config = {});
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  // The running engine's world, or null.
  static PhysicsWorld2D* Current();

  Vec2 gravity{0, -9.81f};

  void FixedStep(float dt) override;
  void BeforeDestroy(Object& obj) override;

  // Brings every shape to its object's transform now (steps and ray casts do this themselves).
  void SyncShapes();
  RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask);
  int RaycastAll(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask,
                 std::vector<RaycastHit2D>& out);
  bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit);

  int ShapeCount() const;    // 2D shapes in the world
  int ContactCount() const;  // pairs in contact now

  // Joining and leaving, used by the components.
  void Add(Collider2D& c);
  void Remove(Collider2D& c);
  void Forget(Collider2D& c);  // being destroyed: any contact it still had ends now
  void Drop(Collider2D& c);    // freed without a destroy: its contacts are dropped untold
  void Add(Rigidbody2D& b);
  void Remove(Rigidbody2D& b);
  void Add(Collider& c);
  void Remove(Collider& c);

 private:
  struct Impl;
  void Adopt();
  void DeliverContact(bool begin, const Ptr<Collider2D>& a, const Ptr<Collider2D>& b);
  std::unique_ptr<Impl> impl_;
};

std::unique_ptr<EngineModule> CreatePhysicsModule(const EngineConfig& config);

}  // namespace kp
