/*
 * Downloads a list of bundles one at a time and either logs their scene paths or makes their named
 * objects. awake starts the GetAssetBundle routine, which waits for each transfer while update
 * runs beside it and draws the progress. The two share indexOfDownloadableFiles and the www of the
 * entry at that index: the routine writes them and update only reads them. A failed fetch, an
 * absent bundle or a missing object goes through showError and ends the routine before the
 * continue button is reached.
 */
#include "frontend/LoadAssetBundles.h"

#include "platform/Device.h"
#include "platform/Downloads.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/Scenes.h"
#include "platform/World.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void LoadAssetBundles::awake() {
    world().device().setKeepAwake(true);
    startRoutine("GetAssetBundle");
}

platform::Routine LoadAssetBundles::GetAssetBundle() {
    const int files = static_cast<int>(assetBundleData.size());
    // The loop counter is a member because update uses it to find the transfer to draw. After the
    // last file it equals the list size, which update rejects as out of range. With an empty list
    // the loop is skipped and the closing steps run at once.
    for (indexOfDownloadableFiles = 0; indexOfDownloadableFiles < files; ++indexOfDownloadableFiles) {
        const int i = indexOfDownloadableFiles;
        // This reference is held across the co_await below, so assetBundleData must not be resized
        // while the routine runs.
        AssetBundleData& data = assetBundleData[static_cast<std::size_t>(i)];
        if (countText) countText->text = std::to_string(i + 1) + "/" + std::to_string(files);
        world().log().info("Dowloading Started");
        world().log().info(std::to_string(i) + " Check ValueOfLoop");
        // With version 5, entries 0, 1 and 2 ask for cache versions 0, 5 and 10, so moving an
        // entry in the list also changes the version it asks for.
        data.www = world().downloads().fetch(data.url, version * i);
        co_await platform::waitUntil([&data] { return data.www->isDone(); });
        if (!data.www->error().empty()) {
            showError(data.www->error());
            co_return;
        }
        data.assetbundle = data.www->bundle();
        if (!data.assetbundle) {
            showError(data.url + ": the download holds no bundle");
            co_return;
        }
        if (canLoadScene) {
            LoadSceneMethod(*data.assetbundle);
        } else {
            // spawn has already reported the missing object, so the routine just ends and leaves
            // loadingObjGameplay as it was.
            if (!spawn(data)) co_return;
            world().log().info("BundleName: " + data.assetbundle->name());
            data.assetbundle->unload();
            // An entry without a transfer is a state update checks for before it reads any
            // progress.
            data.www = nullptr;
            world().log().info(" Spawned");
        }
    }
    if (showContinue && continueButtonSplash) continueButtonSplash->setActive(true);
    if (loadingObjGameplay) loadingObjGameplay->setActive(false);
}

bool LoadAssetBundles::spawn(AssetBundleData& data) {
    // The first missing name stops the loop; objects made from earlier names stay in the world.
    for (const std::string& name : data.prefabName) {
        world().log().info("PrefebName" + name);
        platform::GameObject* original = data.assetbundle->loadAsset(name);
        if (!original) {
            showError("bundle " + data.assetbundle->name() + " has no object named \"" + name + "\"");
            return false;
        }
        platform::GameObject& made = world().instantiate(*original);
        made.setActive(true);
        world().log().info("AssetBundleObj: " + made.name());
    }
    return true;
}

// The reason goes to the log; the player sees the error panel with its retry button.
void LoadAssetBundles::showError(const std::string& why) {
    world().log().error(why);
    if (errorDownloadDb) errorDownloadDb->setActive(true);
}

void LoadAssetBundles::LoadSceneMethod(platform::ContentBundle& assetBundle) {
    const auto paths = assetBundle.allScenePaths();
    world().log().info(std::to_string(paths.size()));
    for (const std::string& path : paths) world().log().info(path);
}

std::string LoadAssetBundles::percentText(float progress) {
    // The cast cuts the fraction instead of rounding: 0.999 becomes 99.9 and then "99%".
    return std::to_string(static_cast<int>(progress * 100.0f)) + "%";
}

void LoadAssetBundles::update() {
    if (!downloadProgress || !downloadProgress->gameObject().activeInHierarchy()) return;
    if (indexOfDownloadableFiles < 0 || indexOfDownloadableFiles >= static_cast<int>(assetBundleData.size()))
        return;
    const auto& www = assetBundleData[static_cast<std::size_t>(indexOfDownloadableFiles)].www;
    if (!www) {
        world().log().info("Catch");
        return;
    }
    const float progress = www->progress();
    downloadProgress->setFillAmount(progress);
    if (downloadProgressText) downloadProgressText->text = percentText(progress);
}

void LoadAssetBundles::BtnContinue(const std::string& sceneName) {
    world().scenes().load(sceneName);
}

void LoadAssetBundles::BtnContinue(int sceneNumber) {
    world().scenes().load(sceneNumber);
}

void LoadAssetBundles::ResumeDownLoad() {
    world().scenes().load(world().scenes().activeScene().name);
}

SKRAAL_CLASS(LoadAssetBundles) {
    c.base<platform::Behaviour>();
    c.field("version", &LoadAssetBundles::version);
    c.field("errorDownloadDb", &LoadAssetBundles::errorDownloadDb);
    c.field("downloadProgress", &LoadAssetBundles::downloadProgress);
    c.field("downloadProgressText", &LoadAssetBundles::downloadProgressText);
    c.field("showContinue", &LoadAssetBundles::showContinue);
    c.field("continueButtonSplash", &LoadAssetBundles::continueButtonSplash);
    c.field("countText", &LoadAssetBundles::countText);
    c.field("assetBundleData", &LoadAssetBundles::assetBundleData);
    c.field("loadingObjGameplay", &LoadAssetBundles::loadingObjGameplay);
    c.field("canLoadScene", &LoadAssetBundles::canLoadScene);
    c.field("removeCache", &LoadAssetBundles::removeCache);
    // BtnContinue has two overloads, so each registration needs a cast to say which one it takes.
    c.method("BtnContinue",
             static_cast<void (LoadAssetBundles::*)(const std::string&)>(&LoadAssetBundles::BtnContinue));
    c.method("BtnContinue", static_cast<void (LoadAssetBundles::*)(int)>(&LoadAssetBundles::BtnContinue));
    c.method("ResumeDownLoad", &LoadAssetBundles::ResumeDownLoad);
    c.routine("GetAssetBundle", &LoadAssetBundles::GetAssetBundle);
}
