/*
 * Stands between the game and its host: web addresses are checked and logged before the host opens
 * them, the clock is the base clock plus a bounded offset, and focus changes are passed on to the
 * world's objects. The offset is kept apart from the base clock, so time runs on normally after a
 * move.
 */
#include "engine/device/DeviceService.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/World.h"

namespace skraal::engine {

namespace {

// Only text is lowered, so prefix must be given in lower case.
bool startsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(b)) == a; });
}

// Control characters, quotes and backslashes as escapes, so that a refused address stays on its own
// quoted log line whatever it holds.
std::string printable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (c == '\n') {
            out += "\\n";
        } else if (c == '\r') {
            out += "\\r";
        } else if (c == '\t') {
            out += "\\t";
        } else if (u < 0x20 || u == 0x7f) {
            // Two hex digits, high half first: byte 0x1b becomes \x1b.
            out += "\\x";
            out += kHex[u >> 4];
            out += kHex[u & 0xf];
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace

DeviceService::DeviceService(platform::Log& log, std::unique_ptr<DeviceHost> host)
    : log_(log), host_(std::move(host)) {}

bool DeviceService::isWebAddress(std::string_view address) {
    std::string_view rest;
    if (startsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (startsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#') return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // The unsigned cast matters: where char is signed, bytes from 0x80 up would be negative
        // and count as below a space.
        return u <= ' ' || u == 0x7f;
    });
}

bool DeviceService::openUrl(std::string_view address) {
    if (!isWebAddress(address)) {
        log_.warning("refused to open \"" + printable(address) +
                     "\": only http and https addresses are opened");
        return false;
    }
    log_.info("opening \"" + printable(address) + "\"");
    return host_->openInBrowser(std::string(address));
}

void DeviceService::setKeepAwake(bool keepAwake) {
    keepAwake_ = keepAwake;
    host_->setKeepAwake(keepAwake);
}

namespace {
// 1970-01-01 and 2200-01-01 UTC, the range of a recorded clock too. Far outside it, the clock's nanoseconds
// would wrap round to dates centuries back.
constexpr std::chrono::seconds kEarliest{0};
constexpr std::chrono::seconds kLatest{7258118400};

// Floor rounds towards the past even before 1970, where a plain cast would round towards zero.
std::chrono::seconds secondsOf(const platform::WallClockTime& time) {
    return std::chrono::floor<std::chrono::seconds>(time.utc.time_since_epoch());
}
}  // namespace

void DeviceService::moveClock(std::chrono::seconds by) {
    const std::chrono::seconds base = secondsOf(unmoved());
    // Stores the offset actually reached, not the sum requested, so a later move back takes effect
    // at once. With the base at 100 s, a move by -500 s stores -100; a following +30 then shows 30
    // s.
    moved_ = std::clamp(base + moved_ + by, kEarliest, kLatest) - base;
}

platform::WallClockTime DeviceService::now() const {
    const platform::WallClockTime base = unmoved();
    const std::chrono::seconds at = secondsOf(base);
    // Clamped again because the base clock runs on after a move. Only whole seconds are added, so
    // the base's fraction of a second survives.
    return base + (std::clamp(at + moved_, kEarliest, kLatest) - at);
}

void DeviceService::setFocus(bool focused, platform::World& world) {
    // Repeated reports of the same state send no messages.
    if (focused == focused_) return;
    // Set before the broadcast, so a handler that asks hasFocus sees the new state.
    focused_ = focused;
    for (platform::GameObject* root : world.rootObjects())
        if (root->activeInHierarchy()) root->broadcastMessage("OnApplicationFocus", focused);
}

}  // namespace skraal::engine
