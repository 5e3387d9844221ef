#pragma once
// Content bundles fetched through a versioned download cache. A fetch of an address and version that
// the cache already holds is served from it without a download. Fetches run beside the game and are
// polled once a frame; a finished fetch has either an error text or a checked bundle.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

// The scenes and templates of one bundle; nothing executable. Every part was checked like a content
// file of the game before the bundle was handed out.
class ContentBundle {
  public:
    virtual ~ContentBundle() = default;
    virtual const std::string& name() const = 0;
    virtual std::vector<std::string> allScenePaths() const = 0;
    // The bundle's template of that name, to instantiate; null when it has none (or it was unloaded).
    virtual GameObject* loadAsset(std::string_view name) const = 0;
    // Lets go of the templates; copies already made stay.
    virtual void unload() = 0;
};

class Download {
  public:
    virtual ~Download() = default;
    virtual bool isDone() const = 0;
    // 0 to 1; 1 once done.
    virtual float progress() const = 0;
    // Empty unless the fetch or the bundle check failed; then it says which address and why.
    virtual const std::string& error() const = 0;
    // The checked bundle once done without error; null otherwise.
    virtual std::shared_ptr<ContentBundle> bundle() const = 0;
};

class Downloads {
  public:
    virtual ~Downloads() = default;
    // An http or https address, or a name relative to the content address of the data directory's
    // settings ("address" in <data dir>/downloads.json). Anything else finishes at once with an error.
    virtual std::shared_ptr<Download> fetch(std::string_view address, int version) = 0;
    virtual bool isCached(std::string_view address, int version) const = 0;
    virtual void clearCache() = 0;
};

}  // namespace platform
