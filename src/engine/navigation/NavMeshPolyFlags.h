#pragma once
// The polygon flag agents and queries walk on.
namespace skraal::engine {

inline constexpr unsigned short kWalkablePolyFlag = 1;

}  // namespace skraal::engine
