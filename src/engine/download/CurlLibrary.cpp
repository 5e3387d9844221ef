#include "engine/download/CurlLibrary.h"

#include <dlfcn.h>

#include <mutex>

namespace skraal::engine {

namespace {

constexpr const char* kLibrary = "libcurl.so.4";

struct Opened {
    CurlLibrary library{};
    bool ok = false;
    std::string error;
};

template <class Entry>
bool resolve(void* handle, const char* name, Entry& entry, std::string& error) {
    entry = reinterpret_cast<Entry>(dlsym(handle, name));
    if (!entry) error = std::string(kLibrary) + " has no " + name;
    return entry != nullptr;
}

Opened open() {
    Opened out;
    // Kept open for the rest of the run: transfers may still be running at exit.
    void* handle = dlopen(kLibrary, RTLD_NOW | RTLD_LOCAL);
    if (!handle) {
        const char* why = dlerror();
        out.error = std::string(kLibrary) + " cannot be opened: " + (why ? why : "unknown reason");
        return out;
    }
    CurlLibrary& c = out.library;
    out.ok = resolve(handle, "curl_global_init", c.globalInit, out.error) &&
             resolve(handle, "curl_easy_init", c.easyInit, out.error) &&
             resolve(handle, "curl_easy_setopt", c.easySetopt, out.error) &&
             resolve(handle, "curl_easy_perform", c.easyPerform, out.error) &&
             resolve(handle, "curl_easy_getinfo", c.easyGetinfo, out.error) &&
             resolve(handle, "curl_easy_strerror", c.easyStrerror, out.error) &&
             resolve(handle, "curl_easy_cleanup", c.easyCleanup, out.error);
    if (out.ok && c.globalInit(CURL_GLOBAL_DEFAULT) != CURLE_OK) {
        out.ok = false;
        out.error = std::string(kLibrary) + " could not be initialised";
    }
    return out;
}

}  // namespace

const CurlLibrary* CurlLibrary::get(std::string& error) {
    static std::once_flag once;
    static Opened opened;
    std::call_once(once, [] { opened = open(); });
    if (!opened.ok) error = opened.error;
    return opened.ok ? &opened.library : nullptr;
}

}  // namespace skraal::engine
