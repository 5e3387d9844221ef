/*
 * Converts the chest's moment to and from one decimal number. Encoding shifts the clock's time to
 * the tick epoch and adds the kind bits; decoding drops those bits, shifts back and refuses what
 * the clock cannot hold.
 */
#include "frontend/ChestTime.h"

#include <charconv>
#include <cstdint>

namespace ChestTime {

namespace {
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
// From 0001-01-01 to 1970-01-01.
constexpr std::int64_t kTicksAtUnixEpoch = 621'355'968'000'000'000;
constexpr std::uint64_t kTickMask = (std::uint64_t{1} << 62) - 1;
constexpr std::uint64_t kLocalKind = std::uint64_t{2} << 62;
}  // namespace

// The Unix epoch itself gives 621355968000000000 ticks; with bit 63 set, the text is
// "-8602016068854775808".
std::string encode(const platform::WallClockTime& moment) {
    const std::int64_t ticks =
        std::chrono::duration_cast<Ticks>(moment.utc.time_since_epoch()).count() + kTicksAtUnixEpoch;
    const std::uint64_t bits = (static_cast<std::uint64_t>(ticks) & kTickMask) | kLocalKind;
    return std::to_string(static_cast<std::int64_t>(bits));
}

std::optional<platform::WallClockTime> decode(std::string_view text, std::chrono::seconds utcOffset) {
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be one number: empty text, trailing characters and values beyond 64 bits
    // are refused.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    // The mask removes the kind, so a moment of another kind is read as UTC ticks too.
    const auto ticks = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) & kTickMask);
    const Ticks fromEpoch(ticks - kTicksAtUnixEpoch);
    // The clock's own range is narrower than the ticks'; a moment outside it is no moment of this device.
    using Clock = std::chrono::system_clock;
    // Checked before the conversion below, which could overflow in the clock's finer unit.
    if (fromEpoch > std::chrono::duration_cast<Ticks>(Clock::duration::max()) ||
        fromEpoch < std::chrono::duration_cast<Ticks>(Clock::duration::min()))
        return std::nullopt;
    const auto sinceEpoch = std::chrono::duration_cast<Clock::duration>(fromEpoch);
    return platform::WallClockTime{std::chrono::system_clock::time_point(sinceEpoch), utcOffset};
}

}  // namespace ChestTime
