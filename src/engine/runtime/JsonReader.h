#pragma once
// ValueReader over a parsed JSON value; failures name the file, the JSON path and what was expected.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/runtime/JsonText.h"
#include "platform/Reflection.h"

namespace platform {

// How references inside one content file resolve.
struct ContentScope {
    std::string file;
    std::function<GameObject&(std::string_view path, const ValueReader& at)> object;
    std::function<Asset&(std::string_view id, const std::type_info& type, const ValueReader& at)> asset;
};

class JsonReader final : public ValueReader {
  public:
    JsonReader(const nlohmann::json& value, std::string path, const ContentScope& scope)
        : value_(value), path_(std::move(path)), scope_(scope) {}

    Kind kind() const override;
    bool asBool() const override;
    double asNumber() const override;
    std::string asString() const override;
    std::size_t size() const override;
    std::unique_ptr<ValueReader> element(std::size_t index) const override;
    std::unique_ptr<ValueReader> member(std::string_view name) const override;
    std::vector<std::string> memberNames() const override;
    [[noreturn]] void fail(std::string_view expected) const override;
    GameObject& resolveObject(std::string_view path) const override { return scope_.object(path, *this); }
    Asset& resolveAsset(std::string_view id, const std::type_info& type) const override {
        return scope_.asset(id, type, *this);
    }

    const nlohmann::json& json() const { return value_; }
    const std::string& path() const { return path_; }

  private:
    void expect(Kind k, std::string_view what) const;
    const nlohmann::json& value_;
    std::string path_;
    const ContentScope& scope_;
};

}  // namespace platform
