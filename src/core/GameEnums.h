#pragma once
// Progress entries of the preferences store; each member name is its key text.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class GameEnums : std::int32_t {
    levelComplete = 0,  // highest level recorded as completed
    currenLevel = 1,    // the level index selected for play, 0-based
    savePlayer = 2,     // declared; nothing reads or writes it
    showOnlyOnce = 3,   // 1 while the level intro is due
};

template <>
struct platform::EnumNames<GameEnums> {
    static constexpr std::string_view names[] = {"levelComplete", "currenLevel", "savePlayer",
                                                 "showOnlyOnce"};
};
