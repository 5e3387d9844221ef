/*
 * Derives the cache folder and the settings path from the data directory and gives the context a
 * service built on both.
 */
#include "engine/download/InstallDownloads.h"

#include <filesystem>
#include <memory>

#include "engine/download/DownloadService.h"

namespace skraal::engine {

void installDownloads(platform::Context& ctx, DownloadLimits limits) {
    const std::string& dataDir = ctx.options().dataDir;
    std::filesystem::path folder;
    std::filesystem::path settings;
    // Both paths stay empty without a data directory; the service is still provided.
    if (dataDir.empty()) {
        ctx.log().warning("No data directory: content bundles cannot be downloaded");
    } else {
        folder = std::filesystem::path(dataDir) / "downloads";
        settings = std::filesystem::path(dataDir) / "downloads.json";
    }
    ctx.provide(&platform::Services::downloads,
                std::make_unique<DownloadService>(ctx.world(), ctx.assets(), folder, settings, limits));
}

}  // namespace skraal::engine
