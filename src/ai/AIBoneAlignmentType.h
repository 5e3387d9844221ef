#pragma once
// The axis of an enemy's root bone that points out of the front of its body.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class AIBoneAlignmentType : std::int32_t {
    XAxis = 0,
    YAxis = 1,
    ZAxis = 2,
    XAxisInverted = 3,
    YAxisInverted = 4,
    ZAxisInverted = 5
};

template <>
struct platform::EnumNames<AIBoneAlignmentType> {
    static constexpr std::string_view names[] = {"XAxis",         "YAxis",         "ZAxis",
                                                 "XAxisInverted", "YAxisInverted", "ZAxisInverted"};
};
