#pragma once
// Scenes by name and build index: synchronous loads replace the running scene at the end of the frame;
// asynchronous loads report progress and may hold their activation.
#include <memory>
#include <string>
#include <string_view>

namespace platform {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;
};

class SceneLoad {
  public:
    virtual ~SceneLoad() = default;
    // 0 to 0.9 while loading; holds at 0.9 until activation is allowed; 1 once active.
    virtual float progress() const = 0;
    virtual bool isDone() const = 0;
    virtual bool allowSceneActivation() const = 0;
    virtual void setAllowSceneActivation(bool allow) = 0;
};

class Scenes {
  public:
    virtual ~Scenes() = default;
    virtual void load(std::string_view name) = 0;
    virtual void load(int buildIndex) = 0;
    virtual std::shared_ptr<SceneLoad> loadAsync(std::string_view name) = 0;
    // Null, with an error in the log, when the build has no scene at that index.
    virtual std::shared_ptr<SceneLoad> loadAsync(int buildIndex) = 0;
    virtual const SceneInfo& activeScene() const = 0;
    virtual int sceneCountInBuild() const = 0;
    // Frees loaded resources no live object refers to; data assets stay for the run.
    virtual void unloadUnusedAssets() = 0;
    // A hint; may do nothing.
    virtual void collectGarbage() = 0;
};

}  // namespace platform
