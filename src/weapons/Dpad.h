#pragma once
// The direction pad of the hand items. Each item polls it with its own arming flag: the pad fires once
// per push, and only a centred horizontal axis re-arms it.
#include <string_view>

#include "platform/Enum.h"

enum class Dpad { None, Right, Left, Up, Down };

template <>
struct platform::EnumNames<Dpad> {
    static constexpr std::string_view names[] = {"None", "Right", "Left", "Up", "Down"};
};

namespace platform {
class Input;
}

// The direction pushed this frame while armed, or None; re-arms `armed` when "DpadX" reads exactly 0.
Dpad PollDpad(const platform::Input& input, bool& armed);
