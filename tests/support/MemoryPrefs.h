/*
 * Serves integers and strings from two separate maps, so one key can hold a value of each kind;
 * hasKey looks in both and deleteKey clears both. A getter that finds nothing of its own kind
 * returns the caller's default. ensurePrefs installs such a store in a context that has none and
 * leaves a present one in place.
 */
#pragma once
// A preferences store in memory, for tests of worlds built without the durable store.
#include <map>
#include <string>

#include "engine/runtime/Context.h"
#include "platform/Prefs.h"

namespace skraal::test {

class MemoryPrefs final : public platform::Prefs {
  public:
    int getInt(std::string_view key, int defaultValue) override {
        auto it = ints_.find(key);
        return it == ints_.end() ? defaultValue : it->second;
    }
    void setInt(std::string_view key, int value) override { ints_[std::string(key)] = value; }
    std::string getString(std::string_view key, std::string_view defaultValue) override {
        auto it = strings_.find(key);
        return it == strings_.end() ? std::string(defaultValue) : it->second;
    }
    void setString(std::string_view key, std::string_view value) override {
        strings_[std::string(key)] = std::string(value);
    }
    bool hasKey(std::string_view key) override { return ints_.contains(key) || strings_.contains(key); }
    void deleteKey(std::string_view key) override {
        if (auto it = ints_.find(key); it != ints_.end()) ints_.erase(it);
        if (auto it = strings_.find(key); it != strings_.end()) strings_.erase(it);
    }
    void deleteAll() override {
        ints_.clear();
        strings_.clear();
    }

  private:
    // std::less<> lets find and contains take a string_view without building a string; operator[]
    // still needs a real one.
    std::map<std::string, int, std::less<>> ints_;
    std::map<std::string, std::string, std::less<>> strings_;
};

// Gives the context a store when no backend installed one.
inline platform::Prefs& ensurePrefs(platform::Context& context) {
    // This is a copy of the service table, so the new store takes effect only once setServices
    // hands the table back.
    auto services = context.services();
    if (!services.prefs) {
        services.prefs = &context.own(std::make_unique<MemoryPrefs>());
        context.setServices(services);
    }
    return *services.prefs;
}

}  // namespace skraal::test
