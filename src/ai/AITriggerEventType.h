#pragma once
// The phase of a sensor report.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class AITriggerEventType : std::int32_t { Enter = 0, Stay = 1, Exit = 2 };

template <>
struct platform::EnumNames<AITriggerEventType> {
    static constexpr std::string_view names[] = {"Enter", "Stay", "Exit"};
};
