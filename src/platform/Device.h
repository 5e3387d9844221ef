#pragma once
// What the game asks of the device it runs on: web pages, quitting, installed apps, the screen,
// keeping the screen awake, the wall clock and the player's focus.
#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A moment on the device's wall clock: the instant and the local offset from UTC in force then.
struct WallClockTime {
    std::chrono::system_clock::time_point utc;
    std::chrono::seconds utcOffset{0};

    // The local date and time of day.
    struct Local {
        int year = 1970, month = 1, day = 1;
        int hour = 0, minute = 0, second = 0;
    };
    Local local() const;
    // The same offset, this much later.
    WallClockTime operator+(std::chrono::system_clock::duration d) const { return {utc + d, utcOffset}; }
};

struct ScreenMetrics {
    int width = 0;
    int height = 0;
    // Dots per inch.
    float dpi = 0.0f;
};

class Device {
  public:
    virtual ~Device() = default;

    // Opens an http or https address in the system browser and says whether it did; any other
    // address is refused with a warning in the log.
    virtual bool openUrl(std::string_view address) = 0;
    // Ends the run after the current frame.
    virtual void quit() = 0;
    virtual bool quitRequested() const = 0;
    // Package names of the installed applications (none on desktop).
    virtual std::vector<std::string> installedPackages() const = 0;
    virtual ScreenMetrics screen() const = 0;
    // Keeps the screen from dimming and sleeping while set.
    virtual void setKeepAwake(bool keepAwake) = 0;
    virtual bool keepAwake() const = 0;
    // The local wall clock, or the clock given to setClock, moved by every moveClock so far. A headless
    // device's own clock starts at a fixed moment in UTC and runs with the run's real time, so the same
    // input reads the same dates on every run.
    virtual WallClockTime now() const = 0;
    // Replaces the wall clock (tests, replays); an empty function restores the device's own.
    virtual void setClock(std::function<WallClockTime()> clock) = 0;
    // Sets the wall clock forward (or back, when negative) by this much, as a player changing the
    // device's time would (input scripts).
    virtual void moveClock(std::chrono::seconds by) = 0;
    // Whether the game has the player's attention (its window the keyboard focus). On a change every
    // active object hears "OnApplicationFocus" with the new state (a bool), so the game can pause.
    virtual bool hasFocus() const = 0;
};

}  // namespace platform
