#pragma once
// The content downloader of the loading scene: fetches its bundles one after another through the
// download cache (file i with cache version `version` × i), shows each file's progress and the file
// counter, makes the named objects of each bundle, and finally offers the continue button. A failed
// file shows the error panel and stops; its retry button starts the whole list again.
#include <string>
#include <vector>

#include "frontend/AssetBundleData.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace platform {
class ContentBundle;
class Image;
class Text;
}  // namespace platform

class LoadAssetBundles : public platform::Behaviour {
  public:
    int version = 5;
    platform::Ref<platform::GameObject> errorDownloadDb;
    platform::Ref<platform::Image> downloadProgress;
    platform::Ref<platform::Text> downloadProgressText;
    bool showContinue = false;
    platform::Ref<platform::GameObject> continueButtonSplash;
    platform::Ref<platform::Text> countText;
    std::vector<AssetBundleData> assetBundleData;
    platform::Ref<platform::GameObject> loadingObjGameplay;
    // The bundles hold scenes, which are only listed; otherwise they hold objects to make.
    bool canLoadScene = false;
    int indexOfDownloadableFiles = 0;
    // Clearing the cache first is for the authoring tools; a player's game never does it.
    bool removeCache = false;

    void BtnContinue(const std::string& sceneName);
    void BtnContinue(int sceneNumber);
    void ResumeDownLoad();
    void LoadSceneMethod(platform::ContentBundle& assetBundle);
    platform::Routine GetAssetBundle();

    // "42%" for a progress of 0.425; never 100% before the file is complete.
    static std::string percentText(float progress);

    void awake() override;
    void update() override;

  private:
    void showError(const std::string& why);
    // False (with the error panel) when a named object is not in the bundle.
    bool spawn(AssetBundleData& data);
};
