#pragma once
// The parts of the device service that depend on where the game runs: a desktop window or headless.
#include <string>

#include "platform/Device.h"

namespace skraal::engine {

class DeviceHost {
  public:
    virtual ~DeviceHost() = default;
    // The address is already known to be a web address.
    virtual bool openInBrowser(const std::string& address) = 0;
    virtual platform::ScreenMetrics screen() const = 0;
    virtual void setKeepAwake(bool keepAwake) = 0;
    // The device's own wall clock.
    virtual platform::WallClockTime now() const = 0;
};

}  // namespace skraal::engine
