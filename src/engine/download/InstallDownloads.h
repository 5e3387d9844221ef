#pragma once
// Installs the download service: the cache in <data dir>/downloads, the content address that relative
// bundle names are fetched from in <data dir>/downloads.json ({"address": "https://..."}).
#include "engine/download/DownloadLimits.h"
#include "engine/runtime/Context.h"

namespace skraal::engine {

void installDownloads(platform::Context& ctx, DownloadLimits limits = {});

}  // namespace skraal::engine
