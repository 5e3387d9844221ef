#pragma once
// How the interaction raycaster treats a task object. PICKABLE and USEABLE are also preference keys.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

namespace Skraal {

enum class TypeEnum : std::int32_t {
    PICKABLE = 0,
    NOTE = 1,
    INTREACTABLE = 2,
    FOUNDABLE = 3,
    USEABLE = 4,
    NONE = 5
};

}  // namespace Skraal

template <>
struct platform::EnumNames<Skraal::TypeEnum> {
    static constexpr std::string_view names[] = {"PICKABLE",  "NOTE",    "INTREACTABLE",
                                                 "FOUNDABLE", "USEABLE", "NONE"};
};
