#pragma once
// How a service names a thing it keeps for a component (a simulated collider, a walking agent). The
// component keeps the handle it was given and passes it back with every later call; what the value means
// is the service's own business (an index, an address). An empty handle names nothing.
#include <cstdint>

namespace platform {

template <class Kind>
class ServiceHandle {
  public:
    constexpr ServiceHandle() = default;
    constexpr explicit ServiceHandle(std::uintptr_t value) : value_(value) {}
    constexpr std::uintptr_t value() const { return value_; }
    constexpr explicit operator bool() const { return value_ != 0; }
    friend constexpr bool operator==(ServiceHandle, ServiceHandle) = default;

  private:
    std::uintptr_t value_ = 0;
};

}  // namespace platform
