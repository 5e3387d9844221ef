#pragma once
// The bounds of one download: how large a file may be and how long a server may keep us waiting.
#include <cstdint>

namespace skraal::engine {

struct DownloadLimits {
    std::int64_t maxBytes = 64ll * 1024 * 1024;
    long connectSeconds = 15;
    // A transfer slower than one byte a second for this long has stalled.
    long stallSeconds = 20;
    long totalSeconds = 600;
};

}  // namespace skraal::engine
