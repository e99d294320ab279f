/*
 * Builds rotations from an axis, Euler angles or a view direction, reads them back as angles, and
 * blends or steps between two of them. Each works in half-angle form, and AngleAxis is the piece
 * that Euler multiplies together. RotateTowards measures the gap with Angle and passes a share of
 * it to Slerp.
 */
#include "platform/engine/Math.h"

namespace kp {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  // The product that rotates a vector uses the quaternion twice, so it holds half the angle: 90
  // degrees about y gives y = w = 0.7071.
  float h = degrees * kDeg2Rad * 0.5f;
  float s = std::sin(h);
  return {n.x * s, n.y * s, n.z * s, std::cos(h)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // The rightmost factor acts first, which gives the order z, x, y; EulerAngles relies on the same
  // order.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-12f) return Identity();
  return {x / l, y / l, z / l, w / l};
}

Vec3 Quat::EulerAngles() const {
  // Rotation matrix entries of R = Ry * Rx * Rz.
  float m02 = 2 * (x * z + w * y), m12 = 2 * (y * z - w * x), m22 = 1 - 2 * (x * x + y * y);
  float m10 = 2 * (x * y + w * z), m11 = 1 - 2 * (x * x + z * z);
  float m00 = 1 - 2 * (y * y + z * z), m20 = 2 * (x * z - w * y);
  float ex, ey, ez;
  // Pitch from both its sine and cosine: asin alone is imprecise near +-90 degrees.
  float c = std::sqrt(m10 * m10 + m11 * m11);
  ex = std::atan2(-m12, c);
  // Here m10 and m11 are both near zero, so their atan2 would return noise. The whole turn goes to
  // y, and z is set to 0.
  if (c < 1e-4f) {  // straight up or down: y and z turn about the same axis
    ey = std::atan2(-m20, m00);
    ez = 0;
  } else {
    ey = std::atan2(m02, m22);
    ez = std::atan2(m10, m11);
  }
  return {math::WrapDegrees(ex * kRad2Deg), math::WrapDegrees(ey * kRad2Deg),
          math::WrapDegrees(ez * kRad2Deg)};
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  float d = Dot(a, b);
  // A quaternion and its negative are the same rotation; flipping one makes the blend take the
  // shorter way round.
  if (d < 0) {
    b = {-b.x, -b.y, -b.z, -b.w};
    d = -d;
  }
  // For nearly equal rotations sin(th) approaches 0 and the weights below would divide by it, so a
  // straight blend, brought back to unit length, stands in.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t,
           a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float th = std::acos(d);
  float s = std::sin(th);
  float wa = std::sin((1 - t) * th) / s, wb = std::sin(t * th) / s;
  return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}
      .Normalized();
}

float Quat::Angle(Quat a, Quat b) {
  // From the rotation between them; acos of their dot product loses small angles near 1.
  Quat d = a.Normalized().Inverse() * b.Normalized();
  float s = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
  // The absolute w keeps the result within 0 to 180 degrees, whichever sign the two inputs carry.
  return 2.0f * std::atan2(s, std::fabs(d.w)) * kRad2Deg;
}

Quat Quat::RotateTowards(Quat from, Quat to, float maxDegrees) {
  float angle = Angle(from, to);
  if (angle < 1e-4f) return to;
  // The step becomes a share of the turn: 90 degrees apart with a limit of 30 gives t = 1/3.
  return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.Length() < 1e-6f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  // When `up` is parallel to `forward` their cross product vanishes, so the x axis replaces `up`.
  if (r.Length() < 1e-6f) r = Vec3::Cross({1, 0, 0}, f).Normalized();
  Vec3 u = Vec3::Cross(f, r);
  // Columns r, u, f form the rotation matrix.
  float m00 = r.x, m01 = u.x, m02 = f.x, m10 = r.y, m11 = u.y, m12 = f.y, m20 = r.z, m21 = u.z,
        m22 = f.z;
  float tr = m00 + m11 + m22;
  Quat q;
  // The trace equals 4w² - 1, so a positive one means |w| is above 0.5 and fit to divide by.
  // Otherwise the largest diagonal entry picks the component to start from, which keeps s away
  // from zero.
  if (tr > 0) {
    float s = std::sqrt(tr + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

}  // namespace kp
