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

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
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

namespace detail {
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
    return D{};
  } else {
    static_assert(sizeof(D) == 0,
                  "operations take no argument or one int, float, bool, string or Object*");
  }
}
}  // namespace detail

template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(TypeInfo& info) : info_(info) {}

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

  // Takes over the fields and operations of a registered base class.
  template <class B>
  TypeBuilder& Base() {
    static_assert(std::is_base_of_v<B, T>);
    const TypeInfo& b = B::StaticType();
    for (auto& f : b.fields) info_.fields.push_back(f);
    for (auto& o : b.ops) info_.ops.push_back(o);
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
