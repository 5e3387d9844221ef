#pragma once
// Reads a content bundle: one JSON document of scenes and templates, data only.
//   {"bundle": "NightProps",
//    "scenes": {"Cellar": {"objects": [ ... ]}},
//    "templates": {"Lantern": {"name": "Lantern", "components": [ ... ]}}}
// Names are 1 to 64 letters, digits, '_' or '-'. Every scene and template is read by the game's own
// scene loader, with all of its checks, before the bundle is handed out; assets and templates that the
// bundle names by id come from the game's content. A bundle that fails anywhere is refused whole with
// one message naming the bundle, the part and what is wrong.
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/WorldCore.h"
#include "platform/Downloads.h"

namespace platform {
class AssetStore;
}

namespace skraal::engine {

class ContentBundleFile final : public platform::ContentBundle {
  public:
    static constexpr std::size_t kMaxParts = 256;
    static constexpr int kMaxDepth = 64;

    // Throws platform::ContentError naming `source`. The scratch folder holds the parts while the loader
    // reads them and is removed afterwards.
    static std::shared_ptr<ContentBundleFile> read(const std::string& text, const std::string& source,
                                                   platform::World& world, platform::AssetStore& assets,
                                                   const std::filesystem::path& scratch);

    const std::string& name() const override { return name_; }
    std::vector<std::string> allScenePaths() const override { return scenePaths_; }
    platform::GameObject* loadAsset(std::string_view name) const override;
    void unload() override { templates_.clear(); }

  private:
    std::string name_;
    std::vector<std::string> scenePaths_;
    std::map<std::string, platform::ObjectTree, std::less<>> templates_;
};

}  // namespace skraal::engine
