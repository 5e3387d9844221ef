#pragma once
// The named layer table (0 to 31) and masks built from it.
#include <string_view>

namespace platform::layers {

inline constexpr int kCount = 32;
inline constexpr int kDefault = 0;

// -1 for an unknown name.
int nameToLayer(std::string_view name);
// Empty for an unnamed layer.
std::string_view layerToName(int layer);
inline constexpr int maskOf(int layer) {
    return layer >= 0 && layer < kCount ? 1 << layer : 0;
}
inline constexpr int kEverything = ~0;

}  // namespace platform::layers
