#pragma once
// The game's download service: fetches through the versioned cache, then reads the fetched file as a
// content bundle on the game's thread, the first time the finished fetch is asked about. A file that
// downloaded but is not a usable bundle is dropped from the cache, so a retry fetches it again.
#include <filesystem>
#include <memory>

#include "engine/download/DownloadCache.h"
#include "platform/Downloads.h"

namespace platform {
class AssetStore;
class World;
}  // namespace platform

namespace skraal::engine {

class DownloadService final : public platform::Downloads {
  public:
    // The settings file gives the content address that relative names are fetched from; it is read at
    // each fetch, so a change counts from the next one.
    DownloadService(platform::World& world, platform::AssetStore& assets, std::filesystem::path folder,
                    std::filesystem::path settings, DownloadLimits limits = {});

    std::shared_ptr<platform::Download> fetch(std::string_view address, int version) override;
    bool isCached(std::string_view address, int version) const override {
        return cache_.isCached(std::string(address), version);
    }
    void clearCache() override { cache_.clear(); }

  private:
    class BundleDownload;
    // The address to fetch, or empty with the reason in `error`.
    std::string resolve(const std::string& address, std::string& error) const;
    platform::World& world_;
    platform::AssetStore& assets_;
    std::filesystem::path settings_;
    DownloadLimits limits_;
    DownloadCache cache_;
};

}  // namespace skraal::engine
