#include "engine/download/DownloadService.h"

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/device/DeviceService.h"
#include "engine/download/ContentBundleFile.h"
#include "platform/Reflection.h"

namespace skraal::engine {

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
        settled_ = true;
        if (!job_ || !job_->error().empty()) {
            error_ = job_ ? job_->error() : refused_;
            return true;
        }
        const std::string source = address_ + " (version " + std::to_string(version_) + ")";
        try {
            bundle_ = ContentBundleFile::read(readCached(source), source, service_.world_, service_.assets_,
                                              job_->file().string() + ".part-check");
        } catch (const platform::ContentError& e) {
            error_ = e.what();
            service_.cache_.forget(address_, version_);
        }
        return true;
    }
    std::string readCached(const std::string& source) const {
        std::error_code ec;
        const auto bytes = std::filesystem::file_size(job_->file(), ec);
        if (ec) throw platform::ContentError(source + ": the cached file is gone");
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

std::string DownloadService::resolve(const std::string& address, std::string& error) const {
    if (DeviceService::isWebAddress(address)) return address;
    const std::string place = "\"address\" in " + settings_.string();
    if (settings_.empty() || !std::filesystem::exists(settings_)) {
        error = "\"" + address + "\": not a web address, and no content address is set (" + place + ")";
        return {};
    }
    std::ifstream in(settings_);
    const nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
    const auto base = doc.is_object() ? doc.find("address") : doc.end();
    if (doc.is_discarded() || !doc.is_object() || base == doc.end() || !base->is_string() ||
        !DeviceService::isWebAddress(base->get<std::string>())) {
        error = "\"" + address + "\": the content address is not set right (expected an http or https " +
                place + ")";
        return {};
    }
    std::string joined = base->get<std::string>();
    if (!joined.ends_with('/')) joined += '/';
    return joined + address;
}

std::shared_ptr<platform::Download> DownloadService::fetch(std::string_view address, int version) {
    std::string error;
    std::string resolved = resolve(std::string(address), error);
    if (resolved.empty())
        return std::make_shared<BundleDownload>(*this, nullptr, std::string(address), version, error);
    return std::make_shared<BundleDownload>(*this, cache_.fetch(resolved, version), resolved, version);
}

}  // namespace skraal::engine
