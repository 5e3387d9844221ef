#pragma once
// The kinds of task object of the boat repair. Member names are also stored as text (the carried and the
// last used item) and written to the log.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

namespace Skraal {

enum class ObjectNames : std::int32_t {
    ENGINE = 0,
    FUEL = 1,
    FAN = 2,
    ENGINE_COVER = 3,
    AXE = 4,
    SPEED_BOAD_LEAVER = 5,
    WIRE = 6,
    RADIO = 7,
    LIGHT = 8,
    CHAIN = 9,
    SCREW = 10,
    CUTABLE_CHAIN = 11,
    BOX = 12,
    CUTTER = 13,
    PIPE = 14,
    FUEL_GALLON = 15,
    BOX_DOOR = 16,
    KEY = 17,
    LADDER = 18,
};

}  // namespace Skraal

template <>
struct platform::EnumNames<Skraal::ObjectNames> {
    static constexpr std::string_view names[] = {
        "ENGINE", "FUEL",   "FAN",   "ENGINE_COVER", "AXE",      "SPEED_BOAD_LEAVER",
        "WIRE",   "RADIO",  "LIGHT", "CHAIN",        "SCREW",    "CUTABLE_CHAIN",
        "BOX",    "CUTTER", "PIPE",  "FUEL_GALLON",  "BOX_DOOR", "KEY",
        "LADDER"};
};
