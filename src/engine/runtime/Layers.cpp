/*
 * Translates between layer numbers and names through one table in which the index is the layer
 * number.
 */
#include "platform/Layers.h"

#include <array>

namespace platform::layers {

namespace {
// clang-format off: eight layers a row
constexpr std::array<std::string_view, kCount> kNames = {
    "Default",
    "TransparentFX",
    "Ignore Raycast",
    "",
    "Water",
    "UI",
    "",
    "",
    "Player",
    "AI Body Part",
    "Visual Aggravator",
    "Cinematic",
    "AI Entity",
    "Interactable",
    "Weapon",
    "Ground",
    "Ragdoll",
    "Room Props",
    "Room Walls",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
    "",
};
// clang-format on
}  // namespace

int nameToLayer(std::string_view name) {
    // An empty name is turned away before the search, so it cannot match a table entry that is
    // itself empty.
    if (name.empty()) return -1;
    for (int i = 0; i < kCount; ++i)
        if (kNames[static_cast<std::size_t>(i)] == name) return i;
    return -1;
}

// A number outside 0 to kCount - 1 gives an empty view instead of reading past the table.
std::string_view layerToName(int layer) {
    return layer >= 0 && layer < kCount ? kNames[static_cast<std::size_t>(layer)] : std::string_view{};
}

}  // namespace platform::layers
