#pragma once
// Whether a door or drawer opens: freely, only with its key, or once the barricades jamming it are broken.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class SafeMode : std::int32_t { Open = 0, Locked = 1, Jammed = 2 };

template <>
struct platform::EnumNames<SafeMode> {
    static constexpr std::string_view names[] = {"Open", "Locked", "Jammed"};
};
