#pragma once
// Installs the download service, caching in <data dir>/downloads.
#include "engine/download/DownloadLimits.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installDownloads(platform::Context& ctx, DownloadLimits limits = {});

}  // namespace skraal::engine
