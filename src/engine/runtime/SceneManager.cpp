/*
 * Replaces the running scene with one read from the content folder. Requests just leave a name in
 * requested_ or an operation in async_; the hook at the end of the frame does the work, plain
 * request first. Each load has two steps: stage reads the file into a detached tree and may throw,
 * activate then swaps the tree in. Because a swap begins only after staging succeeded, a scene
 * with bad content does not cost the running one. loadNow takes the same two steps at once and
 * lets the error through.
 */
#include "engine/runtime/SceneManager.h"

#include <filesystem>

#include "engine/runtime/AssetStore.h"
#include "engine/runtime/JsonReader.h"
#include "engine/runtime/JsonText.h"
#include "engine/runtime/ObjectFileLoader.h"
#include "platform/Log.h"

namespace platform {

// Shared by the caller, who watches it and may hold back the activation, and the manager, which
// moves it along in endOfFrame. An empty staged_ means the file has not been read yet. A failed
// load ends as done with progress still 0, which tells it from a finished one at 1.
class SceneManager::AsyncOperation final : public SceneLoad {
  public:
    explicit AsyncOperation(std::string name) : name_(std::move(name)) {}
    float progress() const override { return progress_; }
    bool isDone() const override { return done_; }
    bool allowSceneActivation() const override { return allow_; }
    void setAllowSceneActivation(bool allow) override { allow_ = allow; }

    std::string name_;
    std::optional<ObjectTree> staged_;
    float progress_ = 0;
    bool done_ = false;
    bool allow_ = true;
};

SceneManager::SceneManager(World& world, AssetStore& assets) : world_(world), assets_(assets) {
    std::error_code ec;
    // With the error code, a path that cannot be examined counts as no folder and gives the
    // ContentError below instead of a filesystem exception.
    if (!std::filesystem::is_directory(assets_.contentDir(), ec))
        throw ContentError(assets_.contentDir() + ": expected a content folder");
    const std::string buildFile = assets_.contentDir() + "/build.json";
    // Without a build file the list stays empty: scenes can still be loaded by name, and each
    // index is refused.
    if (std::filesystem::exists(buildFile, ec)) {
        nlohmann::json doc = readJsonFile(buildFile);
        ContentScope scope{buildFile, {}, {}};
        JsonReader top(doc, "", scope);
        auto scenes = top.member("scenes");
        if (!scenes) top.fail("an object with \"scenes\"");
        for (std::size_t i = 0; i < scenes->size(); ++i) build_.push_back(scenes->element(i)->asString());
    }
    // The hook keeps `this`, so the manager must stay alive as long as the core may run it.
    world_.core().addEndOfFrameHook([this] { endOfFrame(); });
}

std::string SceneManager::fileOf(const std::string& name) const {
    return assets_.contentDir() + "/scenes/" + name + ".json";
}

int SceneManager::indexOf(const std::string& name) const {
    for (std::size_t i = 0; i < build_.size(); ++i)
        if (build_[i] == name) return static_cast<int>(i);
    // A scene outside the build list can still run; its build index is then -1.
    return -1;
}

void SceneManager::load(std::string_view name) {
    // One slot, so the last request in a frame wins. A wrong name shows up only at the end of the
    // frame, when the file is looked for.
    requested_ = std::string(name);
}

void SceneManager::load(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        world_.log().error("no scene at build index " + std::to_string(buildIndex));
        return;
    }
    requested_ = build_[static_cast<std::size_t>(buildIndex)];
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(std::string_view name) {
    auto op = std::make_shared<AsyncOperation>(std::string(name));
    async_.push_back(op);
    return op;
}

std::shared_ptr<SceneLoad> SceneManager::loadAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuild()) {
        world_.log().error("no scene at build index " + std::to_string(buildIndex));
        // The caller gets null for a bad index, but an operation for a bad name, which fails
        // later.
        return nullptr;
    }
    return loadAsync(build_[static_cast<std::size_t>(buildIndex)]);
}

// Checks the name before touching the file system. The separator list is given with its length 3,
// since a plain C string would end at the zero character and leave it out of the search.
ObjectTree SceneManager::stage(const std::string& name) {
    const std::string file = fileOf(name);
    // Names come from outside (the command line, the build list, game code). A scene is a file of the
    // scenes folder, so a name with a path in it would reach files that are no scenes.
    if (name.find_first_of(std::string_view("/\\\0", 3)) != std::string::npos)
        throw ContentError(file + ": expected a scene name without \"/\" (there is no scene named \"" + name +
                           "\")");
    // The error code keeps a name the file system cannot take (too long) a refusal like any missing scene.
    std::error_code ec;
    // Asks for a regular file, so a folder called "x.json" is refused too, and the message then
    // says what stands there.
    if (!std::filesystem::is_regular_file(file, ec)) {
        const std::string there = whatStandsAt(file);
        throw ContentError(file + ": expected a scene file (" +
                           (there.empty() ? "there is no scene named \"" + name + "\"" : "it is " + there) +
                           ")");
    }
    return ObjectFileLoader(world_, assets_).loadScene(file);
}

void SceneManager::activate(const std::string& name, ObjectTree tree) {
    world_.core().destroyScene();
    // Set after the old scene is gone and before the new objects are adopted, so code that wakes
    // with them already sees the new scene as the active one.
    active_ = {name, indexOf(name)};
    world_.core().adopt(std::move(tree));
    // Runs with the new objects in place. A hook must not add another hook, as that could move the
    // vector under this loop.
    for (auto& hook : loadedHooks_) hook(active_);
}

void SceneManager::loadNow(const std::string& name) {
    activate(name, stage(name));
}

void SceneManager::endOfFrame() {
    if (requested_) {
        std::string name = *requested_;
        // Cleared before the load, so a request made while the new scene wakes is kept for the
        // next frame, and a failing one is not tried again every frame.
        requested_.reset();
        try {
            activate(name, stage(name));
        } catch (const ContentError& e) {
            world_.log().error(std::string("scene not loaded: ") + e.what());
        }
    }
    // One frame to read the file, then held at 0.9 until activation is allowed. An activation wakes the
    // new scene, which may ask for more loads: those join after the ones taken here and wait a frame.
    std::vector<std::shared_ptr<AsyncOperation>> pending;
    pending.swap(async_);
    // An operation asked for during frame 10 is staged at the end of frame 10 and activated at the
    // end of frame 11 at the earliest. If two are ready in the same pass both activate in turn,
    // and the later one stays.
    for (auto it = pending.begin(); it != pending.end();) {
        AsyncOperation& op = **it;
        if (!op.staged_) {
            try {
                op.staged_ = stage(op.name_);
                op.progress_ = 0.9f;
            } catch (const ContentError& e) {
                world_.log().error(std::string("scene not loaded: ") + e.what());
                op.done_ = true;
                // A failed operation leaves the list; the caller's shared pointer keeps it alive
                // to be asked.
                it = pending.erase(it);
                continue;
            }
        } else if (op.allow_) {
            activate(op.name_, std::move(*op.staged_));
            op.progress_ = 1.0f;
            op.done_ = true;
            it = pending.erase(it);
            continue;
        }
        ++it;
    }
    // Operations still held go before the new ones, which keeps the order of the requests.
    pending.insert(pending.end(), async_.begin(), async_.end());
    async_ = std::move(pending);
}

}  // namespace platform
