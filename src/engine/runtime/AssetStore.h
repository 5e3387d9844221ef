#pragma once
// Assets and templates from content/: assets/<id>.json and templates/<name>.json, loaded on first use and
// kept for the run, so every reference to an id is the same object. Generated assets come from providers.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Reflection.h"

namespace platform {

class World;
class Log;

class AssetStore final : public Assets {
  public:
    AssetStore(std::string contentDir, Log& log) : contentDir_(std::move(contentDir)), log_(log) {}
    ~AssetStore() override;
    // Templates are object trees and need the world they will be copied into.
    void setWorld(World& world) { world_ = &world; }
    const std::string& contentDir() const { return contentDir_; }

    Asset* find(std::string_view id, const std::type_info& type) override;
    GameObject* prototype(std::string_view name) override;
    Asset& add(std::string id, std::unique_ptr<Asset> asset) override;

    // While reading content: a missing or mistyped asset fails the file being read.
    Asset& require(std::string_view id, const std::type_info& type, const ValueReader& at);
    GameObject* prototypeOrFail(const std::string& name, const ValueReader& at);

    // Ids starting with the prefix are made by the provider instead of read from a file.
    using Provider = std::function<std::unique_ptr<Asset>(std::string_view id)>;
    void addProvider(std::string prefix, Provider provider);

  private:
    // A load keeps all the assets it added or, when it fails, none of them.
    Asset& load(std::string_view id);
    // One asset from its provider or file, registered before its fields are read.
    Asset& read(std::string_view id);
    std::string contentDir_;
    Log& log_;
    World* world_ = nullptr;
    std::map<std::string, std::unique_ptr<Asset>, std::less<>> assets_;
    std::map<std::string, std::unique_ptr<GameObject>, std::less<>> prototypes_;
    std::vector<std::unique_ptr<GameObject>> prototypeParts_;
    // Templates being read: one that names itself, directly or through others, would be read forever, and
    // each one read inside another takes a level of the stack.
    static constexpr std::size_t kMaxTemplateNesting = 16;
    std::set<std::string, std::less<>> templatesLoading_;
    std::vector<std::pair<std::string, Provider>> providers_;
    // Each asset read for a field of another takes a level of the stack.
    static constexpr std::size_t kMaxAssetNesting = 32;
    std::size_t assetsLoading_ = 0;
    // The ids added since the outermost load began, in order; null outside a load.
    std::vector<std::string>* addedInLoad_ = nullptr;
};

}  // namespace platform
