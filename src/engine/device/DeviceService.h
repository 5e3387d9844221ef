#pragma once
// The device service of a run: checks and logs what the game asks, and leaves the rest to its host.
#include <memory>

#include "engine/device/DeviceHost.h"
#include "platform/Device.h"
#include "platform/Log.h"

namespace platform {
class World;
}

namespace skraal::engine {

class DeviceService final : public platform::Device {
  public:
    DeviceService(platform::Log& log, std::unique_ptr<DeviceHost> host);

    bool openUrl(std::string_view address) override;
    void quit() override { quitRequested_ = true; }
    bool quitRequested() const override { return quitRequested_; }
    // A desktop has no package manager to ask.
    std::vector<std::string> installedPackages() const override { return {}; }
    platform::ScreenMetrics screen() const override { return host_->screen(); }
    void setKeepAwake(bool keepAwake) override;
    bool keepAwake() const override { return keepAwake_; }
    platform::WallClockTime now() const override;
    void setClock(std::function<platform::WallClockTime()> clock) override { clock_ = std::move(clock); }
    // Moves the clock, but never past the dates a device shows (1970 to 2200 UTC): it stops there.
    void moveClock(std::chrono::seconds by) override;
    bool hasFocus() const override { return focused_; }
    // Notes the focus; a change goes to every active object of the world.
    void setFocus(bool focused, platform::World& world);

    // An http or https address with a host, free of spaces and control characters.
    static bool isWebAddress(std::string_view address);

  private:
    platform::Log& log_;
    std::unique_ptr<DeviceHost> host_;
    // The clock before the moves: the given one, else the host's.
    platform::WallClockTime unmoved() const { return clock_ ? clock_() : host_->now(); }

    std::function<platform::WallClockTime()> clock_;
    std::chrono::seconds moved_{0};
    bool quitRequested_ = false;
    bool keepAwake_ = false;
    bool focused_ = true;
};

}  // namespace skraal::engine
