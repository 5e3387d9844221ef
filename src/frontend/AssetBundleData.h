#pragma once
// One content bundle to download: where from, and the objects to make from it.
#include <memory>
#include <string>
#include <vector>

namespace platform {
class ContentBundle;
class Download;
}  // namespace platform

struct AssetBundleData {
    std::string bundleName;
    // An http or https address, or a name fetched from the content address of the settings.
    std::string url;
    // The objects to instantiate from the bundle, in order.
    std::vector<std::string> prefabName;
    // Set while the bundle is in use.
    std::shared_ptr<platform::ContentBundle> assetbundle;
    std::shared_ptr<platform::Download> www;
};
