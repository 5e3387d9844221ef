#pragma once
// The preferences store: 32-bit integers and texts by key. Every write is durable when the call returns.
#include <cstdint>
#include <string>
#include <string_view>

namespace platform {

class Prefs {
  public:
    virtual ~Prefs() = default;
    virtual int getInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void setInt(std::string_view key, int value) = 0;
    virtual std::string getString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual void setString(std::string_view key, std::string_view value) = 0;
    virtual bool hasKey(std::string_view key) = 0;
    virtual void deleteKey(std::string_view key) = 0;
    virtual void deleteAll() = 0;

    // Changes whenever what the store holds may have changed (a value set or deleted, the store read in
    // again) and is never the same for two stores of one run, so a reader that keeps what it read (a
    // setting read every frame) may skip reading again while it stays the same.
    std::uint64_t version() const { return version_; }

  protected:
    // Every change an implementation makes calls this.
    void changed() { version_ = nextVersion(); }

  private:
    static std::uint64_t nextVersion() {
        static std::uint64_t last = 0;
        return ++last;
    }
    std::uint64_t version_ = nextVersion();
};

}  // namespace platform
