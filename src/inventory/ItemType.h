#pragma once
// What kind of thing an item is: decides how the inventory equips, uses and destroys it.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class ItemType : std::int32_t {
    NONE = 0,
    Firegun = 1,
    Melee = 2,
    Ammo = 3,
    Flashlight = 4,
    FlashlightBatteries = 5,
    DigitalCamera = 6,
    Medikit = 7,
    Eatable = 8,
    Key = 9,
    OnlyExamination = 10
};

template <>
struct platform::EnumNames<ItemType> {
    static constexpr std::string_view names[] = {
        "NONE",          "Firegun", "Melee",   "Ammo", "Flashlight",     "FlashlightBatteries",
        "DigitalCamera", "Medikit", "Eatable", "Key",  "OnlyExamination"};
};
