#pragma once
// Calls by method name ("ShowTextInfo", "ApplyDamage", "Shake", ...) with zero or one argument.
#include <optional>
#include <string>
#include <type_traits>
#include <variant>

#include "platform/Math.h"

namespace platform {

class Object;

using MessageArg = std::variant<std::monostate, bool, int, float, std::string, Vector3, Object*>;

enum class SendOptions { DontRequireReceiver, RequireReceiver };

// The argument as the receiver's parameter type (by value, so "const std::string&" receivers work too);
// numbers convert between int and float.
template <class P>
std::optional<std::decay_t<P>> messageArgAs(const MessageArg& arg) {
    using T = std::decay_t<P>;
    if constexpr (std::is_same_v<T, float>) {
        if (auto* f = std::get_if<float>(&arg)) return *f;
        if (auto* i = std::get_if<int>(&arg)) return static_cast<float>(*i);
        return std::nullopt;
    } else if constexpr (std::is_same_v<T, int>) {
        if (auto* i = std::get_if<int>(&arg)) return *i;
        if (auto* f = std::get_if<float>(&arg)) return static_cast<int>(*f);
        return std::nullopt;
    } else if constexpr (std::is_pointer_v<T>) {
        if (auto* o = std::get_if<Object*>(&arg)) {
            if (!*o) return static_cast<T>(nullptr);
            if (auto* t = dynamic_cast<T>(*o)) return t;
        }
        return std::nullopt;
    } else {
        if (auto* v = std::get_if<T>(&arg)) return *v;
        return std::nullopt;
    }
}

}  // namespace platform
