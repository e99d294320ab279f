#include "platform/physics/PhysicsWorld2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Log.h"
#include "platform/engine/LookupLog.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Collider3D.h"
#include "platform/physics/PolygonSplit.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/ShapeOverlap.h"
#include "platform/physics/UniformGrid.h"

// Only Box2D's shapes and its overlap and ray tests are used. Its world would not do: bodies that
// are not dynamic never touch each other there, teleported bodies fall asleep, and destroying a
// body from a contact callback aborts. Shapes are kept in world coordinates (rebuilt only when
// their object moved or their fields changed), pairs come from a grid of cells, and the contact
// list is compared with the previous step's to find the begins and ends. Two shapes that both
// stayed as they were keep what they had: their pair is not looked at again. Boxes and circles
// are compared directly; polygons and lines go through Box2D's overlap test.

namespace kp {

namespace {

constexpr float kMaxRayDistance = 1e6f;
// Outlines and lines carry Box2D's thin skin: its overlap test finds overlapping outlines by a
// distance below a tolerance, and without the skin rounding alone (a few millionths at a hundred
// units from the origin) makes it miss boxes that overlap. So shapes touch within about 0.01 of
// each other; ray casts hit the outline itself.
constexpr float kSkin = b2_polygonRadius;

enum class Geo : uint8_t { None, Circle, Box, Polygons, Edges };

// World point = t + c0 * x + c1 * y for a local point (x, y).
struct Affine {
  Vec2 c0, c1, t;
  Vec2 Apply(Vec2 v) const {
    return {t.x + c0.x * v.x + c1.x * v.y, t.y + c0.y * v.x + c1.y * v.y};
  }
  float Det() const { return c0.x * c1.y - c0.y * c1.x; }
  float MaxScale() const { return std::max(c0.Length(), c1.Length()); }
};

// A box's corners and edge normals in world coordinates, with the skin of every outline.
struct Quad {
  b2Vec2 v[4], n[4];
  ConvexOutline Outline() const { return {v, n, 4, kSkin}; }
  void To(b2PolygonShape& s) const {
    s.m_count = 4;
    s.m_radius = kSkin;
    s.m_centroid = 0.25f * (v[0] + v[1] + v[2] + v[3]);
    for (int i = 0; i < 4; ++i) s.m_vertices[i] = v[i], s.m_normals[i] = n[i];
  }
};

// What a pair test reads comes first, kept small: it is read for every pair the grid finds.
struct Entry {
  Collider2D* c = nullptr;  // null: a free slot
  Object* obj = nullptr;
  Rigidbody2D* body = nullptr;
  uint32_t serial = 0;
  bool trigger = true;
  Geo geo = Geo::None;
  b2Vec2 centre;  // of a circle
  float radius = 0;
  Quad box;

  uint32_t bodyGen = UINT32_MAX;
  b2CircleShape circle;
  std::vector<b2PolygonShape> polys;
  std::vector<b2EdgeShape> edges;
  std::vector<Box2> pieceBoxes;

  // What the geometry was built from.
  bool built = false;
  Transform::Pose pose;
  Vec2 offset, size;
  float localRadius = 0, edgeRadius = 0;
  std::vector<Vec2> points;
  std::vector<std::vector<Vec2>> pieces;  // polygon outline cut into convex pieces, local units

  int PieceCount() const {
    switch (geo) {
      case Geo::Circle:
      case Geo::Box:
        return 1;
      case Geo::Polygons:
        return static_cast<int>(polys.size());
      case Geo::Edges:
        return static_cast<int>(edges.size());
      default:
        return 0;
    }
  }
  // Box2D's shape of a piece; a box is written out into `scratch`.
  const b2Shape* Piece(int i, b2PolygonShape& scratch) const {
    switch (geo) {
      case Geo::Circle:
        return &circle;
      case Geo::Box:
        box.To(scratch);
        return &scratch;
      case Geo::Polygons:
        return &polys[static_cast<size_t>(i)];
      default:
        return &edges[static_cast<size_t>(i)];
    }
  }
};

struct PairRec {
  uint64_t key;
  uint32_t a, b;  // slots; a joined the world first
  bool announced;
};

struct PendingExit {
  Ptr<Collider2D> a, b;
};

struct Event {
  bool begin;
  uint64_t key;
  Ptr<Collider2D> a, b;
};

uint64_t PairKey(uint32_t serialA, uint32_t serialB) {
  return (static_cast<uint64_t>(serialA) << 32) | serialB;
}

// Sorts the pairs by key, a byte at a time from the lowest, over the bytes that serials below
// `serials` can fill; `scratch` is storage kept from step to step.
void SortByKey(std::vector<PairRec>& pairs, std::vector<PairRec>& scratch, uint32_t serials) {
  int bytes = 1;
  while (bytes < 4 && (serials >> (8 * bytes)) != 0) ++bytes;
  scratch.resize(pairs.size());
  for (int half = 0; half < 2; ++half)
    for (int byte = 0; byte < bytes; ++byte) {
      const int shift = 32 * half + 8 * byte;
      size_t count[257] = {};
      for (const PairRec& p : pairs) ++count[((p.key >> shift) & 0xff) + 1];
      for (int i = 0; i < 256; ++i) count[i + 1] += count[i];
      for (const PairRec& p : pairs) scratch[count[(p.key >> shift) & 0xff]++] = p;
      pairs.swap(scratch);
    }
}

bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool SamePose(const Transform::Pose& a, const Transform::Pose& b) {
  return a.position == b.position && a.rotation == b.rotation && a.scale == b.scale;
}

// Quat * Vec3, here where the compiler can inline it: every moved shape turns two axes.
Vec3 Rotate(const Quat& q, Vec3 v) {
  Vec3 u{q.x, q.y, q.z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * q.w + Vec3::Cross(u, t);
}

Affine AffineOf(const Transform::Pose& p) {
  Vec3 ax = Rotate(p.rotation, Vec3{p.scale.x, 0, 0});
  Vec3 ay = Rotate(p.rotation, Vec3{0, p.scale.y, 0});
  return {{ax.x, ax.y}, {ay.x, ay.y}, {p.position.x, p.position.y}};
}

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V2(b2Vec2 v) { return {v.x, v.y}; }

Box2 EmptyBox() { return {1e30f, 1e30f, -1e30f, -1e30f}; }

void Grow(Box2& b, Vec2 p, float r = 0) {
  b.minX = std::min(b.minX, p.x - r), b.minY = std::min(b.minY, p.y - r);
  b.maxX = std::max(b.maxX, p.x + r), b.maxY = std::max(b.maxY, p.y + r);
}

void Merge(Box2& b, const Box2& o) {
  b.minX = std::min(b.minX, o.minX), b.minY = std::min(b.minY, o.minY);
  b.maxX = std::max(b.maxX, o.maxX), b.maxY = std::max(b.maxY, o.maxY);
}

// A convex piece from its local corners (counter-clockwise); false when it has no area.
bool SetPolygon(b2PolygonShape& s, const Vec2* local, int n, const Affine& a, Box2& box) {
  b2Vec2 v[kMaxPieceCorners];
  bool flip = a.Det() < 0;  // a mirrored object turns the winding around
  for (int i = 0; i < n; ++i) v[i] = B2(a.Apply(local[flip ? n - 1 - i : i]));
  float area = 0;
  for (int i = 0; i < n; ++i) area += b2Cross(v[i], v[(i + 1) % n]);
  if (!(area > 1e-10f)) return false;
  b2Vec2 centroid(0, 0);
  box = EmptyBox();
  for (int i = 0; i < n; ++i) {
    b2Vec2 e = v[(i + 1) % n] - v[i];
    float len = e.Length();
    if (!(len > 1e-7f)) return false;
    s.m_vertices[i] = v[i];
    s.m_normals[i] = b2Vec2(e.y / len, -e.x / len);
    centroid += v[i];
    Grow(box, V2(v[i]), kSkin);
  }
  s.m_count = n;
  s.m_centroid = (1.0f / static_cast<float>(n)) * centroid;
  s.m_radius = kSkin;
  return true;
}

// Ray against a box, within [t0, t1]; narrows the range to where the ray is inside the box.
bool ClipToBox(const Box2& b, Vec2 o, Vec2 d, float& t0, float& t1) {
  const float lo[2] = {b.minX, b.minY}, hi[2] = {b.maxX, b.maxY};
  const float org[2] = {o.x, o.y}, dir[2] = {d.x, d.y};
  for (int k = 0; k < 2; ++k) {
    if (std::fabs(dir[k]) < 1e-12f) {
      if (org[k] < lo[k] || org[k] > hi[k]) return false;
      continue;
    }
    float inv = 1.0f / dir[k];
    float a = (lo[k] - org[k]) * inv, c = (hi[k] - org[k]) * inv;
    if (a > c) std::swap(a, c);
    t0 = std::max(t0, a);
    t1 = std::min(t1, c);
    if (t0 > t1) return false;
  }
  return true;
}

Box2 Inflate(Box2 b, float m) { return {b.minX - m, b.minY - m, b.maxX + m, b.maxY + m}; }

float SegmentDistance(Vec2 p, b2Vec2 a, b2Vec2 b) {
  b2Vec2 ab = b - a, ap = b2Vec2(p.x, p.y) - a;
  float t = std::clamp(b2Dot(ap, ab) / std::max(b2Dot(ab, ab), 1e-12f), 0.0f, 1.0f);
  return (ap - t * ab).Length();
}

}  // namespace

struct PhysicsWorld2D::Impl {
  std::vector<Entry> entries;  // by slot
  std::vector<Box2> boxes;     // by slot
  std::vector<uint8_t> live;   // by slot: in the world with a usable shape
  std::vector<uint8_t> moved;  // by slot: changed since the last step's search
  std::vector<uint32_t> freeSlots;
  uint32_t nextSerial = 1;
  UniformGrid grid;
  std::vector<PairRec> touching;  // sorted by key
  std::vector<PairRec> found;
  std::vector<PairRec> sortScratch;
  std::vector<Event> events;
  std::vector<PendingExit> pendingExits;
  std::vector<Event> eventsToTell;  // storage kept from step to step
  std::vector<PendingExit> exitsToTell;
  std::vector<Rigidbody2D*> bodies;  // null: left
  uint32_t bodyGen = 0;
  std::vector<Collider*> pickables;  // null: left
  bool adopted = false;

  void SyncEntry(uint32_t slot);
  void Build(Entry& e, uint32_t slot);
  bool Overlap(const Entry& a, const Entry& b) const;
  bool ContainsPoint(const Entry& e, Vec2 p) const;
  bool CastPieces(const Entry& e, Vec2 o, Vec2 d, float t0, float t1, float& t, Vec2& n) const;
  // Where the ray (unit direction) first meets the shape in `slot`, within maxT.
  bool CastShape(uint32_t slot, Vec2 origin, Vec2 d, float maxT, float& t, Vec2& n) const;
  struct RayHit {
    float t;
    uint32_t serial, slot;
    Vec2 normal;
  };
  std::vector<RayHit> rayHits;  // scratch of RaycastAll
  PairRec* FindPair(uint64_t key);
  void CollectExits(uint32_t slot, std::vector<PendingExit>& out);
  void FreeSlot(uint32_t slot);
};

// ---------------------------------------------------------------- the components' side

PhysicsWorld2D::PhysicsWorld2D(const EngineConfig&) : impl_(std::make_unique<Impl>()) {
  // Room for the contacts that end in one step when a burst of shots goes out at once, so a
  // busy frame does not grow the lists.
  impl_->pendingExits.reserve(256);
  impl_->exitsToTell.reserve(256);
}

PhysicsWorld2D::~PhysicsWorld2D() {
  for (Entry& e : impl_->entries)
    if (e.c) e.c->world_ = nullptr, e.c->inWorld_ = false;
  for (Rigidbody2D* b : impl_->bodies)
    if (b) b->world_ = nullptr, b->inWorld_ = false;
  for (Collider* c : impl_->pickables)
    if (c) c->world_ = nullptr, c->inWorld_ = false;
}

PhysicsWorld2D* PhysicsWorld2D::Current() {
  return Engine::HasCurrent() ? Engine::Current().Module<PhysicsWorld2D>() : nullptr;
}

std::unique_ptr<EngineModule> CreatePhysicsModule(const EngineConfig& config) {
  return std::make_unique<PhysicsWorld2D>(config);
}

void PhysicsWorld2D::Add(Collider2D& c) {
  if (c.inWorld_) return;
  Impl& m = *impl_;
  uint32_t slot;
  if (!m.freeSlots.empty()) {
    slot = m.freeSlots.back();
    m.freeSlots.pop_back();
  } else {
    slot = static_cast<uint32_t>(m.entries.size());
    m.entries.emplace_back();
    m.boxes.push_back(EmptyBox());
    m.live.push_back(0);
    m.moved.push_back(0);
  }
  Entry& e = m.entries[slot];
  // Every shape has a piece: room for it now, as the world grows, not in a later frame's build.
  e.pieceBoxes.reserve(1);
  e.c = &c;
  e.obj = c.GetObject();
  e.serial = m.nextSerial++;
  e.built = false;
  e.bodyGen = UINT32_MAX;
  e.geo = Geo::None;
  c.world_ = this;
  c.slot_ = slot;
  c.inWorld_ = true;
}

void PhysicsWorld2D::Remove(Collider2D& c) {
  if (!c.inWorld_ || c.world_ != this) return;
  impl_->CollectExits(c.slot_, impl_->pendingExits);
  impl_->FreeSlot(c.slot_);
  c.inWorld_ = false;
}

void PhysicsWorld2D::Forget(Collider2D& c) {
  Remove(c);
  std::vector<PendingExit> now;
  std::erase_if(impl_->pendingExits, [&](PendingExit& x) {
    if (x.a.Get() != &c && x.b.Get() != &c) return false;
    now.push_back(x);
    return true;
  });
  for (auto& x : now) DeliverContact(false, x.a, x.b);
}

void PhysicsWorld2D::Drop(Collider2D& c) {
  if (c.inWorld_ && c.world_ == this) {
    std::vector<PendingExit> ignored;
    impl_->CollectExits(c.slot_, ignored);
    impl_->FreeSlot(c.slot_);
    c.inWorld_ = false;
  }
  std::erase_if(impl_->pendingExits,
                [&](PendingExit& x) { return x.a.Get() == &c || x.b.Get() == &c; });
  c.world_ = nullptr;
}

void PhysicsWorld2D::BeforeDestroy(Object& obj) {
  std::vector<Collider2D*> own;
  for (auto& comp : obj.Components())
    if (auto* c = dynamic_cast<Collider2D*>(comp.get()); c && c->world_ == this) own.push_back(c);
  if (own.empty()) return;
  for (Collider2D* c : own) Remove(*c);
  std::vector<PendingExit> now;
  std::erase_if(impl_->pendingExits, [&](PendingExit& x) {
    Collider2D* a = x.a.Get();
    Collider2D* b = x.b.Get();
    if ((!a || a->GetObject() != &obj) && (!b || b->GetObject() != &obj)) return false;
    now.push_back(x);
    return true;
  });
  for (auto& x : now) DeliverContact(false, x.a, x.b);
}

void PhysicsWorld2D::Add(Rigidbody2D& b) {
  if (b.inWorld_) return;
  impl_->bodies.push_back(&b);
  b.world_ = this;
  b.inWorld_ = true;
  ++impl_->bodyGen;
}

void PhysicsWorld2D::Remove(Rigidbody2D& b) {
  if (!b.inWorld_ || b.world_ != this) return;
  std::replace(impl_->bodies.begin(), impl_->bodies.end(), &b, static_cast<Rigidbody2D*>(nullptr));
  b.inWorld_ = false;
  ++impl_->bodyGen;
}

void PhysicsWorld2D::Add(Collider& c) {
  if (c.inWorld_) return;
  impl_->pickables.push_back(&c);
  c.world_ = this;
  c.inWorld_ = true;
}

void PhysicsWorld2D::Remove(Collider& c) {
  if (!c.inWorld_ || c.world_ != this) return;
  std::replace(impl_->pickables.begin(), impl_->pickables.end(), &c,
               static_cast<Collider*>(nullptr));
  c.inWorld_ = false;
}

// Shapes that were switched on before this world joined the engine.
void PhysicsWorld2D::Adopt() {
  if (impl_->adopted || !Engine::HasCurrent()) return;
  impl_->adopted = true;
  Engine::Current().ForEachObject([&](Object& o) {
    for (auto& comp : o.Components()) {
      if (!comp->IsActiveAndEnabled()) continue;
      if (auto* c = dynamic_cast<Collider2D*>(comp.get()))
        Add(*c);
      else if (auto* b = dynamic_cast<Rigidbody2D*>(comp.get()))
        Add(*b);
      else if (auto* p = dynamic_cast<Collider*>(comp.get()))
        Add(*p);
    }
  });
}

int PhysicsWorld2D::ShapeCount() const {
  return static_cast<int>(impl_->entries.size() - impl_->freeSlots.size());
}

int PhysicsWorld2D::ContactCount() const { return static_cast<int>(impl_->touching.size()); }

// ---------------------------------------------------------------- geometry

void PhysicsWorld2D::Impl::SyncEntry(uint32_t slot) {
  Entry& e = entries[slot];
  Collider2D& c = *e.c;
  if (e.trigger != c.isTrigger) e.trigger = c.isTrigger, moved[slot] = 1;
  if (e.bodyGen != bodyGen) {
    Rigidbody2D* b = c.AttachedRigidbody();
    if (!b || !b->InWorld()) b = nullptr;
    if (e.body != b) e.body = b, moved[slot] = 1;
    e.bodyGen = bodyGen;
  }
  Transform::Pose pose = e.obj->transform.WorldPose();
  bool same = e.built && SamePose(pose, e.pose) && c.offset == e.offset;
  if (same) {
    switch (c.ShapeKind()) {
      case Collider2D::Kind::Box:
        same = static_cast<BoxCollider2D&>(c).size == e.size;
        break;
      case Collider2D::Kind::Circle:
        same = static_cast<CircleCollider2D&>(c).radius == e.localRadius;
        break;
      case Collider2D::Kind::Polygon:
        same = static_cast<PolygonCollider2D&>(c).points == e.points;
        break;
      case Collider2D::Kind::Edge: {
        auto& edge = static_cast<EdgeCollider2D&>(c);
        same = edge.points == e.points && edge.edgeRadius == e.edgeRadius;
        break;
      }
    }
  }
  if (same) return;
  e.pose = pose;
  e.built = true;
  Build(e, slot);
}

void PhysicsWorld2D::Impl::Build(Entry& e, uint32_t slot) {
  Collider2D& c = *e.c;
  e.offset = c.offset;
  e.geo = Geo::None;
  e.pieceBoxes.clear();
  moved[slot] = 1;
  Box2 box = EmptyBox();
  bool usable = Finite(e.pose.position) && Finite(e.pose.scale) &&
                std::isfinite(e.pose.rotation.w) && std::isfinite(c.offset.x) &&
                std::isfinite(c.offset.y);
  Affine a = AffineOf(e.pose);
  auto warn = [&](const std::string& why) {
    if (c.warned_) return;
    c.warned_ = true;
    Log::Warn(c.Type().name + " on \"" + e.obj->Path() + "\": points: " + why);
  };

  switch (c.ShapeKind()) {
    case Collider2D::Kind::Box: {
      e.size = static_cast<BoxCollider2D&>(c).size;
      float hx = std::fabs(e.size.x) * 0.5f, hy = std::fabs(e.size.y) * 0.5f;
      Vec2 o = e.offset;
      Vec2 corners[4] = {
          {o.x - hx, o.y - hy}, {o.x + hx, o.y - hy}, {o.x + hx, o.y + hy}, {o.x - hx, o.y + hy}};
      Box2 pb;
      b2PolygonShape s;
      if (usable && SetPolygon(s, corners, 4, a, pb)) {
        for (int i = 0; i < 4; ++i) e.box.v[i] = s.m_vertices[i], e.box.n[i] = s.m_normals[i];
        e.geo = Geo::Box;
        e.pieceBoxes.push_back(pb);
        box = pb;
      }
      break;
    }
    case Collider2D::Kind::Circle: {
      e.localRadius = static_cast<CircleCollider2D&>(c).radius;
      float r = std::fabs(e.localRadius) * a.MaxScale();
      if (usable && std::isfinite(r)) {
        Vec2 p = a.Apply(e.offset);
        e.circle.m_p = e.centre = B2(p);
        e.circle.m_radius = e.radius = r;
        e.geo = Geo::Circle;
        Grow(box, p, r);
        e.pieceBoxes.push_back(box);
      }
      break;
    }
    case Collider2D::Kind::Polygon: {
      const auto& pts = static_cast<PolygonCollider2D&>(c).points;
      if (pts != e.points || e.pieces.empty()) {
        e.points = pts;
        std::string why;
        e.pieces =
            pts.empty() ? std::vector<std::vector<Vec2>>{} : SplitIntoConvexPieces(pts, &why);
        if (!why.empty()) warn(why);
      }
      e.polys.resize(e.pieces.size());
      size_t n = 0;
      for (auto& piece : e.pieces) {
        std::vector<Vec2> moved(piece);
        for (Vec2& v : moved) v = v + e.offset;
        Box2 pb;
        if (usable && SetPolygon(e.polys[n], moved.data(), static_cast<int>(moved.size()), a, pb)) {
          e.pieceBoxes.push_back(pb);
          Merge(box, pb);
          ++n;
        }
      }
      e.polys.resize(n);
      if (n > 0) e.geo = Geo::Polygons;
      break;
    }
    case Collider2D::Kind::Edge: {
      auto& edge = static_cast<EdgeCollider2D&>(c);
      e.points = edge.points;
      e.edgeRadius = edge.edgeRadius;
      if (e.points.size() == 1) warn("needs at least 2 points");
      float r = std::fabs(e.edgeRadius) * a.MaxScale() + kSkin;
      e.edges.clear();
      if (!usable || !std::isfinite(r)) break;
      for (size_t i = 0; i + 1 < e.points.size(); ++i) {
        Vec2 p = a.Apply(e.points[i] + e.offset), q = a.Apply(e.points[i + 1] + e.offset);
        if (!((q - p).Length() > 1e-7f)) continue;
        b2EdgeShape s;
        s.SetTwoSided(B2(p), B2(q));
        s.m_radius = r;
        e.edges.push_back(s);
        Box2 pb = EmptyBox();
        Grow(pb, p, r);
        Grow(pb, q, r);
        e.pieceBoxes.push_back(pb);
        Merge(box, pb);
      }
      if (!e.edges.empty()) e.geo = Geo::Edges;
      break;
    }
  }
  boxes[slot] = box;
  live[slot] = e.geo != Geo::None;
}

bool PhysicsWorld2D::Impl::Overlap(const Entry& a, const Entry& b) const {
  if (a.geo == Geo::Circle && b.geo == Geo::Circle) {
    b2Vec2 d = a.centre - b.centre;
    float r = a.radius + b.radius;
    return b2Dot(d, d) <= r * r;
  }
  if (a.geo == Geo::Box && b.geo == Geo::Box)
    return PolygonsOverlap(a.box.Outline(), b.box.Outline());
  if (a.geo == Geo::Box && b.geo == Geo::Circle)
    return PolygonCircleOverlap(a.box.Outline(), b.centre, b.radius);
  if (b.geo == Geo::Box && a.geo == Geo::Circle)
    return PolygonCircleOverlap(b.box.Outline(), a.centre, a.radius);
  static const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  int na = a.PieceCount(), nb = b.PieceCount();
  bool single = na == 1 && nb == 1;  // the search has compared their boxes already
  for (int i = 0; i < na; ++i)
    for (int j = 0; j < nb; ++j) {
      if (!single &&
          !a.pieceBoxes[static_cast<size_t>(i)].Overlaps(b.pieceBoxes[static_cast<size_t>(j)]))
        continue;
      b2PolygonShape sa, sb;
      if (b2TestOverlap(a.Piece(i, sa), 0, b.Piece(j, sb), 0, identity, identity)) return true;
    }
  return false;
}

bool PhysicsWorld2D::Impl::ContainsPoint(const Entry& e, Vec2 p) const {
  static const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  switch (e.geo) {
    case Geo::Circle:
      return e.circle.TestPoint(identity, B2(p));
    case Geo::Box: {
      b2PolygonShape s;
      e.box.To(s);
      return s.TestPoint(identity, B2(p));
    }
    case Geo::Polygons:
      for (auto& s : e.polys)
        if (s.TestPoint(identity, B2(p))) return true;
      return false;
    case Geo::Edges:
      for (auto& s : e.edges)
        if (s.m_radius > kSkin &&
            SegmentDistance(p, s.m_vertex1, s.m_vertex2) <= s.m_radius - kSkin)
          return true;
      return false;
    default:
      return false;
  }
}

bool PhysicsWorld2D::Impl::CastPieces(const Entry& e, Vec2 o, Vec2 d, float t0, float t1, float& t,
                                      Vec2& n) const {
  static const b2Transform identity(b2Vec2(0, 0), b2Rot(0));
  bool hit = false;
  for (int i = 0; i < e.PieceCount(); ++i) {
    float p0 = t0, p1 = t1;
    if (!ClipToBox(Inflate(e.pieceBoxes[static_cast<size_t>(i)], 1e-3f), o, d, p0, p1)) continue;
    // A little longer than the box, so that hits on its border are not lost to rounding.
    p0 = std::max(0.0f, p0 - 1e-3f);
    p1 = p1 + 1e-3f;
    b2RayCastInput in;
    in.p1 = B2(o + d * p0);
    in.p2 = B2(o + d * p1);
    in.maxFraction = 1;
    b2RayCastOutput out;
    b2PolygonShape scratch;
    if (!e.Piece(i, scratch)->RayCast(&out, in, identity, 0)) continue;
    float at = p0 + out.fraction * (p1 - p0);
    if (at > t1 + 1e-3f) continue;
    if (!hit || at < t) {
      t = std::max(at, 0.0f);
      n = V2(out.normal);
      hit = true;
    }
  }
  return hit;
}

// ---------------------------------------------------------------- contacts

PairRec* PhysicsWorld2D::Impl::FindPair(uint64_t key) {
  auto it = std::lower_bound(touching.begin(), touching.end(), key,
                             [](const PairRec& p, uint64_t k) { return p.key < k; });
  return it != touching.end() && it->key == key ? &*it : nullptr;
}

void PhysicsWorld2D::Impl::CollectExits(uint32_t slot, std::vector<PendingExit>& out) {
  std::erase_if(touching, [&](const PairRec& p) {
    if (p.a != slot && p.b != slot) return false;
    if (p.announced) out.push_back({entries[p.a].c, entries[p.b].c});
    return true;
  });
}

void PhysicsWorld2D::Impl::FreeSlot(uint32_t slot) {
  Entry& e = entries[slot];
  e.c = nullptr;
  e.obj = nullptr;
  e.body = nullptr;
  e.geo = Geo::None;
  e.built = false;
  e.points.clear();
  e.pieces.clear();
  live[slot] = 0;
  moved[slot] = 0;
  boxes[slot] = EmptyBox();
  freeSlots.push_back(slot);
}

void PhysicsWorld2D::SyncShapes() {
  Adopt();
  Impl& m = *impl_;
  for (uint32_t s = 0; s < m.entries.size(); ++s)
    if (m.entries[s].c) m.SyncEntry(s);
}

void PhysicsWorld2D::FixedStep(float dt) {
  Adopt();
  Impl& m = *impl_;

  // Bodies first: their objects move before the shapes follow.
  std::erase(m.bodies, nullptr);
  for (size_t i = 0; i < m.bodies.size(); ++i)
    if (Rigidbody2D* b = m.bodies[i]) b->Integrate(dt, gravity);

  SyncShapes();

  // Room for a few more contacts than now, so that a steady stream of them allocates nothing.
  const size_t room = m.touching.size() + m.touching.size() / 4 + 16;
  for (auto* v : {&m.found, &m.sortScratch})
    if (v->capacity() < room) v->reserve(2 * room);
  if (m.events.capacity() < room) m.events.reserve(2 * room);

  // Pairs of two shapes that stayed as they were are as they were; the search finds the others.
  m.found.clear();
  for (const PairRec& p : m.touching)
    if (!m.moved[p.a] && !m.moved[p.b]) m.found.push_back(p);
  auto test = [&m](uint32_t sa, uint32_t sb) {
    const Entry* a = &m.entries[sa];
    const Entry* b = &m.entries[sb];
    if (!a->trigger && !b->trigger) return;
    if (a->obj == b->obj || (a->body && a->body == b->body)) return;
    if (!m.Overlap(*a, *b)) return;
    if (a->serial > b->serial) std::swap(a, b), std::swap(sa, sb);
    m.found.push_back({PairKey(a->serial, b->serial), sa, sb, false});
  };
  // The search goes cell by cell and its pairs land all over the entries: each pair waits a few
  // pairs while its entries are fetched. The order they are found in is lost to the sorting.
  constexpr uint32_t kWait = 16;
  uint32_t waiting[kWait][2] = {};
  uint32_t seen = 0;
  m.grid.FindPairs(m.boxes, m.live, m.moved, [&](uint32_t sa, uint32_t sb) {
    for (uint32_t s : {sa, sb}) {
      const char* at = reinterpret_cast<const char*>(&m.entries[s]);
      __builtin_prefetch(at);
      __builtin_prefetch(at + 64);
    }
    uint32_t* w = waiting[seen++ % kWait];
    if (seen > kWait) test(w[0], w[1]);
    w[0] = sa, w[1] = sb;
  });
  for (uint32_t k = seen > kWait ? seen - kWait : 0; k < seen; ++k)
    test(waiting[k % kWait][0], waiting[k % kWait][1]);
  std::fill(m.moved.begin(), m.moved.end(), uint8_t{0});
  SortByKey(m.found, m.sortScratch, m.nextSerial);

  // Compare with the last step: pairs only there ended, pairs only here began.
  m.events.clear();
  size_t i = 0, j = 0;
  while (i < m.touching.size() || j < m.found.size()) {
    if (j == m.found.size() || (i < m.touching.size() && m.touching[i].key < m.found[j].key)) {
      const PairRec& p = m.touching[i++];
      if (p.announced) m.events.push_back({false, p.key, m.entries[p.a].c, m.entries[p.b].c});
    } else {
      PairRec& p = m.found[j++];
      if (i < m.touching.size() && m.touching[i].key == p.key)
        p.announced = m.touching[i++].announced;
      if (!p.announced) m.events.push_back({true, p.key, m.entries[p.a].c, m.entries[p.b].c});
    }
  }
  m.touching.swap(m.found);

  // Tell the objects. Callbacks may change the world: work from copies, look pairs up again.
  std::vector<PendingExit>& exits = m.exitsToTell;
  exits.swap(m.pendingExits);
  std::vector<Event>& events = m.eventsToTell;
  events.swap(m.events);
  for (auto& x : exits) DeliverContact(false, x.a, x.b);
  for (auto& ev : events)
    if (!ev.begin) DeliverContact(false, ev.a, ev.b);
  for (auto& ev : events) {
    if (!ev.begin) continue;
    PairRec* p = m.FindPair(ev.key);
    if (!p || p->announced) continue;
    p->announced = true;
    DeliverContact(true, ev.a, ev.b);
  }
  exits.clear();
  events.clear();
}

void PhysicsWorld2D::DeliverContact(bool begin, const Ptr<Collider2D>& a,
                                    const Ptr<Collider2D>& b) {
  if (!a || !b) return;
  auto tell = [begin](const Ptr<Collider2D>& self, const Ptr<Collider2D>& other) {
    if (!self || !other) return;
    Ptr<Object> obj = self->GetObject();
    for (size_t k = 0; obj && other && k < obj->Components().size(); ++k) {
      Component* c = obj->Components()[k].get();
      RunningScope running(c);  // names it when its code looks up a missing object
      if (begin)
        c->OnTriggerEnter2D(*other);
      else
        c->OnTriggerExit2D(*other);
    }
  };
  tell(a, b);
  tell(b, a);
}

// ---------------------------------------------------------------- ray casts

namespace {
bool UsableRay(Vec2 origin, Vec2 direction) {
  float len = direction.Length();
  return len > 1e-12f && std::isfinite(len) && std::isfinite(origin.x) && std::isfinite(origin.y);
}
}  // namespace

bool PhysicsWorld2D::Impl::CastShape(uint32_t s, Vec2 origin, Vec2 d, float maxT, float& t,
                                     Vec2& n) const {
  const Entry& e = entries[s];
  float t0 = 0, t1 = maxT;
  if (!ClipToBox(Inflate(boxes[s], 1e-3f), origin, d, t0, t1)) return false;
  t = 0;
  if (t0 <= 0 && ContainsPoint(e, origin)) {
    n = d * -1.0f;
    return true;
  }
  return CastPieces(e, origin, d, t0, t1, t, n);
}

RaycastHit2D PhysicsWorld2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                     const LayerMask& mask) {
  RaycastHit2D hit;
  if (!UsableRay(origin, direction)) return hit;
  SyncShapes();
  Impl& m = *impl_;
  Vec2 d = direction / direction.Length();
  float best = distance >= 0 ? std::min(distance, kMaxRayDistance) : 0.0f;
  uint32_t bestSerial = UINT32_MAX;
  for (uint32_t s = 0; s < m.entries.size(); ++s) {
    if (!m.live[s] || !mask.Contains(m.entries[s].obj->layer)) continue;
    const Entry& e = m.entries[s];
    float t;
    Vec2 n;
    if (!m.CastShape(s, origin, d, best, t, n)) continue;
    if (t > best || (t == best && e.serial > bestSerial)) continue;
    best = t;
    bestSerial = e.serial;
    hit.collider = e.c;
    hit.point = origin + d * t;
    hit.normal = n;
    hit.distance = t;
  }
  return hit;
}

int PhysicsWorld2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask,
                               std::vector<RaycastHit2D>& out) {
  out.clear();
  if (!UsableRay(origin, direction)) return 0;
  SyncShapes();
  Impl& m = *impl_;
  Vec2 d = direction / direction.Length();
  float limit = distance >= 0 ? std::min(distance, kMaxRayDistance) : 0.0f;
  m.rayHits.clear();
  for (uint32_t s = 0; s < m.entries.size(); ++s) {
    if (!m.live[s] || !mask.Contains(m.entries[s].obj->layer)) continue;
    float t;
    Vec2 n;
    if (!m.CastShape(s, origin, d, limit, t, n) || t > limit) continue;
    m.rayHits.push_back({t, m.entries[s].serial, s, n});
  }
  std::sort(m.rayHits.begin(), m.rayHits.end(), [](const Impl::RayHit& x, const Impl::RayHit& y) {
    return x.t != y.t ? x.t < y.t : x.serial < y.serial;
  });
  for (const Impl::RayHit& h : m.rayHits) {
    RaycastHit2D hit;
    hit.collider = m.entries[h.slot].c;
    hit.point = origin + d * h.t;
    hit.normal = h.normal;
    hit.distance = h.t;
    out.push_back(hit);
  }
  return static_cast<int>(out.size());
}

bool PhysicsWorld2D::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  Adopt();
  float len = ray.direction.Length();
  if (!(len > 1e-12f) || !std::isfinite(len) || !Finite(ray.origin) || !(maxDistance >= 0))
    return false;
  Vec3 d = ray.direction / len;
  float best = maxDistance;
  bool found = false;
  for (Collider* c : impl_->pickables) {
    if (!c) continue;
    float t;
    Vec3 n;
    if (!c->RayTest(ray.origin, d, best, t, n) || (found && !(t < best))) continue;
    found = true;
    best = t;
    hit.collider = c;
    hit.distance = t;
    hit.point = ray.origin + d * t;
    hit.normal = n;
  }
  std::erase(impl_->pickables, nullptr);
  return found;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance,
                                const LayerMask& mask) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w ? w->Raycast(origin, direction, distance, mask) : RaycastHit2D{};
}

int Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance, const LayerMask& mask,
                          std::vector<RaycastHit2D>& out) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  if (!w) return out.clear(), 0;
  return w->RaycastAll(origin, direction, distance, mask, out);
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                const LayerMask& mask) {
  std::vector<RaycastHit2D> out;
  RaycastAll(origin, direction, distance, mask, out);
  return out;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) {
  PhysicsWorld2D* w = PhysicsWorld2D::Current();
  return w && w->Raycast(ray, maxDistance, hit);
}

Object* RaycastHit2D::object() const { return collider ? collider->GetObject() : nullptr; }

}  // namespace kp
