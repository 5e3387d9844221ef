#pragma once
// FNV-1a: a small hash that is the same on every run and machine. The 32-bit form names animator
// parameters and states; the 64-bit form keys generated content and checks cache files.
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace platform {

template <class Hash>
concept Fnv1aWidth = std::same_as<Hash, std::uint32_t> || std::same_as<Hash, std::uint64_t>;

template <Fnv1aWidth Hash>
inline constexpr Hash kFnv1aSeed = std::same_as<Hash, std::uint32_t> ? Hash(2166136261u)
                                                                     : Hash(14695981039346656037ull);

template <Fnv1aWidth Hash>
inline constexpr Hash kFnv1aPrime = std::same_as<Hash, std::uint32_t> ? Hash(16777619u)
                                                                      : Hash(1099511628211ull);

// Continues from `hash`, so that several pieces hash as one.
template <Fnv1aWidth Hash>
constexpr Hash fnv1a(std::string_view bytes, Hash hash = kFnv1aSeed<Hash>) {
    for (char c : bytes) hash = (hash ^ static_cast<unsigned char>(c)) * kFnv1aPrime<Hash>;
    return hash;
}

// The bytes of plain records and arrays of numbers.
inline std::uint64_t fnv1a(const void* data, std::size_t size,
                           std::uint64_t hash = kFnv1aSeed<std::uint64_t>) {
    return fnv1a<std::uint64_t>(std::string_view(static_cast<const char*>(data), size), hash);
}

}  // namespace platform
