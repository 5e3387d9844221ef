/*
 * Pairs the four task states with their text names.
 */
#pragma once
// Progress of a task object.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

namespace Skraal {

enum class StateEnum : std::int32_t { COMPLETE = 0, INCOMPLETE = 1, INPROCCESS = 2, NONE = 3 };

}  // namespace Skraal

template <>
struct platform::EnumNames<Skraal::StateEnum> {
    // Listed in the order of the enumerator values, 0 to 3.
    static constexpr std::string_view names[] = {"COMPLETE", "INCOMPLETE", "INPROCCESS", "NONE"};
};
