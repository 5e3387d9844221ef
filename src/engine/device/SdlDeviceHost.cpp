/*
 * Answers device requests through SDL and reads wall time from the system clock, falling back to
 * the headless screen values where SDL has no answer.
 */
#include "engine/device/SdlDeviceHost.h"

#include <SDL.h>

#include <ctime>

#include "engine/device/HeadlessDeviceHost.h"

namespace skraal::engine {

SdlDeviceHost::SdlDeviceHost(platform::Log& log) : log_(log) {
    // SDL counts subsystem starts, so the matching quit in the destructor leaves video running for
    // others that started it.
    video_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    if (!video_) log_.warning(std::string("no display for the device service: ") + SDL_GetError());
}

SdlDeviceHost::~SdlDeviceHost() {
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SdlDeviceHost::openInBrowser(const std::string& address) {
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    log_.warning("cannot open \"" + address + "\": " + SDL_GetError());
    return false;
}

platform::ScreenMetrics SdlDeviceHost::screen() const {
    SDL_DisplayMode mode{};
    if (!video_ || SDL_GetDesktopDisplayMode(0, &mode) != 0) return HeadlessDeviceHost::kDefaultScreen;
    float dpi = 0.0f;
    // A display that reports no density keeps its real size and takes 96 dpi.
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0) dpi = HeadlessDeviceHost::kDefaultScreen.dpi;
    return {mode.w, mode.h, dpi};
}

void SdlDeviceHost::setKeepAwake(bool keepAwake) {
    if (!video_) return;
    if (keepAwake)
        SDL_DisableScreenSaver();
    else
        SDL_EnableScreenSaver();
}

platform::WallClockTime SdlDeviceHost::now() const {
    const auto utc = std::chrono::system_clock::now();
    const std::time_t t = std::chrono::system_clock::to_time_t(utc);
    std::tm local{};
    localtime_r(&t, &local);
    // The offset is in seconds east of UTC, daylight saving included: one hour ahead gives 3600.
    return {utc, std::chrono::seconds(local.tm_gmtoff)};
}

}  // namespace skraal::engine
