#pragma once
// Settings kept in the preferences store; each member name is its key text.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

namespace Skraal {

enum class SettingEnums : std::int32_t {
    SOUND = 0,         // inverted flag: 0 = sound effects on
    MUSIC = 1,         // inverted flag: 0 = music on
    QualityValue = 2,  // 1 low, 2 medium, 3 high; 0 = never chosen
};

}  // namespace Skraal

template <>
struct platform::EnumNames<Skraal::SettingEnums> {
    static constexpr std::string_view names[] = {"SOUND", "MUSIC", "QualityValue"};
};
