#pragma once
// The chest's opening moment as the preferences store keeps it under "UnlockChestTime": a signed 64-bit
// integer in decimal. Bits 0 to 61 count 100-nanosecond ticks of UTC since 0001-01-01 00:00:00; bits 62
// and 63 hold the kind of the moment, 10 for a local time, so the stored number is negative.
#include <optional>
#include <string>
#include <string_view>

#include "platform/Device.h"

namespace ChestTime {

std::string encode(const platform::WallClockTime& moment);
// The moment, shown in the given local offset; nothing when the text is not such a number.
std::optional<platform::WallClockTime> decode(std::string_view text, std::chrono::seconds utcOffset);

}  // namespace ChestTime
