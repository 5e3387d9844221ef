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
    // A reader of a whole document (an empty path), or of a value at `path` ("objects[0].components[1]").
    JsonReader(const nlohmann::json& value, std::string path, const ContentScope& scope)
        : value_(value), root_(std::move(path)), scope_(scope) {}

    Kind kind() const override;
    bool asBool() const override;
    double asNumber() const override;
    std::string asString() const override;
    std::size_t size() const override;
    std::unique_ptr<ValueReader> element(std::size_t index) const override;
    std::unique_ptr<ValueReader> member(std::string_view name) const override;
    std::vector<std::string> memberNames() const override;
    void forEachMember(
        const std::function<void(const std::string&, const ValueReader&)>& visit) const override;
    [[noreturn]] void fail(std::string_view expected) const override;
    GameObject& resolveObject(std::string_view path) const override { return scope_.object(path, *this); }
    Asset& resolveAsset(std::string_view id, const std::type_info& type) const override {
        return scope_.asset(id, type, *this);
    }

    // Readers of a value's parts are made and dropped by the thousand while a scene loads: a few are kept
    // for the next one rather than handed back to the heap each time.
    static void* operator new(std::size_t size);
    static void operator delete(void* reader, std::size_t size) noexcept;

    const nlohmann::json& json() const { return value_; }
    // Where the value lies in its document, as messages name it; empty for the whole document.
    std::string path() const;

  private:
    // A member or an element of `parent`'s value: its path is worked out from the parent's only when a
    // message needs it, so `parent` outlives it (as every reader of a value's parts does).
    JsonReader(const nlohmann::json& value, const JsonReader& parent, std::string_view key)
        : value_(value), parent_(&parent), key_(key), scope_(parent.scope_) {}
    JsonReader(const nlohmann::json& value, const JsonReader& parent, std::size_t index)
        : value_(value), parent_(&parent), index_(index), element_(true), scope_(parent.scope_) {}
    void expect(Kind k, std::string_view what) const;
    const nlohmann::json& value_;
    const JsonReader* parent_ = nullptr;
    std::string root_;
    // The member's name (the document's own text), or the element's place.
    std::string_view key_;
    std::size_t index_ = 0;
    bool element_ = false;
    const ContentScope& scope_;
};

}  // namespace platform
