/*
 * Plain value types for positions, rotations, colours and rectangles, with the arithmetic that
 * works on them. Short operations are defined here, while the longer quaternion ones are only
 * declared. Blends named Lerp clamp their factor to 0..1, and both MoveTowards functions land
 * exactly on the target instead of passing it. Rotation code assumes unit quaternions, which
 * callers that fill in the four components themselves must provide.
 */
#pragma once
// Small vector, quaternion, colour and rectangle types shared by the engine and the game.

#include <algorithm>
#include <cmath>

namespace kp {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
  constexpr bool operator==(const Vec2&) const = default;
  float Length() const { return std::sqrt(x * x + y * y); }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  // z may be left out, so a flat point such as {3, 4} lies at z = 0.
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  Vec3& operator+=(Vec3 o) {
    x += o.x;
    y += o.y;
    z += o.z;
    return *this;
  }
  Vec3& operator-=(Vec3 o) {
    x -= o.x;
    y -= o.y;
    z -= o.z;
    return *this;
  }
  constexpr bool operator==(const Vec3&) const = default;
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  // A vector too short to have a direction gives zero rather than a division by almost nothing;
  // LookRotation tests the length of the result to detect this.
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-8f ? *this / l : Vec3{};
  }
  static constexpr Vec3 Scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return a + (b - a) * t;
  }
  // Without the clamp t may run past the ends: from 0 to 10, t = 1.5 gives 15.
  static Vec3 LerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  // Moves from `a` toward `b` by at most `maxDelta`.
  static Vec3 MoveTowards(Vec3 a, Vec3 b, float maxDelta) {
    Vec3 d = b - a;
    float l = d.Length();
    // Returning `b` itself makes arrival exact, so callers can compare with ==. The second test
    // keeps the division below away from a zero length.
    if (l <= maxDelta || l < 1e-9f) return b;
    return a + d / l * maxDelta;
  }
  static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
};

// Rotation as a unit quaternion. Euler angles are in degrees, applied z, then x, then y.
struct Quat {
  // The default is the identity, no rotation, and not four zeros.
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 e) { return Euler(e.x, e.y, e.z); }
  // Rotation whose forward (+z) looks along `forward` with `up` as close to +y as possible.
  static Quat LookRotation(Vec3 forward, Vec3 up = {0, 1, 0});
  static Quat Slerp(Quat a, Quat b, float t);
  static Quat RotateTowards(Quat from, Quat to, float maxDegrees);
  static float Angle(Quat a, Quat b);
  // For unit quaternions both 1 and -1 mean the same rotation, so compare the absolute value, or
  // flip a sign as Slerp does.
  static float Dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

  // The product applies `o` first and then this rotation; swapping the factors generally gives
  // another result.
  Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
  }
  // Expanded form of q * v * inverse(q), which avoids two full quaternion products and holds for
  // unit length only. A 90 degree turn about z takes (1, 0, 0) to (0, 1, 0): t * w adds (0, 1, 0)
  // and the last cross product adds (-1, 0, 0).
  Vec3 operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::Cross(u, v) * 2.0f;
    return v + t * w + Vec3::Cross(u, t);
  }
  // Negating x, y and z inverts a unit quaternion only; Angle normalizes its inputs first for this
  // reason.
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  // Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  // Compares the components exactly, so q and -q differ here although they turn a vector the same
  // way.
  bool operator==(const Quat&) const = default;
};

struct Color {
  // The default is opaque white, which leaves a colour it is multiplied with unchanged.
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static Color Lerp(Color x, Color y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
};

// An axis-aligned rectangle: world bounds of renderers, canvas rectangles of the interface.
struct Rect {
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  // Edges that merely touch count as overlapping: a rectangle ending at x = 2 meets one starting
  // at x = 2. Both rectangles need their min at or below their max.
  bool Overlaps(const Rect& o) const {
    return xMin <= o.xMax && o.xMin <= xMax && yMin <= o.yMax && o.yMin <= yMax;
  }
};

namespace math {
// `lo` must not be above `hi`, as std::clamp is undefined for such a range.
inline float Clamp(float v, float lo, float hi) { return std::clamp(v, lo, hi); }
inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
inline float MoveTowards(float a, float b, float maxDelta) {
  if (std::fabs(b - a) <= maxDelta) return b;
  return a + (b > a ? maxDelta : -maxDelta);
}
// Wraps an angle in degrees into [0, 360).
inline float WrapDegrees(float d) {
  // fmod keeps the sign of its input, so -450 becomes -90 and the next line lifts it to 270.
  d = std::fmod(d, 360.0f);
  if (d < 0) d += 360.0f;
  // A tiny negative angle plus 360 rounds to exactly 360 in a float, which lies outside the range
  // and must become 0.
  if (d >= 360.0f) d -= 360.0f;
  return d;
}
}  // namespace math

}  // namespace kp
