#pragma once
// A device without a screen or browser: addresses are only logged (by the service), the screen has a
// fixed size, and the wall clock starts at a fixed moment (UTC, no local offset)
// and runs with the run's real time, so a headless run reads the same dates on every run.
#include <chrono>

#include "engine/device/DeviceHost.h"
#include "platform/Time.h"

namespace skraal::engine {

class HeadlessDeviceHost final : public DeviceHost {
  public:
    static constexpr platform::ScreenMetrics kDefaultScreen{1280, 720, 96.0f};
    // 2027-01-01 00:00:00 UTC.
    static constexpr std::chrono::seconds kClockStart{1798761600};

    explicit HeadlessDeviceHost(const platform::Time& time) : time_(time) {}

    bool openInBrowser(const std::string&) override { return true; }
    platform::ScreenMetrics screen() const override { return kDefaultScreen; }
    void setKeepAwake(bool) override {}
    platform::WallClockTime now() const override {
        const auto elapsed = std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<double>(time_.unscaledTimeAsDouble()));
        return {std::chrono::system_clock::time_point(kClockStart) + elapsed, std::chrono::seconds(0)};
    }

  private:
    const platform::Time& time_;
};

}  // namespace skraal::engine
