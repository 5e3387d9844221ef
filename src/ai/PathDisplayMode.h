#pragma once
// How a waypoint network is drawn while a level is authored.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class PathDisplayMode : std::int32_t { None = 0, Connections = 1, Paths = 2 };

template <>
struct platform::EnumNames<PathDisplayMode> {
    static constexpr std::string_view names[] = {"None", "Connections", "Paths"};
};
