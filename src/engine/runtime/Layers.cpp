#include "platform/Layers.h"

#include <array>

namespace platform::layers {

namespace {
constexpr std::array<std::string_view, kCount> kNames = {
    "Default",      "TransparentFX", "Ignore Raycast", "",       "Water",      "UI", "", "",
    "Player",       "AI Body Part",  "Visual Aggravator", "Cinematic", "AI Entity", "Interactable", "Weapon", "Ground",
    "Ragdoll",      "Room Props",    "Room Walls",     "",       "",           "",   "", "",
    "",             "",              "",               "",       "",           "",   "", "",
};
}

int nameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

std::string_view layerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}

}  // namespace platform::layers
