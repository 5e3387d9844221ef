/*
 * Opens libcurl at run time and fills a table of function pointers. The first call of get does the
 * work through open, and later calls from whichever thread share the one stored result. A failure
 * is stored too, so it is reported again rather than retried.
 */
#include "engine/download/CurlLibrary.h"

#include <mutex>

#include "engine/runtime/LazyLibrary.h"

namespace skraal::engine {

namespace {

struct Opened {
    CurlLibrary library{};
    bool ok = false;
    std::string error;
};

// Entry is deduced from the field, so the looked-up symbol takes exactly the pointer type declared
// in CurlLibrary.
template <class Entry>
bool resolve(const LazyLibrary& library, const char* name, Entry& entry, std::string& error) {
    entry = library.entry<Entry>(name);
    if (!entry) error = library.file() + " has no " + name;
    return entry != nullptr;
}

Opened open() {
    Opened out;
    // Static, so the library object outlives this call and the entries copied from it stay usable.
    static const LazyLibrary library("libcurl.so.4");
    if (!library.opened()) {
        out.error = library.fault();
        return out;
    }
    CurlLibrary& c = out.library;
    // The chain stops at the first entry that is missing, so the error names that one and
    // globalInit is called only with a full table.
    out.ok = resolve(library, "curl_global_init", c.globalInit, out.error) &&
             resolve(library, "curl_easy_init", c.easyInit, out.error) &&
             resolve(library, "curl_easy_setopt", c.easySetopt, out.error) &&
             resolve(library, "curl_easy_perform", c.easyPerform, out.error) &&
             resolve(library, "curl_easy_getinfo", c.easyGetinfo, out.error) &&
             resolve(library, "curl_easy_strerror", c.easyStrerror, out.error) &&
             resolve(library, "curl_easy_cleanup", c.easyCleanup, out.error);
    if (out.ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.ok = false;
        out.error = library.file() + " could not be initialised";
    }
    return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static std::once_flag once;
    static Opened opened;
    // Threads that arrive during the first opening wait here, so curl's global initialisation runs
    // once and opened is only read afterwards.
    std::call_once(once, [] { opened = open(); });
    if (!opened.ok) error = opened.error;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace skraal::engine
