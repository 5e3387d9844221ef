#pragma once
// A device without a screen or browser: addresses are only logged (by the service), and the screen
// has a fixed size that tests may change.
#include "engine/device/DeviceHost.h"

namespace skraal::engine {

class HeadlessDeviceHost final : public DeviceHost {
  public:
    static constexpr platform::ScreenMetrics kDefaultScreen{1280, 720, 96.0f};

    explicit HeadlessDeviceHost(platform::ScreenMetrics screen = kDefaultScreen) : screen_(screen) {}
    void setScreen(platform::ScreenMetrics screen) { screen_ = screen; }

    bool openInBrowser(const std::string&) override { return true; }
    platform::ScreenMetrics screen() const override { return screen_; }
    void setKeepAwake(bool) override {}

  private:
    platform::ScreenMetrics screen_;
};

}  // namespace skraal::engine
