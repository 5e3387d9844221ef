#pragma once
// Checks the tile data of a navigation mesh before Detour sees it. Detour trusts a tile: it reads its
// sections at the sizes the header's counts give and follows every index in them unchecked, so a tile
// from outside (a cache file) is checked here first, section by section and index by index.
#include <optional>
#include <span>
#include <string>

namespace skraal::engine {

// What is wrong with the tile, or nothing when Detour can use it safely.
std::optional<std::string> navMeshTileFault(std::span<const unsigned char> tile);

}  // namespace skraal::engine
