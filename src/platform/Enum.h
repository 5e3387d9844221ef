#pragma once
// Member names of the game's enumerations: stored as preference keys, written to the log, read from scenes.
//
// An enumeration opts in with a specialisation listing its members in value order from 0:
//   template <> struct platform::EnumNames<GameState> {
//       static constexpr std::string_view names[] = {"LeveFailed", "LevelComplete"};
//   };
#include <optional>
#include <string_view>
#include <type_traits>

namespace platform {

template <class E>
struct EnumNames;

template <class E, class = void>
struct HasEnumNames : std::false_type {};
template <class E>
struct HasEnumNames<E, std::void_t<decltype(EnumNames<E>::names)>> : std::true_type {};

template <class E>
constexpr int enumCount() {
    return static_cast<int>(std::size(EnumNames<E>::names));
}

// The member name, or an empty text for a value outside the table.
template <class E>
constexpr std::string_view enumName(E value) {
    auto i = static_cast<long long>(value);
    return i >= 0 && i < enumCount<E>() ? EnumNames<E>::names[i] : std::string_view{};
}

template <class E>
constexpr std::optional<E> enumFromName(std::string_view name) {
    for (int i = 0; i < enumCount<E>(); ++i)
        if (EnumNames<E>::names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace platform
