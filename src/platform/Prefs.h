#pragma once
// The preferences store: 32-bit integers and texts by key. Every write is durable when the call returns.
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
};

}  // namespace platform
