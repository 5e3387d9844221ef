#pragma once
// One blocking http or https transfer into a file, through libcurl (opened on the first transfer), within
// the download limits.
#include <atomic>
#include <functional>
#include <string>

#include "engine/download/DownloadLimits.h"

namespace skraal::engine {

// Told the fraction received so far (0 when the size is not known yet).
using ProgressCallback = std::function<void(float)>;

// Empty on success; otherwise what went wrong, naming the address. The file may hold part of the body
// after a failure: the caller throws it away.
std::string transferToFile(const std::string& address, const std::string& file, const DownloadLimits& limits,
                           const ProgressCallback& progress, const std::atomic<bool>& cancel);

}  // namespace skraal::engine
