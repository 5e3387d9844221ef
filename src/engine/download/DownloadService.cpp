#include "engine/download/DownloadService.h"

#include <fstream>
#include <sstream>

#include "engine/download/ContentBundleFile.h"
#include "platform/Reflection.h"

namespace skraal::engine {

class DownloadService::BundleDownload final : public platform::Download {
  public:
    BundleDownload(DownloadService& service, std::shared_ptr<FetchJob> job, std::string address, int version)
        : service_(service), job_(std::move(job)), address_(std::move(address)), version_(version) {}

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
        if (!job_->isDone()) return false;
        settled_ = true;
        if (!job_->error().empty()) {
            error_ = job_->error();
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
    mutable bool settled_ = false;
    mutable std::string error_;
    mutable std::shared_ptr<platform::ContentBundle> bundle_;
};

DownloadService::DownloadService(platform::World& world, platform::AssetStore& assets,
                                 std::filesystem::path folder, DownloadLimits limits)
    : world_(world), assets_(assets), limits_(limits), cache_(std::move(folder), limits) {}

std::shared_ptr<platform::Download> DownloadService::fetch(std::string_view address, int version) {
    std::string text(address);
    return std::make_shared<BundleDownload>(*this, cache_.fetch(text, version), text, version);
}

}  // namespace skraal::engine
