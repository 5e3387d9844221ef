#pragma once
// How the pointer is held by the window: free, locked to the centre for mouse look, or kept inside.
#include <string_view>

#include "platform/Enum.h"

namespace platform {

enum class CursorLockMode { None, Locked, Confined };

template <>
struct EnumNames<CursorLockMode> {
    static constexpr std::string_view names[] = {"None", "Locked", "Confined"};
};

}  // namespace platform
