/*
 * Resolves an address, starts a cached fetch and wraps the job in a download object the game
 * polls. The bundle is not read on the fetch thread: the first query after the job is done reads
 * and checks it on the caller's thread. An address that cannot be resolved gives a download with
 * no job, only the reason. A file that fails the checks is dropped from the cache.
 */
#include "engine/download/DownloadService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/device/DeviceService.h"
#include "engine/download/ContentBundleFile.h"
#include "engine/runtime/JsonText.h"
#include "platform/Reflection.h"

namespace skraal::engine {

// Every query goes through settle, so whichever comes first after the fetch does the reading, and
// that call can take noticeably longer. It refers back to the service's world, assets and cache,
// so the service must outlive it.
class DownloadService::BundleDownload final : public platform::Download {
  public:
    BundleDownload(DownloadService& service, std::shared_ptr<FetchJob> job, std::string address, int version,
                   std::string refused = {})
        : service_(service),
          job_(std::move(job)),
          address_(std::move(address)),
          version_(version),
          refused_(std::move(refused)) {}

    bool isDone() const override { return settle(); }
    // Held below 1 until the bundle has been read, so a full bar means settled. A failed download
    // reaches 1 as well; error tells the two apart.
    float progress() const override { return settle() ? 1.0f : std::min(job_->progress(), 0.999f); }
    const std::string& error() const override {
        settle();
        return error_;
    }
    std::shared_ptr<platform::ContentBundle> bundle() const override {
        settle();
        return bundle_;
    }

  private:
    // Once the fetch is over: its error, or the bundle read from the cached file.
    bool settle() const {
        if (settled_) return true;
        if (job_ && !job_->isDone()) return false;
        // Set before the reading, so a bundle that fails is not read again at the next query.
        settled_ = true;
        if (!job_ || !job_->error().empty()) {
            error_ = job_ ? job_->error() : refused_;
            return true;
        }
        const std::string source = address_ + " (version " + std::to_string(version_) + ")";
        try {
            // The suffix contains the cache's temporary marker, so a check folder left by a killed
            // run is removed when the cache next opens.
            bundle_ = ContentBundleFile::read(readCached(source), source, service_.world_, service_.assets_,
                                              job_->file().string() + ".part-check");
        } catch (const platform::ContentError& e) {
            error_ = e.what();
            // Without this the same unusable file would be served from the cache at each later
            // fetch; now the next one downloads it again.
            service_.cache_.forget(address_, version_);
        }
        return true;
    }
    std::string readCached(const std::string& source) const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(job_->file(), ec);
        if (ec) throw platform::ContentError(source + ": the cached file is gone");
        // Checked again because a cache hit skips the transfer and its limit, and the whole file
        // is about to be read into memory.
        if (static_cast<std::int64_t>(bytes) > service_.limits_.maxBytes)
            throw platform::ContentError(source + ": larger than " +
                                         std::to_string(service_.limits_.maxBytes) + " bytes");
        std::ifstream in(job_->file(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    DownloadService& service_;
    std::shared_ptr<FetchJob> job_;
    std::string address_;
    int version_;
    // Why the address was not fetched at all (no job then).
    std::string refused_;
    // Mutable because the const queries settle the download on demand. No lock guards these three,
    // so one download must be queried from one thread at a time.
    mutable bool settled_ = false;
    mutable std::string error_;
    mutable std::shared_ptr<platform::ContentBundle> bundle_;
};

DownloadService::DownloadService(platform::World& world, platform::AssetStore& assets,
                                 std::filesystem::path folder, std::filesystem::path settings,
                                 DownloadLimits limits)
    : world_(world),
      assets_(assets),
      settings_(std::move(settings)),
      limits_(limits),
      cache_(std::move(folder), limits) {}

// The settings file is outside input like any content file: read with the same bounds and refused with the
// file and the fault named.
std::string DownloadService::resolve(const std::string& address, std::string& error) const {
    // Full web addresses pass unchanged, without the settings file being looked at.
    if (DeviceService::isWebAddress(address)) return address;
    const std::string place = "\"address\" in " + settings_.string();
    std::error_code ec;
    // Only a file that is surely absent counts as not set. If the existence test itself fails, the
    // code goes on to the read instead of claiming that nothing is set.
    if (settings_.empty() || (!std::filesystem::exists(settings_, ec) && !ec)) {
        error = "\"" + address + "\": not a web address, and no content address is set (" + place + ")";
        return {};
    }
    std::string base;
    try {
        const nlohmann::json doc =
            platform::parseContent(platform::readContentFile(settings_.string()), settings_.string());
        // A document that is not an object, a missing key and a value that is not a string all
        // leave base empty for the check below.
        const auto found = doc.is_object() ? doc.find("address") : doc.end();
        if (found != doc.end() && found->is_string()) base = found->get<std::string>();
        if (!DeviceService::isWebAddress(base))
            throw platform::ContentError(settings_.string() + ": expected an http or https \"address\"");
    } catch (const platform::ContentError& refused) {
        error = "\"" + address + "\": the content address is not set right (" + refused.what() + ")";
        return {};
    }
    // Joins with one slash whether or not the base ends in one: "content" and "content/" with
    // "night" both give "content/night".
    if (!base.ends_with('/')) base += '/';
    return base + address;
}

std::shared_ptr<platform::Download> DownloadService::fetch(std::string_view address, int version) {
    std::string error;
    std::string resolved = resolve(std::string(address), error);
    // An empty result is resolve's sign of failure; the null job makes settle report the error
    // given here.
    if (resolved.empty())
        return std::make_shared<BundleDownload>(*this, nullptr, std::string(address), version, error);
    // The cache works with the resolved address, so after the base in the settings changes, the
    // same short name gets an entry of its own.
    return std::make_shared<BundleDownload>(*this, cache_.fetch(resolved, version), resolved, version);
}

}  // namespace skraal::engine
