#pragma once
// The states an enemy brain can be in. The values are written to the animator's "State" parameter.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class AIStateType : std::int32_t {
    None = 0,
    Idle = 1,
    Alerted = 2,
    Patrol = 3,
    Attack = 4,
    Feeding = 5,
    Pursuit = 6,
    Dead = 7
};

template <>
struct platform::EnumNames<AIStateType> {
    static constexpr std::string_view names[] = {"None",   "Idle",    "Alerted", "Patrol",
                                                 "Attack", "Feeding", "Pursuit", "Dead"};
};
