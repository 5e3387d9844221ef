#pragma once
// The polygon flag agents and queries walk on.
namespace platform {

inline constexpr unsigned short kWalkablePolyFlag = 1;

}  // namespace platform
