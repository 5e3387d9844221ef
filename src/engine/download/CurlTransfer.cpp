/*
 * Runs one curl transfer on the calling thread and turns its outcome into a message, empty for
 * success. A Sink on the stack is shared with two callbacks: write stores the body and enforces
 * the size limit, onProgress reports the fraction and watches the cancel flag. Each callback stops
 * the transfer through its return value, and the flags left in the Sink then tell the real reason.
 * The file counts as complete only after the status check and the sync to disk.
 */
#include "engine/download/CurlTransfer.h"

#include <cstdio>
#include <memory>

#include <unistd.h>

#include "engine/download/CurlLibrary.h"

namespace skraal::engine {
namespace {

// State shared between transferToFile and the callbacks. The pointers are borrowed, so what they
// point to must last until easyPerform returns.
struct Sink {
    std::FILE* file = nullptr;
    std::int64_t written = 0;
    std::int64_t maxBytes = 0;
    bool tooLarge = false;
    bool writeFailed = false;
    const ProgressCallback* progress = nullptr;
    const std::atomic<bool>* cancel = nullptr;
};

std::size_t write(char* data, std::size_t size, std::size_t count, void* user) {
    auto& sink = *static_cast<Sink*>(user);
    const std::size_t bytes = size * count;
    // Checked before writing, so the file never grows past the limit: with a limit of 100 and 90
    // written, a block of 10 fits and one of 11 is refused.
    if (sink.written + static_cast<std::int64_t>(bytes) > sink.maxBytes) {
        sink.tooLarge = true;
        // Any count other than the block's size makes curl stop with a write error; the flag set
        // above keeps the cause.
        return 0;
    }
    if (std::fwrite(data, 1, bytes, sink.file) != bytes) {
        sink.writeFailed = true;
        return 0;
    }
    sink.written += static_cast<std::int64_t>(bytes);
    return bytes;
}

int onProgress(void* user, curl_off_t total, curl_off_t now, curl_off_t, curl_off_t) {
    auto& sink = *static_cast<Sink*>(user);
    // A non-zero return makes curl give up with CURLE_ABORTED_BY_CALLBACK, so a cancel takes
    // effect at the next progress call, not at once.
    if (sink.cancel->load()) return 1;
    // An empty callback is allowed. Curl gives a total of 0 while the size is unknown, which must
    // not be divided by.
    if (*sink.progress)
        (*sink.progress)(total > 0 ? static_cast<float>(now) / static_cast<float>(total) : 0.0f);
    return 0;
}

// Carries the table because easyCleanup is a pointer found at run time, not a linked function.
struct CurlDeleter {
    const CurlLibrary* library;
    void operator()(CURL* curl) const { library->easyCleanup(curl); }
};
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

std::string transferToFile(const std::string& address, const std::string& file, const DownloadLimits& limits,
                           const ProgressCallback& progress, const std::atomic<bool>& cancel) {
    std::string missing;
    const CurlLibrary* library = CurlLibrary::get(missing);
    if (!library) return address + ": downloads need libcurl, and " + missing;
    std::unique_ptr<CURL, CurlDeleter> curl(library->easyInit(), CurlDeleter{library});
    std::unique_ptr<std::FILE, FileCloser> out(std::fopen(file.c_str(), "wb"));
    if (!curl) return address + ": the download could not be started";
    if (!out) return address + ": cannot write the download cache file " + file;

    Sink sink{out.get(), 0, limits.maxBytes, false, false, &progress, &cancel};
    char message[CURL_ERROR_SIZE] = {};
    CURL* c = curl.get();
    // easySetopt is variadic, so the compiler converts no argument: numbers must be passed as
    // long, or as curl_off_t for the _LARGE option.
    library->easySetopt(c, CURLOPT_URL, address.c_str());
    library->easySetopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
    // Redirects get the same restriction, so a server cannot send the transfer on to another
    // scheme such as file.
    library->easySetopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    library->easySetopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    library->easySetopt(c, CURLOPT_MAXREDIRS, 5L);
    // Transfers run on threads of their own, where curl's signal-based timeouts must stay off.
    library->easySetopt(c, CURLOPT_NOSIGNAL, 1L);
    library->easySetopt(c, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
    library->easySetopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
    library->easySetopt(c, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
    library->easySetopt(c, CURLOPT_TIMEOUT, limits.totalSeconds);
    // Refuses early when the server announces a size over the limit; the count in write covers
    // bodies whose size is not announced.
    library->easySetopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxBytes));
    library->easySetopt(c, CURLOPT_WRITEFUNCTION, &write);
    library->easySetopt(c, CURLOPT_WRITEDATA, &sink);
    library->easySetopt(c, CURLOPT_XFERINFOFUNCTION, &onProgress);
    library->easySetopt(c, CURLOPT_XFERINFODATA, &sink);
    // Curl skips the progress callback by default, and without it neither progress nor cancelling
    // would work.
    library->easySetopt(c, CURLOPT_NOPROGRESS, 0L);
    library->easySetopt(c, CURLOPT_ERRORBUFFER, message);

    const CURLcode result = library->easyPerform(c);
    // The Sink's flags come before the curl code, which would only say that writing failed.
    if (sink.tooLarge || result == CURLE_FILESIZE_EXCEEDED)
        return address + ": larger than " + std::to_string(limits.maxBytes) + " bytes";
    if (sink.writeFailed) return address + ": cannot write the download cache file " + file;
    if (result == CURLE_ABORTED_BY_CALLBACK && cancel.load()) return address + ": the download was cancelled";
    // The error buffer has the more detailed text but may be empty; the general text for the code
    // then stands in.
    if (result != CURLE_OK)
        return address + ": " +
               (message[0] ? std::string(message) : std::string(library->easyStrerror(result)));
    long status = 0;
    library->easyGetinfo(c, CURLINFO_RESPONSE_CODE, &status);
    // To curl an error page is a successful transfer, so a 404 has to be refused here or its body
    // would be cached as content.
    if (status < 200 || status >= 300) return address + ": the server answered " + std::to_string(status);
    // On disk before it is renamed into the cache, so a power cut cannot leave a short file there.
    if (std::fflush(out.get()) != 0 || fsync(fileno(out.get())) != 0)
        return address + ": cannot write the download cache file " + file;
    return {};
}

}  // namespace skraal::engine
