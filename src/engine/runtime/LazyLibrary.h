#pragma once
// A shared library opened when first needed rather than at start, and kept open for the rest of the run
// (calls into it may still be under way at exit): its entries by name, or why it could not be opened.
#include <dlfcn.h>

#include <string>

namespace skraal::engine {

class LazyLibrary {
  public:
    explicit LazyLibrary(const char* file) : file_(file), handle_(dlopen(file, RTLD_NOW | RTLD_LOCAL)) {
        if (handle_) return;
        const char* why = dlerror();
        fault_ = file_ + " cannot be opened: " + (why ? why : "unknown reason");
    }
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    bool opened() const { return handle_ != nullptr; }
    const std::string& file() const { return file_; }
    // Why it could not be opened; empty when it was.
    const std::string& fault() const { return fault_; }
    // The entry of that name, as `Entry`; null when the library or the entry is missing.
    template <class Entry>
    Entry entry(const char* name) const {
        return handle_ ? reinterpret_cast<Entry>(dlsym(handle_, name)) : nullptr;
    }

  private:
    std::string file_;
    void* handle_;
    std::string fault_;
};

}  // namespace skraal::engine
