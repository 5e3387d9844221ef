#pragma once
// How a hazard volume hurts the player who walks into it.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class DamageType : std::int32_t {
    DamageOnEnter = 0,
    ConstantDamage = 1,
    InstaKill = 2,
};

template <>
struct platform::EnumNames<DamageType> {
    static constexpr std::string_view names[] = {"DamageOnEnter", "ConstantDamage", "InstaKill"};
};
