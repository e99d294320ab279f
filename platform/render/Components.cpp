// Registration and the small logic of the drawn components.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/engine/Engine.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "platform/render/TextureInfo.h"

namespace kp {

KP_REGISTER(SpriteRenderer) {
  t.Field("sprite", &SpriteRenderer::sprite);
  t.Field("color", &SpriteRenderer::color);
  t.Field("size", &SpriteRenderer::size);
  t.Field("pivot", &SpriteRenderer::pivot);
  t.Field("flipX", &SpriteRenderer::flipX);
  t.Field("flipY", &SpriteRenderer::flipY);
  t.Field("tiled", &SpriteRenderer::tiled);
  t.Field("sortingOrder", &SpriteRenderer::sortingOrder);
  // Two member pointers reach into the material, so content writes the shader beside the sprite
  // rather than in a nested block.
  t.Field("shader", &SpriteRenderer::material, &Material::shader);
  // Read through FieldCodec<MaterialFloats>, which sets the names given and keeps the other
  // parameters the material already has.
  t.Field("floats", &SpriteRenderer::material, &Material::floats);
  t.Field("textureScale", &SpriteRenderer::material, &Material::mainTextureScale);
  t.Field("textureOffset", &SpriteRenderer::material, &Material::mainTextureOffset);
}

Vec2 SpriteRenderer::ImageSize() const {
  size_t name = std::hash<std::string>()(sprite);
  // The texture is measured again only when the hash of the sprite name changes. sizeKnown_ forces
  // the first lookup, whatever value sizeOf_ starts with.
  if (!sizeKnown_ || sizeOf_ != name) {
    sizeOf_ = name;
    imageSize_ = TextureSize(sprite);
    sizeKnown_ = true;
  }
  return imageSize_;
}

Vec2 SpriteRenderer::DrawSize() const {
  // One non-zero component is enough to make the explicit size count: {2, 0} is returned as it
  // stands, not completed from the image.
  if (size.x != 0 || size.y != 0) return size;
  Vec2 px = ImageSize();
  return {px.x / kPixelsPerUnit, px.y / kPixelsPerUnit};
}

// The world box of a quad of `size` about `pivot`: its two edges turned once, the box of the
// parallelogram they span (an unturned quad needs no turning at all).
static Rect QuadBounds(const Transform& tr, Vec2 size, Vec2 pivot) {
  Transform::Pose p = tr.WorldPose();
  // The edges carry the scale before they are turned. A 2 by 1 quad with pivot (0, 0) at the
  // origin has edges (2, 0) and (0, 1), centre (1, 0.5) and the box (0, 0) to (2, 1). After a
  // quarter turn to the left the edges are (0, 2) and (-1, 0), the centre is (-0.5, 1) and the box
  // runs from (-1, 0) to (0, 2).
  Vec3 ax{p.scale.x * size.x, 0, 0}, ay{0, p.scale.y * size.y, 0};
  if (p.rotation.x != 0 || p.rotation.y != 0 || p.rotation.z != 0) {
    ax = p.rotation * ax;
    ay = p.rotation * ay;
  }
  // The pivot is a fraction of the quad, so the centre lies (0.5 - pivot) of each edge away from
  // the object's position.
  Vec3 c = p.position + ax * (0.5f - pivot.x) + ay * (0.5f - pivot.y);
  // Absolute values keep the half extents positive when a negative scale or a turn flips an edge.
  float ex = 0.5f * (std::fabs(ax.x) + std::fabs(ay.x));
  float ey = 0.5f * (std::fabs(ax.y) + std::fabs(ay.y));
  return {c.x - ex, c.y - ey, c.x + ex, c.y + ey};
}

bool SpriteRenderer::WorldBounds(Rect& out) const {
  // With neither a sprite nor a size there is nothing to measure, and `out` is left untouched.
  if (sprite.empty() && size.x == 0 && size.y == 0) return false;
  out = QuadBounds(transform(), DrawSize(), pivot);
  return true;
}

KP_REGISTER(Image) {
  t.Field("sprite", &Image::sprite);
  t.Field("color", &Image::color);
  t.Field("fillMethod", &Image::fillMethod);
  t.Field("fillAmount", &Image::fillAmount);
  t.Field("fillFromEnd", &Image::fillFromEnd);
  t.Field("raycastTarget", &Image::raycastTarget);
  t.Field("shader", &Image::material, &Material::shader);
  t.Field("floats", &Image::material, &Material::floats);
}

KP_REGISTER(Text) {
  t.Field("text", &Text::text);
  t.Field("font", &Text::font);
  t.Field("fontSize", &Text::fontSize);
  t.Field("color", &Text::color);
  t.Field("alignment", &Text::alignment);
  t.Field("richText", &Text::richText);
  t.Field("wrap", &Text::wrap);
  t.Field("outlineColor", &Text::outlineColor);
  t.Field("outlineWidth", &Text::outlineWidth);
  t.Field("raycastTarget", &Text::raycastTarget);
  t.Field("sortingOrder", &Text::sortingOrder);
}

Renderer::~Renderer() {
  // Forget rather than Remove: Remove may put a visible renderer on the leaving list, which would
  // then hold a pointer to freed memory.
  if (registry) registry->Forget(this);
}

void Renderer::OnEnable() { RenderRegistry::Current().Add(this); }

void Renderer::OnDisable() {
  if (registry) registry->Remove(this);  // where it registered, whichever engine runs now
}

DrawKind Text::Kind() const {
  // Depends on the object's other components, so the answer can change while the text is enabled.
  // The registry stores the kind it listed the renderer under and compares again when it
  // renumbers.
  return GetObject()->Get<UIRect>() ? DrawKind::Interface : DrawKind::WorldText;
}

DrawKind Image::Kind() const {
  // DrawKind::None keeps an image without a UIRect out of both registry lists.
  return GetObject()->Get<UIRect>() ? DrawKind::Interface : DrawKind::None;
}

bool UIGraphic::WorldBounds(Rect&) const { return false; }

float UIGraphic::EffectiveAlpha() const {
  float a = color.a;
  // Starts at the graphic's own object, so a group beside it counts as well as those above. Colour
  // alpha 0.5 under groups of 0.5 and 0.8 gives 0.2.
  for (Object* o = GetObject(); o; o = o->Parent())
    if (auto* g = o->Get<CanvasGroup>()) a *= g->alpha;
  return a;
}

bool Text::WorldBounds(Rect& out) const {
  if (GetObject()->Get<UIRect>()) return UIGraphic::WorldBounds(out);
  float h = static_cast<float>(fontSize) / kPixelsPerUnit;
  // An estimate, not a measurement: 0.6 of the height for each byte of the string, so 10 ASCII
  // letters give a box 6 heights wide.
  float w = h * 0.6f * static_cast<float>(text.size());
  out = QuadBounds(transform(), {w, h}, {0.5f, 0.5f});
  return true;
}

KP_REGISTER(LineRenderer) {
  t.Field("points", &LineRenderer::points);
  t.Field("startWidth", &LineRenderer::startWidth);
  t.Field("endWidth", &LineRenderer::endWidth);
  t.Field("startColor", &LineRenderer::startColor);
  t.Field("endColor", &LineRenderer::endColor);
  t.Field("useWorldSpace", &LineRenderer::useWorldSpace);
  t.Field("sprite", &LineRenderer::sprite);
  t.Field("shader", &LineRenderer::material, &Material::shader);
  t.Field("floats", &LineRenderer::material, &Material::floats);
  t.Field("sortingOrder", &LineRenderer::sortingOrder);
}

Vec3 LineRenderer::WorldPoint(int i) const {
  // The index is not checked here; callers must keep it from 0 to PositionCount() - 1.
  Vec3 p = points[static_cast<size_t>(i)];
  return useWorldSpace ? p : transform().TransformPoint(p);
}

bool LineRenderer::WorldBounds(Rect& out) const {
  if (points.empty()) return false;
  // Starts inside out so that the first point sets all four sides. The early return above keeps
  // this inverted box from reaching a caller when there are no points.
  out = {1e9f, 1e9f, -1e9f, -1e9f};
  float w = std::max(startWidth, endWidth);
  for (int i = 0; i < PositionCount(); ++i) {
    // Each point is padded by the full larger width, not half of it, so the box is roomier than
    // the line itself.
    Vec3 p = WorldPoint(i);
    out.xMin = std::min(out.xMin, p.x - w), out.xMax = std::max(out.xMax, p.x + w);
    out.yMin = std::min(out.yMin, p.y - w), out.yMax = std::max(out.yMax, p.y + w);
  }
  return true;
}

KP_REGISTER(ParticleSystem) {
  t.Field("sprite", &ParticleSystem::sprite);
  t.Field("emissionRate", &ParticleSystem::emissionRate);
  t.Field("burst", &ParticleSystem::burst);
  t.Field("startLifetime", &ParticleSystem::startLifetime);
  t.Field("startSpeed", &ParticleSystem::startSpeed);
  t.Field("startSize", &ParticleSystem::startSize);
  t.Field("endSizeFactor", &ParticleSystem::endSizeFactor);
  t.Field("startColor", &ParticleSystem::startColor);
  t.Field("endColor", &ParticleSystem::endColor);
  t.Field("coneAngle", &ParticleSystem::coneAngle);
  t.Field("shapeRadius", &ParticleSystem::shapeRadius);
  t.Field("gravity", &ParticleSystem::gravity);
  t.Field("maxParticles", &ParticleSystem::maxParticles);
  t.Field("playOnAwake", &ParticleSystem::playOnAwake);
  t.Field("looping", &ParticleSystem::looping);
  t.Field("duration", &ParticleSystem::duration);
  t.Field("shader", &ParticleSystem::material, &Material::shader);
  t.Field("floats", &ParticleSystem::material, &Material::floats);
  t.Field("sortingOrder", &ParticleSystem::sortingOrder);
  t.Op("Play", &ParticleSystem::Play);
  t.Op("Stop", &ParticleSystem::Stop);
}

void ParticleSystem::Awake() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  // Playing again while already playing changes nothing: neither the clock nor the burst restarts.
  if (!playing_) {
    playing_ = true;
    playedFor_ = 0;
    // The burst is only owed here; Update emits it, within maxParticles.
    emitDebt_ = static_cast<float>(burst);
  }
}

// Stops emission only. Update goes on moving and ageing the live particles until they expire.
void ParticleSystem::Stop() { playing_ = false; }

void ParticleSystem::SetParticles(const std::vector<Particle>& in, int count) {
  // A negative count empties the system, and one beyond the input is cut to the input's size.
  count = std::clamp(count, 0, static_cast<int>(in.size()));
  particles_.assign(in.begin(), in.begin() + count);
}

void ParticleSystem::Update() {
  float dt = Time::deltaTime();
  for (auto& p : particles_) {
    p.remainingLifetime -= dt;
    // Velocity changes before position, so this frame's gravity already acts on this frame's move.
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Dead particles go before emission, so their places under maxParticles are free again in the
  // same frame.
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= 0; });
  if (!playing_) return;
  playedFor_ += dt;
  // Emission below still runs for this last frame, so a burst still gets out when the duration is
  // shorter than one frame.
  if (!looping && playedFor_ >= duration) playing_ = false;
  // The fraction carries over between frames. At 20 per second and 0.016 s a frame the debt grows
  // by 0.32, so the fourth frame reaches 1.28, emits one particle and keeps 0.28.
  emitDebt_ += emissionRate * dt;
  Transform::Pose pose = transform().WorldPose();
  while (emitDebt_ >= 1 && static_cast<int>(particles_.size()) < maxParticles) {
    emitDebt_ -= 1;
    Particle p;
    float a = Random::Range(-coneAngle, coneAngle) * kDeg2Rad;
    // Angle 0 points along the object's up and positive angles lean left, before the object's own
    // rotation is applied.
    Vec3 dir = pose.rotation * Vec3{-std::sin(a), std::cos(a), 0};
    // The square root spreads particles evenly over the disc: a quarter of them fall within half
    // the radius, which holds a quarter of the area.
    float r = shapeRadius * std::sqrt(Random::value());
    float ra = Random::Range(0.0f, 2 * kPi);
    p.position = pose.position + Vec3{std::cos(ra) * r, std::sin(ra) * r, 0};
    p.velocity = dir * startSpeed;
    p.startLifetime = p.remainingLifetime = startLifetime;
    p.startSize = startSize;
    p.startColor = startColor;
    particles_.push_back(p);
  }
  // Debt does not pile up while the system is full. With a burst of 500 and room for 200, the 300
  // left over shrink to 1 instead of pouring out as particles die.
  if (static_cast<int>(particles_.size()) >= maxParticles) emitDebt_ = std::min(emitDebt_, 1.0f);
}

bool ParticleSystem::WorldBounds(Rect& out) const {
  Vec3 c = transform().Position();
  // A box reaching one unit to each side of the object, so a system without particles still has
  // bounds. Particles live in world space and may widen it far from the object.
  out = {c.x - 1, c.y - 1, c.x + 1, c.y + 1};
  for (auto& p : particles_) {
    out.xMin = std::min(out.xMin, p.position.x - p.startSize);
    out.xMax = std::max(out.xMax, p.position.x + p.startSize);
    out.yMin = std::min(out.yMin, p.position.y - p.startSize);
    out.yMax = std::max(out.yMax, p.position.y + p.startSize);
  }
  return true;
}

}  // namespace kp
