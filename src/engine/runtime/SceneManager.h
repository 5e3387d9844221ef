#pragma once
// Scenes from content/scenes/<name>.json, in the build order of content/build.json. A load replaces the
// running scene at the end of the frame; a scene that fails to load is reported and the running one stays.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/WorldCore.h"
#include "platform/Scenes.h"

namespace platform {

class AssetStore;

class SceneManager final : public Scenes {
  public:
    SceneManager(World& world, AssetStore& assets);

    void load(std::string_view name) override;
    void load(int buildIndex) override;
    std::shared_ptr<SceneLoad> loadAsync(std::string_view name) override;
    std::shared_ptr<SceneLoad> loadAsync(int buildIndex) override;
    const SceneInfo& activeScene() const override { return active_; }
    int sceneCountInBuild() const override { return static_cast<int>(build_.size()); }
    void unloadUnusedAssets() override {}
    void collectGarbage() override {}

    // Loads now, outside the frame (start of a run, tests); throws ContentError when the scene is bad.
    void loadNow(const std::string& name);
    const std::vector<std::string>& buildOrder() const { return build_; }
    // Told after each scene became the running one (navigation bakes its mesh here).
    void addLoadedHook(std::function<void(const SceneInfo&)> hook) {
        loadedHooks_.push_back(std::move(hook));
    }

  private:
    class AsyncOperation;
    std::string fileOf(const std::string& name) const;
    int indexOf(const std::string& name) const;
    ObjectTree stage(const std::string& name);
    void activate(const std::string& name, ObjectTree tree);
    void endOfFrame();

    World& world_;
    AssetStore& assets_;
    std::vector<std::string> build_;
    SceneInfo active_;
    std::optional<std::string> requested_;
    std::vector<std::shared_ptr<AsyncOperation>> async_;
    std::vector<std::function<void(const SceneInfo&)>> loadedHooks_;
};

}  // namespace platform
