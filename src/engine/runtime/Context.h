#pragma once
// Owns one running game: the world and its services. The app and tests build one, then install the
// backends they want (physics, navigation, rendering, ...) with the installers of those services.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/runtime/AssetStore.h"
#include "engine/runtime/SceneManager.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/Time.h"
#include "platform/World.h"

namespace platform {

struct ContextOptions {
    std::string contentDir = SKRAAL_CONTENT_DIR;
    std::string dataDir;
    std::uint64_t seed = 0;
};

class Context {
  public:
    explicit Context(ContextOptions options = {});
    ~Context();
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    const ContextOptions& options() const { return options_; }
    World& world() { return *world_; }
    Time& time() { return time_; }
    Log& log() { return log_; }
    Random& random() { return random_; }
    Input& input() { return input_; }
    AssetStore& assets() { return *assets_; }
    SceneManager& scenes() { return *scenes_; }

    // The one way a service is seated: the context owns the implementation, for as long as the world,
    // and makes it the world's service of one kind, e.g.
    //   ctx.provide(&Services::physics, std::make_unique<BulletPhysics>(ctx.world()));
    // A service provided again replaces the old one in the world; the old one stays until the end.
    template <class S, class Impl>
    Impl& provide(S* Services::*slot, std::unique_ptr<Impl> service) {
        Impl& ref = *service;
        owned_.push_back({&(slotLayout().*slot), std::shared_ptr<void>(service.release(), [](void* p) {
                              delete static_cast<Impl*>(p);
                          })});
        Services s = services();
        s.*slot = &ref;
        world_->setServices(s);
        return ref;
    }
    Services services() const { return world_->services(); }

    void runFrames(int count, float deltaSeconds);

  private:
    ContextOptions options_;
    Time time_;
    Log log_;
    Random random_;
    Input input_;
    std::unique_ptr<AssetStore> assets_;
    // A service and its slot, which the teardown order (Context.cpp) names by its address in slotLayout.
    struct Owned {
        const void* slot;
        std::shared_ptr<void> service;
    };
    static const Services& slotLayout();
    void tearDownServices();
    std::vector<Owned> owned_;
    std::unique_ptr<World> world_;
    std::unique_ptr<SceneManager> scenes_;
};

}  // namespace platform
