#pragma once
// The class registry: each component, asset and plain record declares its scene fields once, with its
// defaults as member initialisers, together with the method names it answers and its named sequences.
//
//   SKRAAL_CLASS(UIController) {
//       c.base<platform::Behaviour>();
//       c.field("pnlGameOver", &UIController::pnlGameOver);
//       c.method("Retry", &UIController::Retry);
//       c.routine("AfterGameComplete", &UIController::AfterGameComplete);
//   }
#include <cmath>
#include <cstdio>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/Asset.h"
#include "platform/BoundedFloat.h"
#include "platform/Component.h"
#include "platform/Enum.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Math.h"
#include "platform/Message.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {

// A scene, template or asset file that cannot be used; the text names the file, the place and the need.
class ContentError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One value of a content file being read, with its place in the file for error messages.
class ValueReader {
  public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    virtual ~ValueReader() = default;
    virtual Kind kind() const = 0;
    // Each accessor fails (throws ContentError) unless the value is of its kind.
    virtual bool asBool() const = 0;
    virtual double asNumber() const = 0;
    virtual std::string asString() const = 0;
    virtual std::size_t size() const = 0;
    virtual std::unique_ptr<ValueReader> element(std::size_t index) const = 0;
    // Null when the member is absent.
    virtual std::unique_ptr<ValueReader> member(std::string_view name) const = 0;
    virtual std::vector<std::string> memberNames() const = 0;
    // visit(name, member) for each member, in the order of memberNames: no list of names, and no lookup of
    // each by its name again.
    virtual void forEachMember(
        const std::function<void(const std::string&, const ValueReader&)>& visit) const = 0;
    [[noreturn]] virtual void fail(std::string_view expected) const = 0;
    // "/Root/Child" names an object of the file being read; any other text names a template.
    virtual GameObject& resolveObject(std::string_view path) const = 0;
    virtual Asset& resolveAsset(std::string_view id, const std::type_info& type) const = 0;
};

// During a deep copy: the copy of an object inside the copied tree, or the original itself.
class CopyContext {
  public:
    virtual ~CopyContext() = default;
    virtual Object* remap(Object* original) const = 0;
};

enum class ClassKind { Component, Asset, Record };

struct FieldInfo {
    std::string name;
    std::function<void(void* self, const ValueReader&)> read;
    std::function<void(void* self, const void* source, const CopyContext&)> copy;
};

struct MethodInfo {
    std::string name;
    // False when the argument does not fit the parameter.
    std::function<bool(void* self, const MessageArg&)> invoke;
};

struct RoutineInfo {
    std::string name;
    std::function<Routine(void* self)> start;
};

class ClassInfo {
  public:
    std::string name;
    std::type_index type = typeid(void);
    ClassKind kind = ClassKind::Record;
    // Null for abstract classes and records.
    std::function<std::unique_ptr<Object>()> create;
    // An object of this class (or derived) as a pointer to this class; null for other objects.
    std::function<void*(Object*)> self;
    std::optional<std::type_index> base;
    std::vector<FieldInfo> fields;
    std::vector<MethodInfo> methods;
    std::vector<RoutineInfo> routines;

    struct BoundField {
        const ClassInfo* declaringClass;
        const FieldInfo* field;
    };
    // The fields of this class and its bases, base fields first (gathered on first use).
    const std::vector<BoundField>& allFields() const;
    const BoundField* findField(std::string_view fieldName) const;
    // Searched in this class, then its bases.
    std::optional<std::pair<const ClassInfo*, const MethodInfo*>> findMethod(
        std::string_view methodName) const;
    std::optional<std::pair<const ClassInfo*, const RoutineInfo*>> findRoutine(
        std::string_view routineName) const;
    const ClassInfo* baseClass() const;
    bool isA(std::type_index ancestor) const;

  private:
    friend class Registry;
    mutable std::vector<BoundField> flattened_;
    mutable bool flattenedReady_ = false;
};

class Registry {
  public:
    static Registry& instance();
    const ClassInfo* byName(std::string_view name);
    const ClassInfo* byType(std::type_index type);
    // The most derived registered class of an object.
    const ClassInfo* of(const Object& object);

    void add(std::unique_ptr<ClassInfo> info, std::function<void(ClassInfo&)> describe);

  private:
    void finalize();
    struct Pending {
        ClassInfo* info;
        std::function<void(ClassInfo&)> describe;
    };
    std::vector<std::unique_ptr<ClassInfo>> classes_;
    std::vector<Pending> pending_;
};

// Plain records (a level's task objects, a gun's sight settings) registered with SKRAAL_CLASS; the
// specialisations below cover numbers, texts, enumerations, vectors, references, assets and arrays.
template <class T, class Enable = void>
struct FieldCodec;

template <class T>
class ClassBuilder {
  public:
    explicit ClassBuilder(ClassInfo& info) : info_(info) {}

    template <class B>
    ClassBuilder& base() {
        static_assert(std::is_base_of_v<B, T>);
        info_.base = std::type_index(typeid(B));
        return *this;
    }

    template <class V>
    ClassBuilder& field(std::string name, V T::*member) {
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [member](void* self, const ValueReader& r) {
                                             FieldCodec<V>::read(static_cast<T*>(self)->*member, r);
                                         },
                                         [member](void* self, const void* source, const CopyContext& ctx) {
                                             FieldCodec<V>::copy(static_cast<T*>(self)->*member,
                                                                 static_cast<const T*>(source)->*member, ctx);
                                         }});
        return *this;
    }

    // A field whose value must also pass `check`, which returns what was expected when it does not (empty
    // when the value is fine): content with such a value is refused at the field.
    template <class V, class Check>
    ClassBuilder& field(std::string name, V T::*member, Check check) {
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [member, check](void* self, const ValueReader& r) {
                                             V value{};
                                             FieldCodec<V>::read(value, r);
                                             if (std::string expected = check(value); !expected.empty())
                                                 r.fail(expected);
                                             static_cast<T*>(self)->*member = std::move(value);
                                         },
                                         [member](void* self, const void* source, const CopyContext& ctx) {
                                             FieldCodec<V>::copy(static_cast<T*>(self)->*member,
                                                                 static_cast<const T*>(source)->*member, ctx);
                                         }});
        return *this;
    }

    // A field kept behind accessors (the enabled flag of behaviours).
    template <class V>
    ClassBuilder& property(std::string name, V (T::*get)() const, void (T::*set)(V)) {
        info_.fields.push_back(FieldInfo{std::move(name),
                                         [set](void* self, const ValueReader& r) {
                                             V v{};
                                             FieldCodec<V>::read(v, r);
                                             (static_cast<T*>(self)->*set)(v);
                                         },
                                         [get, set](void* self, const void* source, const CopyContext&) {
                                             (static_cast<T*>(self)->*set)(
                                                 (static_cast<const T*>(source)->*get)());
                                         }});
        return *this;
    }

    template <class R>
    ClassBuilder& method(std::string name, R (T::*fn)()) {
        info_.methods.push_back(MethodInfo{std::move(name), [fn](void* self, const MessageArg& arg) {
                                               if (!std::holds_alternative<std::monostate>(arg)) return false;
                                               (static_cast<T*>(self)->*fn)();
                                               return true;
                                           }});
        return *this;
    }

    template <class R, class P>
    ClassBuilder& method(std::string name, R (T::*fn)(P)) {
        info_.methods.push_back(MethodInfo{std::move(name), [fn](void* self, const MessageArg& arg) {
                                               auto value = messageArgAs<P>(arg);
                                               if (!value) return false;
                                               (static_cast<T*>(self)->*fn)(*value);
                                               return true;
                                           }});
        return *this;
    }

    ClassBuilder& routine(std::string name, Routine (T::*fn)()) {
        info_.routines.push_back(
            RoutineInfo{std::move(name), [fn](void* self) { return (static_cast<T*>(self)->*fn)(); }});
        return *this;
    }

  private:
    ClassInfo& info_;
};

template <class T>
struct Registration {
    Registration(std::string name, void (*describe)(ClassBuilder<T>&)) {
        auto info = std::make_unique<ClassInfo>();
        info->name = std::move(name);
        info->type = std::type_index(typeid(T));
        if constexpr (std::is_base_of_v<Component, T>) {
            info->kind = ClassKind::Component;
        } else if constexpr (std::is_base_of_v<Asset, T>) {
            info->kind = ClassKind::Asset;
        } else {
            info->kind = ClassKind::Record;
        }
        if constexpr (std::is_base_of_v<Object, T>) {
            if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
                info->create = [] { return std::unique_ptr<Object>(std::make_unique<T>()); };
            info->self = [](Object* o) -> void* { return dynamic_cast<T*>(o); };
        }
        Registry::instance().add(std::move(info), [describe](ClassInfo& ci) {
            ClassBuilder<T> builder(ci);
            describe(builder);
        });
    }
};

// ---- Field codecs: how each field type reads from content and copies into an instantiated copy.

template <class T>
struct PlainCopy {
    static void copy(T& dst, const T& src, const CopyContext&) { dst = src; }
};

template <>
struct FieldCodec<bool> : PlainCopy<bool> {
    static void read(bool& v, const ValueReader& r) { v = r.asBool(); }
};

// A number read from outside as a T, or nothing when T cannot hold it: integers must be whole and inside
// T's range, floating-point values finite and inside T's range. Every reader of numbers converts here.
template <class T>
std::optional<T> numberAs(double d) {
    static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>);
    if constexpr (std::is_floating_point_v<T>) {
        if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max()))
            return std::nullopt;
    } else {
        // 2^digits is just past T's largest value, and a double holds it exactly.
        const double past = std::ldexp(1.0, std::numeric_limits<T>::digits);
        const double lowest = std::is_signed_v<T> ? -past : 0.0;
        if (!(d >= lowest && d < past) || d != std::trunc(d)) return std::nullopt;
    }
    return static_cast<T>(d);
}

// What numberAs<T> takes, for messages: "an integer from -2147483648 to 2147483647".
template <class T>
std::string numberRange() {
    using Limits = std::numeric_limits<T>;
    if constexpr (std::is_floating_point_v<T>) {
        char max[32];
        std::snprintf(max, sizeof max, "%.2g", static_cast<double>(Limits::max()));
        return std::string("a number from -") + max + " to " + max;
    } else {
        return "an integer from " + std::to_string(Limits::lowest()) + " to " + std::to_string(Limits::max());
    }
}

namespace detail {
template <class T>
T readNumberAs(const ValueReader& r) {
    if (r.kind() != ValueReader::Kind::Number) r.fail(numberRange<T>());
    std::optional<T> v = numberAs<T>(r.asNumber());
    if (!v) r.fail(numberRange<T>());
    return *v;
}
}  // namespace detail

template <class T>
struct FieldCodec<T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>>> : PlainCopy<T> {
    static void read(T& v, const ValueReader& r) { v = detail::readNumberAs<T>(r); }
};

template <class Min, class Max>
struct FieldCodec<BoundedFloat<Min, Max>> : PlainCopy<BoundedFloat<Min, Max>> {
    using Bounded = BoundedFloat<Min, Max>;
    static void read(Bounded& v, const ValueReader& r) {
        const float read = detail::readNumberAs<float>(r);
        if (!(read >= Bounded::min && read <= Bounded::max))
            r.fail("a number from " + shortNumber(Bounded::min) + " to " + shortNumber(Bounded::max));
        v.value = read;
    }
    // 0.5f as "0.5", 10.0f as "10".
    static std::string shortNumber(float f) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", static_cast<double>(f));
        return text;
    }
};

template <>
struct FieldCodec<std::string> : PlainCopy<std::string> {
    static void read(std::string& v, const ValueReader& r) {
        if (r.kind() != ValueReader::Kind::String) r.fail("a text");
        v = r.asString();
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : PlainCopy<E> {
    static void read(E& v, const ValueReader& r) {
        if constexpr (HasEnumNames<E>::value) {
            if (r.kind() == ValueReader::Kind::String) {
                if (auto e = enumFromName<E>(r.asString())) {
                    v = *e;
                    return;
                }
                std::string names;
                for (int i = 0; i < enumCount<E>(); ++i)
                    names += (i ? ", " : "") + std::string(EnumNames<E>::names[i]);
                r.fail("one of " + names);
            }
        }
        if (r.kind() != ValueReader::Kind::Number) r.fail("a member name or an integer");
        if constexpr (HasEnumNames<E>::value) {
            // A number names a member by its place in the table.
            std::optional<int> i = numberAs<int>(r.asNumber());
            if (!i || *i < 0 || *i >= enumCount<E>())
                r.fail("a member name or an integer from 0 to " + std::to_string(enumCount<E>() - 1));
            v = static_cast<E>(*i);
        } else {
            v = static_cast<E>(detail::readNumberAs<std::underlying_type_t<E>>(r));
        }
    }
};

namespace detail {
inline float readNumber(const ValueReader& r, std::size_t i) {
    return readNumberAs<float>(*r.element(i));
}
inline void expectNumbers(const ValueReader& r, std::size_t min, std::size_t max, std::string_view expected) {
    if (r.kind() != ValueReader::Kind::Array || r.size() < min || r.size() > max) r.fail(expected);
}
}  // namespace detail

template <>
struct FieldCodec<Vector2> : PlainCopy<Vector2> {
    static void read(Vector2& v, const ValueReader& r) {
        detail::expectNumbers(r, 2, 2, "[x, y]");
        v = {detail::readNumber(r, 0), detail::readNumber(r, 1)};
    }
};

template <>
struct FieldCodec<Vector3> : PlainCopy<Vector3> {
    static void read(Vector3& v, const ValueReader& r) {
        detail::expectNumbers(r, 3, 3, "[x, y, z]");
        v = {detail::readNumber(r, 0), detail::readNumber(r, 1), detail::readNumber(r, 2)};
    }
};

// Written as Euler angles in degrees.
template <>
struct FieldCodec<Quaternion> : PlainCopy<Quaternion> {
    static void read(Quaternion& v, const ValueReader& r) {
        Vector3 e;
        FieldCodec<Vector3>::read(e, r);
        v = Quaternion::euler(e);
    }
};

template <>
struct FieldCodec<Color> : PlainCopy<Color> {
    static void read(Color& v, const ValueReader& r) {
        detail::expectNumbers(r, 3, 4, "[r, g, b] or [r, g, b, a]");
        v = {detail::readNumber(r, 0), detail::readNumber(r, 1), detail::readNumber(r, 2),
             r.size() == 4 ? detail::readNumber(r, 3) : 1.0f};
    }
};

template <>
struct FieldCodec<Rect> : PlainCopy<Rect> {
    static void read(Rect& v, const ValueReader& r) {
        detail::expectNumbers(r, 4, 4, "[x, y, width, height]");
        v = {detail::readNumber(r, 0), detail::readNumber(r, 1), detail::readNumber(r, 2),
             detail::readNumber(r, 3)};
    }
};

// A bit mask of layers: an integer, or a list of layer names.
struct LayerMask {
    int value = 0;
    bool contains(int layer) const { return (value & layers::maskOf(layer)) != 0; }
    bool operator==(const LayerMask&) const = default;
};

template <>
struct FieldCodec<LayerMask> : PlainCopy<LayerMask> {
    static void read(LayerMask& v, const ValueReader& r) {
        if (r.kind() == ValueReader::Kind::Number) {
            int mask = 0;
            FieldCodec<int>::read(mask, r);
            v.value = mask;
            return;
        }
        if (r.kind() != ValueReader::Kind::Array)
            r.fail("a layer mask (an integer or a list of layer names)");
        v.value = 0;
        for (std::size_t i = 0; i < r.size(); ++i) {
            auto e = r.element(i);
            std::string name;
            FieldCodec<std::string>::read(name, *e);
            int layer = layers::nameToLayer(name);
            if (layer < 0) e->fail("a layer name");
            v.value |= layers::maskOf(layer);
        }
    }
};

// References to scene objects and components, by object path; the component is found by the field's type.
template <class T>
struct FieldCodec<Ref<T>> {
    static void read(Ref<T>& v, const ValueReader& r) {
        if (r.kind() == ValueReader::Kind::Null) {
            v = nullptr;
            return;
        }
        if (r.kind() != ValueReader::Kind::String) r.fail("an object path");
        GameObject& object = r.resolveObject(r.asString());
        if constexpr (std::is_same_v<T, GameObject>) {
            v = &object;
        } else if constexpr (std::is_same_v<T, Transform>) {
            v = &object.transform();
        } else {
            T* c = object.getComponent<T>();
            if (!c) r.fail("an object with the component the field refers to");
            v = c;
        }
    }
    static void copy(Ref<T>& dst, const Ref<T>& src, const CopyContext& ctx) {
        T* original = src.get();
        dst = original ? dynamic_cast<T*>(ctx.remap(original)) : nullptr;
    }
};

// Assets by id; they live for the run and are shared, so copies refer to the same asset.
template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Asset, T>>> : PlainCopy<T*> {
    static void read(T*& v, const ValueReader& r) {
        if (r.kind() == ValueReader::Kind::Null) {
            v = nullptr;
            return;
        }
        if (r.kind() != ValueReader::Kind::String) r.fail("an asset id");
        v = static_cast<T*>(&r.resolveAsset(r.asString(), typeid(T)));
    }
};

template <class U>
struct FieldCodec<std::vector<U>> {
    static void read(std::vector<U>& v, const ValueReader& r) {
        if (r.kind() != ValueReader::Kind::Array) r.fail("an array");
        v.clear();
        v.resize(r.size());
        for (std::size_t i = 0; i < r.size(); ++i) FieldCodec<U>::read(v[i], *r.element(i));
    }
    static void copy(std::vector<U>& dst, const std::vector<U>& src, const CopyContext& ctx) {
        dst.clear();
        dst.resize(src.size());
        for (std::size_t i = 0; i < src.size(); ++i) FieldCodec<U>::copy(dst[i], src[i], ctx);
    }
};

namespace detail {
void readRecord(void* record, const ClassInfo& info, const ValueReader& r);
void copyRecord(void* dst, const void* src, const ClassInfo& info, const CopyContext& ctx);
const ClassInfo& recordInfo(std::type_index type);
}  // namespace detail

template <class T, class Enable>
struct FieldCodec {
    static_assert(std::is_class_v<T> && !std::is_base_of_v<Object, T>,
                  "fields hold values, records, Ref<> to scene objects and components, or asset pointers");
    static void read(T& v, const ValueReader& r) { detail::readRecord(&v, detail::recordInfo(typeid(T)), r); }
    static void copy(T& dst, const T& src, const CopyContext& ctx) {
        detail::copyRecord(&dst, &src, detail::recordInfo(typeid(T)), ctx);
    }
};

}  // namespace platform

#define SKRAAL_CAT_INNER(a, b) a##b
#define SKRAAL_CAT(a, b) SKRAAL_CAT_INNER(a, b)
#define SKRAAL_CLASS_AS(Type, Name)                                                       \
    static void SKRAAL_CAT(skraalDescribe, __LINE__)(::platform::ClassBuilder<Type> & c); \
    static const ::platform::Registration<Type> SKRAAL_CAT(skraalRegistration, __LINE__){ \
        Name, &SKRAAL_CAT(skraalDescribe, __LINE__)};                                     \
    static void SKRAAL_CAT(skraalDescribe, __LINE__)([[maybe_unused]] ::platform::ClassBuilder<Type> & c)
#define SKRAAL_CLASS(Type) SKRAAL_CLASS_AS(Type, #Type)
