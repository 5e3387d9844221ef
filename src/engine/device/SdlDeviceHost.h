#pragma once
// The desktop through SDL: the system browser, the display's size and density, the screen saver.
#include "engine/device/DeviceHost.h"
#include "platform/Log.h"

namespace skraal::engine {

class SdlDeviceHost final : public DeviceHost {
  public:
    explicit SdlDeviceHost(platform::Log& log);
    ~SdlDeviceHost() override;
    SdlDeviceHost(const SdlDeviceHost&) = delete;
    SdlDeviceHost& operator=(const SdlDeviceHost&) = delete;

    bool openInBrowser(const std::string& address) override;
    platform::ScreenMetrics screen() const override;
    void setKeepAwake(bool keepAwake) override;
    // The system clock with the local offset in force.
    platform::WallClockTime now() const override;

  private:
    platform::Log& log_;
    bool video_ = false;
};

}  // namespace skraal::engine
