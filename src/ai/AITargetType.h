/*
 * Tags what a target or threat record refers to, with None for a cleared record.
 */
#pragma once
// What an enemy's target or threat is.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class AITargetType : std::int32_t {
    None = 0,
    Waypoint = 1,
    Visual_Player = 2,
    Visual_Light = 3,
    Visual_Food = 4,
    Audio = 5
};

// The names stand in the order of the values: index 4 is Visual_Food.
template <>
struct platform::EnumNames<AITargetType> {
    static constexpr std::string_view names[] = {"None",         "Waypoint",    "Visual_Player",
                                                 "Visual_Light", "Visual_Food", "Audio"};
};
