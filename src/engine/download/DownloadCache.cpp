/*
 * Serves versioned files from a folder and downloads the missing ones. The calling thread uses
 * fetch, which either finishes a job at once or starts a thread running download. That thread
 * fills a temporary file, swaps it in as the data file, writes the key and finishes the job. The
 * job's atomics carry progress, cancelling and completion between the two threads, while the mutex
 * guards only the list of jobs.
 */
#include "engine/download/DownloadCache.h"

#include <cstdio>
#include <fstream>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include "engine/device/DeviceService.h"
#include "engine/download/CurlTransfer.h"
#include "platform/Fnv1a.h"

namespace skraal::engine {
namespace {

constexpr const char* kDataSuffix = ".bundle";
constexpr const char* kKeySuffix = ".key";
// Downloads in progress and bundles being checked; never served, and removed when the cache opens
// after a killed run.
constexpr const char* kPartMarker = ".part-";

// Compared byte for byte with the key on disk, so changing this format makes existing entries
// unservable. The JSON library sorts the keys: address "a", version 2 and 10 bytes give
// {"address":"a","bytes":10,"version":2}.
std::string keyText(const std::string& address, int version, std::uintmax_t bytes) {
    return nlohmann::json{{"address", address}, {"version", version}, {"bytes", bytes}}.dump();
}

// Whether the file holds exactly the text: reading one byte more than the text tells, however large the
// file is (a key replaced by a link to a device without end).
bool holdsExactly(const std::filesystem::path& file, const std::string& text) {
    std::ifstream in(file, std::ios::binary);
    // The spare byte shows up a longer file: for a text of 40 bytes, 41 are asked for, and getting
    // all 41 means no match.
    std::string held(text.size() + 1, '\0');
    in.read(held.data(), static_cast<std::streamsize>(held.size()));
    held.resize(static_cast<std::size_t>(in.gcount()));
    return held == text;
}

// Unique to this run and this write.
std::filesystem::path temporaryFile(const std::filesystem::path& file) {
    static std::atomic<unsigned> counter{0};
    return file.string() + kPartMarker + std::to_string(getpid()) + "-" + std::to_string(counter++);
}

// Written whole under a temporary name, then renamed over the old one.
bool writeAtomically(const std::filesystem::path& file, const std::string& text) {
    const std::filesystem::path temp = temporaryFile(file);
    std::FILE* out = std::fopen(temp.c_str(), "wb");
    if (!out) return false;
    // Synced before the rename, so that the final name does not come to stand for contents still
    // unwritten after a power cut.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() &&
                         std::fflush(out) == 0 && fsync(fileno(out)) == 0;
    const bool closed = std::fclose(out) == 0;
    std::error_code ec;
    if (written && closed) std::filesystem::rename(temp, file, ec);
    if (!written || !closed || ec) {
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace

// The release store comes last and pairs with the acquire in isDone: whoever sees done also sees
// the error and the file. Nothing in the job may be changed after it.
void FetchJob::finish(std::string error) {
    error_ = std::move(error);
    if (error_.empty()) progress_ = 1.0f;
    done_.store(true, std::memory_order_release);
}

DownloadCache::DownloadCache(std::filesystem::path folder, DownloadLimits limits)
    : folder_(std::move(folder)), limits_(limits) {
    if (folder_.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(folder_, ec);
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec))
        if (entry.path().filename().string().find(kPartMarker) != std::string::npos)
            std::filesystem::remove_all(entry.path(), ec);
}

DownloadCache::~DownloadCache() {
    std::lock_guard lock(jobsMutex_);
    // All jobs are cancelled before the first wait, so they wind down together instead of one
    // after another. The threads use this cache's members and must be joined before those go; they
    // never take the mutex, so holding it here cannot deadlock.
    for (auto& job : jobs_) job->cancel();
    for (auto& job : jobs_) job->wait();
}

std::string DownloadCache::entryName(const std::string& address, int version) {
    std::uint64_t hash = platform::fnv1a<std::uint64_t>(address);
    // The hash carries on from the address, with a line break between: without it, "a1" version 2
    // and "a" version 12 would both hash "a12".
    hash = platform::fnv1a<std::uint64_t>("\n" + std::to_string(version), hash);
    // 16 hex digits for 64 bits, plus the terminating zero.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

std::filesystem::path DownloadCache::dataFile(const std::string& address, int version) const {
    return folder_ / (entryName(address, version) + kDataSuffix);
}

std::filesystem::path DownloadCache::keyFile(const std::string& address, int version) const {
    return folder_ / (entryName(address, version) + kKeySuffix);
}

// A hash shared by two addresses cannot serve the wrong file: the key names the address it holds.
bool DownloadCache::isCached(const std::string& address, int version) const {
    if (folder_.empty()) return false;
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(dataFile(address, version), ec);
    if (ec) return false;
    return holdsExactly(keyFile(address, version), keyText(address, version, bytes));
}

void DownloadCache::forget(const std::string& address, int version) {
    std::error_code ec;
    // The key goes first, since an entry without its key is not served even if removing the data
    // fails.
    std::filesystem::remove(keyFile(address, version), ec);
    std::filesystem::remove(dataFile(address, version), ec);
}

void DownloadCache::clear() {
    if (folder_.empty()) return;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder_, ec)) {
        const std::string name = entry.path().filename().string();
        // Temporary files end in their process and counter numbers, not in these suffixes, so
        // downloads under way keep theirs.
        if (name.ends_with(kDataSuffix) || name.ends_with(kKeySuffix))
            std::filesystem::remove(entry.path(), ec);
    }
}

// Never returns null: refusals and cache hits come back as jobs already done, with no thread and
// no place in the list.
std::shared_ptr<FetchJob> DownloadCache::fetch(const std::string& address, int version) {
    auto job = std::make_shared<FetchJob>();
    if (!DeviceService::isWebAddress(address)) {
        job->finish("\"" + address + "\": only http and https addresses are downloaded");
        return job;
    }
    if (folder_.empty()) {
        job->finish(address + ": there is no data directory to keep downloads in");
        return job;
    }
    job->file_ = dataFile(address, version);
    if (isCached(address, version)) {
        job->fromCache_ = true;
        job->finish({});
        return job;
    }
    std::lock_guard lock(jobsMutex_);
    std::erase_if(jobs_, [](const auto& old) {
        if (!old->isDone()) return false;
        // Done is set shortly before the thread returns, so it still has to be joined; destroying
        // a joinable std::thread ends the program.
        old->wait();
        return true;
    });
    jobs_.push_back(job);
    // The thread gets a raw pointer, which stays valid because the list holds the job until it is
    // done and joined, even if the caller drops its own.
    job->thread_ =
        std::thread([this, raw = job.get(), address, version] { download(*raw, address, version); });
    return job;
}

void DownloadCache::download(FetchJob& job, std::string address, int version) {
    const std::filesystem::path temp = temporaryFile(job.file_);
    std::string error = transferToFile(
        address, temp.string(), limits_, [&job](float fraction) { job.progress_ = fraction; }, job.cancel_);
    std::error_code ec;
    if (error.empty()) {
        // Measured on the finished temporary file; the key records this size, and isCached later
        // compares it with the data file's.
        const std::uintmax_t bytes = std::filesystem::file_size(temp, ec);
        // The old key goes first: until the new one is written, the entry is not served.
        std::filesystem::remove(keyFile(address, version), ec);
        std::filesystem::rename(temp, job.file_, ec);
        if (ec)
            error = address + ": cannot keep the download in " + folder_.string() + ": " + ec.message();
        else if (!writeAtomically(keyFile(address, version), keyText(address, version, bytes)))
            error = address + ": cannot keep the download in " + folder_.string();
    }
    // Covers failed transfers and failed renames; after a successful rename the temporary name no
    // longer exists and this does nothing.
    if (!error.empty()) std::filesystem::remove(temp, ec);
    job.finish(std::move(error));
}

}  // namespace skraal::engine
