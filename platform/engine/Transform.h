#pragma once
// Position, rotation and scale of an object, relative to its parent.

#include <cstdint>

#include "platform/engine/Math.h"

namespace kp {

class Object;

// While one is open, each object's world pose is worked out once and kept: for a pass that
// reads many poses and moves nothing (the renderers' bounds against the view, drawing). Open it
// only around code that changes no transform; nested ones share the outer pass.
class PoseMemo {
 public:
  PoseMemo();
  ~PoseMemo();
  PoseMemo(const PoseMemo&) = delete;
  PoseMemo& operator=(const PoseMemo&) = delete;

 private:
  uint64_t outer_;
};

enum class Space { Self, World };

class Transform {
 public:
  explicit Transform(Object* owner) : owner_(owner) {}

  Vec3 localPosition;
  Quat localRotation;
  Vec3 localScale{1, 1, 1};

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  Vec3 LossyScale() const;
  Vec3 EulerAngles() const { return Rotation().EulerAngles(); }
  void SetEulerAngles(Vec3 e) { SetRotation(Quat::Euler(e)); }
  Vec3 LocalEulerAngles() const { return localRotation.EulerAngles(); }
  void SetLocalEulerAngles(Vec3 e) { localRotation = Quat::Euler(e); }

  Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
  Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
  Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }

  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  void Translate(Vec3 delta, Space space = Space::Self);
  void Rotate(Vec3 eulerDegrees, Space space = Space::Self);
  void RotateAround(Vec3 point, Vec3 axis, float degrees);
  void LookAt(Vec3 target, Vec3 up = {0, 1, 0});

  struct Pose {
    Vec3 position;
    Quat rotation;
    Vec3 scale{1, 1, 1};
  };
  // World position, rotation and scale in one walk up the parents (each pose once per
  // PoseMemo pass).
  Pose WorldPose() const;

 private:
  Object* owner_;
  mutable Pose memo_;  // the world pose worked out in the pass memoPass_
  mutable uint64_t memoPass_ = 0;
};

}  // namespace kp
