#pragma once
// Who drives an enemy's skeleton: the animator, the physics of its ragdoll, or a blend back to animation.
#include <cstdint>
#include <string_view>

#include "platform/Enum.h"

enum class AIBoneControlType : std::int32_t { Animated = 0, Ragdoll = 1, RagdollToAnim = 2 };

template <>
struct platform::EnumNames<AIBoneControlType> {
    static constexpr std::string_view names[] = {"Animated", "Ragdoll", "RagdollToAnim"};
};
