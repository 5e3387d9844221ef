/*
 * Splits a UTC moment plus its offset into calendar date and clock fields.
 */
#include "platform/Device.h"

namespace platform {

WallClockTime::Local WallClockTime::local() const {
    using namespace std::chrono;
    const seconds localTime = floor<seconds>(utc.time_since_epoch()) + utcOffset;
    // Rounding down keeps the remainder within one day: 23:30 UTC on day 0 with offset 3600 is
    // 88200 s, so day 1 and 1800 s, or 00:30.
    const days day = floor<days>(localTime);
    const year_month_day date{sys_days{day}};
    const hh_mm_ss clock{localTime - day};
    return {static_cast<int>(date.year()),
            static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())),
            static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count()),
            static_cast<int>(clock.seconds().count())};
}

}  // namespace platform
