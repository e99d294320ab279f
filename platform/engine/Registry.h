#pragma once
// Component types by name: how to create them, the fields data files may set, and the named
// operations that messages, delayed calls, animation events and buttons reach.
//
// Next to a class:
//   class Bullet : public kp::Component {
//     KP_COMPONENT(Bullet)
//     bool available = true;
//     void ResetBullet();
//   };
//   KP_REGISTER(Bullet) {
//     t.Field("available", &Bullet::available);
//     t.Op("ResetBullet", &Bullet::ResetBullet);
//   }
//
// What the code looks up by name is declared there too. The content check (a test) holds every
// scene of the build list, and every template that a scene can copy, to these declarations;
// at run time a look-up that finds nothing is logged once (LookupLog.h).
//   t.NeedsObject("Bounds/BoundUpLeft");       an object of the scene: the first step at any
//                                              depth (Engine::Find, FindPath), the rest below
//   t.NeedsChild("BodyHolder/FirePosition");   below the component's own object (Object::Find)
//   t.NeedsTemplate("Bullets/BulletPool{0..10}");   a stored template (Engine::Instantiate)
//   t.NeedsScene("Woods");                     a scene of the build list (Engine::LoadScene)
//   t.NeedsClip("StartCircleHolder", "StartCircleDisappear_Animation");
//   t.NeedsChildClip("MenuHolder/Menu", "PauseGame");
//                                              the object (found as above; "" for the own
//                                              object) plays that clip: one of its Animation's
//                                              clips or a state of its Animator
// A path names a family with {a..b} (whole numbers, both ends included) or {x,y,z}:
// "EnemyWaves/Basic/EnemyWave{1..16}", "PowerUp{Tesla,Laser}Holder". A step "[n]" stands for
// the n-th child, for code that walks by index (Object::Child): "[0]/FirePosition".

#include <charconv>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/FieldCodec.h"

namespace kp {

template <class T>
class TypeBuilder;

struct FieldInfo {
  std::string name;
  // Sets the field from a content value; returns an error text, empty on success.
  std::function<std::string(Component&, const Value&, const RefResolver&)> set;
  // The field's current value, as `set` takes it back.
  std::function<Value(const Component&)> get;
};

struct OpInfo {
  std::string name;
  // Runs the operation; a routine operation hands back its routine for the caller to start.
  std::function<std::optional<Routine>(Component&, const Arg&)> call;
};

struct NeedInfo {
  enum class Kind { Object, Child, Template, Scene };
  Kind kind;
  std::string path;  // may name a family, see above
  std::string clip;  // Object and Child: a clip or state the code plays there; empty: none
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  // Values shown in tree dumps that data files do not set (what a component keeps in its
  // family's run state, for instance); their `set` is empty.
  std::vector<FieldInfo> views;
  std::vector<OpInfo> ops;
  std::vector<NeedInfo> needs;
  const FieldInfo* FindField(std::string_view n) const;
  const OpInfo* FindOp(std::string_view n) const;
};

class Registry {
 public:
  static const TypeInfo* Find(std::string_view name);
  static std::vector<const TypeInfo*> All();
  template <class T>
  static const TypeInfo& Define(const char* name, void (*describe)(TypeBuilder<T>&));

 private:
  static TypeInfo& Insert(const char* name);
};

// Every name of a family: "Pool{1..3}" gives Pool1, Pool2, Pool3; "{A,B}x" gives Ax, Bx. A
// malformed brace stays as written.
std::vector<std::string> ExpandFamily(std::string_view pattern);

// The declarations of what a type's code looks up; TypeBuilder has them too.
class NeedsBuilder {
 public:
  explicit NeedsBuilder(TypeInfo& info) : needs_(info.needs) {}
  NeedsBuilder& NeedsObject(std::string path) { return Add(NeedInfo::Kind::Object, path, ""); }
  NeedsBuilder& NeedsChild(std::string path) { return Add(NeedInfo::Kind::Child, path, ""); }
  NeedsBuilder& NeedsTemplate(std::string path) { return Add(NeedInfo::Kind::Template, path, ""); }
  NeedsBuilder& NeedsScene(std::string name) { return Add(NeedInfo::Kind::Scene, name, ""); }
  NeedsBuilder& NeedsClip(std::string path, std::string clip) {
    return Add(NeedInfo::Kind::Object, path, clip);
  }
  NeedsBuilder& NeedsChildClip(std::string path, std::string clip) {
    return Add(NeedInfo::Kind::Child, path, clip);
  }

 private:
  NeedsBuilder& Add(NeedInfo::Kind kind, std::string& path, std::string clip) {
    needs_.push_back({kind, std::move(path), std::move(clip)});
    return *this;
  }
  std::vector<NeedInfo>& needs_;
};

namespace detail {
// A whole text read as a number of type D (bool: a whole number, 0 false); 0 when it is not one.
template <class D>
D ParseNumber(const std::string& s) {
  using Read = std::conditional_t<std::is_same_v<D, bool>, int, D>;
  Read v{};
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  return ec == std::errc() && end == s.data() + s.size() ? static_cast<D>(v) : D{};
}
template <class P>
std::decay_t<P> ArgAs(const Arg& a) {
  using D = std::decay_t<P>;
  if constexpr (std::is_same_v<D, std::string>) {
    if (auto* s = std::get_if<std::string>(&a)) return *s;
    return {};
  } else if constexpr (std::is_same_v<D, Object*>) {
    if (auto* o = std::get_if<Object*>(&a)) return *o;
    return nullptr;
  } else if constexpr (std::is_arithmetic_v<D>) {
    if (auto* i = std::get_if<int>(&a)) return static_cast<D>(*i);
    if (auto* f = std::get_if<float>(&a)) return static_cast<D>(*f);
    if (auto* b = std::get_if<bool>(&a)) return static_cast<D>(*b);
    // A button's argument is text: "3" reaches an int operation as 3.
    if (auto* s = std::get_if<std::string>(&a)) return ParseNumber<D>(*s);
    return D{};
  } else {
    static_assert(sizeof(D) == 0,
                  "operations take no argument or one int, float, bool, string or Object*");
  }
}
}  // namespace detail

template <class T>
class TypeBuilder : public NeedsBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : NeedsBuilder(info), info_(info) {}

  template <class M, class C>
  TypeBuilder& Field(const char* name, M C::*member) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({name,
                            [member](Component& c, const Value& v, const RefResolver& r) {
                              return FieldCodec<M>::Read(v, r, static_cast<T&>(c).*member);
                            },
                            [member](const Component& c) {
                              return FieldCodec<M>::Write(static_cast<const T&>(c).*member);
                            }});
    return *this;
  }

  // A field of a member struct: t.Field("shader", &Sprite::material, &Material::shader).
  template <class M, class C, class S>
  TypeBuilder& Field(const char* name, S C::*outer, M S::*inner) {
    static_assert(std::is_base_of_v<C, T>);
    info_.fields.push_back({name,
                            [outer, inner](Component& c, const Value& v, const RefResolver& r) {
                              return FieldCodec<M>::Read(v, r, (static_cast<T&>(c).*outer).*inner);
                            },
                            [outer, inner](const Component& c) {
                              return FieldCodec<M>::Write((static_cast<const T&>(c).*outer).*inner);
                            }});
    return *this;
  }

  // A field whose value must pass `check`: a function of the value that says what is wrong
  // ("must be above 0") or gives "". Data that fails it is refused when it is read, with the
  // file, the object and the field, and the field keeps its value.
  template <class M, class C, class Check>
  TypeBuilder& CheckedField(const char* name, M C::*member, Check check) {
    static_assert(std::is_base_of_v<C, T>);
    Field(name, member);
    info_.fields.back().set = [member, check](Component& c, const Value& v, const RefResolver& r) {
      M value = static_cast<T&>(c).*member;
      std::string e = FieldCodec<M>::Read(v, r, value);
      if (e.empty()) e = check(static_cast<const M&>(value));
      if (e.empty()) static_cast<T&>(c).*member = std::move(value);
      return e;
    };
    return *this;
  }

  // A value read through a function, for dumps only: t.View("stars", [](const KobbinPlane& k) {
  // return k.Run().kobbinPlane.stars; }).
  template <class F>
  TypeBuilder& View(const char* name, F read) {
    info_.views.push_back({name, {}, [read](const Component& c) {
                             auto v = read(static_cast<const T&>(c));
                             return FieldCodec<std::decay_t<decltype(v)>>::Write(v);
                           }});
    return *this;
  }

  template <class R, class C, class... P>
  TypeBuilder& Op(const char* name, R (C::*fn)(P...)) {
    static_assert(std::is_base_of_v<C, T>);
    static_assert(sizeof...(P) <= 1, "operations take at most one argument");
    info_.ops.push_back({name, [fn](Component& c, const Arg& a) -> std::optional<Routine> {
                           T& self = static_cast<T&>(c);
                           if constexpr (std::is_same_v<R, Routine>) {
                             if constexpr (sizeof...(P) == 0)
                               return (self.*fn)();
                             else
                               return (self.*fn)(detail::ArgAs<P...>(a));
                           } else {
                             if constexpr (sizeof...(P) == 0)
                               (self.*fn)();
                             else
                               (self.*fn)(detail::ArgAs<P...>(a));
                             return std::nullopt;
                           }
                         }});
    return *this;
  }

  // Takes over the fields, operations and needs of a registered base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = B::StaticType();
    for (auto& f : b.fields) info_.fields.push_back(f);
    for (auto& v : b.views) info_.views.push_back(v);
    for (auto& o : b.ops) info_.ops.push_back(o);
    for (auto& n : b.needs) info_.needs.push_back(n);
    return *this;
  }

 private:
  TypeInfo& info_;
};

template <class T>
const TypeInfo& Registry::Define(const char* name, void (*describe)(TypeBuilder<T>&)) {
  TypeInfo& info = Insert(name);
  if constexpr (!std::is_abstract_v<T>) info.create = [] { return std::make_unique<T>(); };
  TypeBuilder<T> builder(info);
  describe(builder);
  return info;
}

}  // namespace kp

#define KP_COMPONENT(T)                                                \
 public:                                                               \
  static const ::kp::TypeInfo& StaticType();                           \
  const ::kp::TypeInfo& Type() const override { return StaticType(); } \
                                                                       \
 public:

#define KP_REGISTER(T)                                                                  \
  static void KpDescribe_##T(::kp::TypeBuilder<T>& t);                                  \
  const ::kp::TypeInfo& T::StaticType() {                                               \
    static const ::kp::TypeInfo& info = ::kp::Registry::Define<T>(#T, &KpDescribe_##T); \
    return info;                                                                        \
  }                                                                                     \
  [[maybe_unused]] static const bool kpRegistered_##T = (T::StaticType(), true);        \
  static void KpDescribe_##T([[maybe_unused]] ::kp::TypeBuilder<T>& t)
