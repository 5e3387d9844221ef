#pragma once
// A 64-bit FNV-1a hash: content keys and checksums of navigation caches.
#include <cstddef>
#include <cstdint>

namespace platform {

inline constexpr std::uint64_t kFnv1aSeed = 14695981039346656037ull;

inline std::uint64_t fnv1a(const void* data, std::size_t size, std::uint64_t hash = kFnv1aSeed) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
    return hash;
}

}  // namespace platform
