#pragma once
// The versioned download cache in the data directory. Each entry is the file of one address and version,
// named after a hash of the two (never after the address text), beside a key file that holds the address,
// the version and the size: only an entry whose key matches is served. Downloads go to a temporary file
// that is renamed into place once complete, so a failed or killed download never leaves a file that is
// later served. Each fetch runs on a thread of its own; its job is polled from the game's thread.
#include <atomic>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/download/DownloadLimits.h"

namespace skraal::engine {

class FetchJob {
  public:
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    float progress() const { return progress_.load(); }
    // Valid once done: empty on success.
    const std::string& error() const { return error_; }
    // Valid once done without error: the cached file.
    const std::filesystem::path& file() const { return file_; }
    // Whether the file came from the cache without a download.
    bool fromCache() const { return fromCache_; }
    void cancel() { cancel_ = true; }
    void wait() {
        if (thread_.joinable()) thread_.join();
    }

  private:
    friend class DownloadCache;
    void finish(std::string error);
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0};
    std::atomic<bool> cancel_{false};
    std::string error_;
    std::filesystem::path file_;
    bool fromCache_ = false;
    std::thread thread_;
};

class DownloadCache {
  public:
    // An empty folder means there is no data directory: every fetch fails with a message saying so.
    DownloadCache(std::filesystem::path folder, DownloadLimits limits = {});
    ~DownloadCache();
    DownloadCache(const DownloadCache&) = delete;
    DownloadCache& operator=(const DownloadCache&) = delete;

    std::shared_ptr<FetchJob> fetch(const std::string& address, int version);
    bool isCached(const std::string& address, int version) const;
    // Forgets an entry (a file that downloaded but turned out unusable).
    void forget(const std::string& address, int version);
    void clear();
    const std::filesystem::path& folder() const { return folder_; }

    // The entry's file name: a hash of the address and the version.
    static std::string entryName(const std::string& address, int version);

  private:
    void download(FetchJob& job, std::string address, int version);
    std::filesystem::path dataFile(const std::string& address, int version) const;
    std::filesystem::path keyFile(const std::string& address, int version) const;

    std::filesystem::path folder_;
    DownloadLimits limits_;
    std::mutex jobsMutex_;
    std::vector<std::shared_ptr<FetchJob>> jobs_;
};

}  // namespace skraal::engine
