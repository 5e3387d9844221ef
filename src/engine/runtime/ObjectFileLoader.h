#pragma once
// Builds object trees from scene and template files. Nothing of a file that fails reaches the world:
// the tree is built detached and handed over only when every object, component and field was read.
#include <string>
#include <string_view>

#include "engine/runtime/WorldCore.h"

namespace platform {

class AssetStore;

class ObjectFileLoader {
  public:
    ObjectFileLoader(World& world, AssetStore& assets) : world_(world), assets_(assets) {}

    // Children nest at most this deep in one file; the loader recurses once per level.
    static constexpr int kMaxChildDepth = 64;

    // A scene builds on at most this many bases, each on the next ({"base": "GamePlay", ...}).
    static constexpr std::size_t kMaxBaseDepth = 4;

    // A scene file: {"objects": [ ... ]}, or {"base": NAME, "overrides": [ ... ], "objects": [ ... ]}.
    ObjectTree loadScene(const std::string& file);
    // The same from the text of a scene file, named `file` in messages.
    ObjectTree loadSceneText(std::string_view text, const std::string& file);
    // A template file: one object with its children.
    ObjectTree loadTemplate(const std::string& file);

  private:
    World& world_;
    AssetStore& assets_;
};

}  // namespace platform
