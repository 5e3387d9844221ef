/*
 * Creates the navigation service in the context and ties it to two hooks, one that rebuilds the
 * mesh after a scene loads and one that moves the agents each frame.
 */
#include "engine/navigation/InstallNavigation.h"

#include <memory>
#include <utility>

#include "engine/navigation/DetourNavigation.h"

namespace skraal::engine {

void installNavigation(platform::Context& ctx, std::string shippedMeshes) {
    auto& navigation =
        ctx.provide(&platform::Services::navigation,
                    std::make_unique<DetourNavigation>(ctx.world(), ctx.options().dataDir,
                                                       NavMeshBakeSettings{}, std::move(shippedMeshes)));
    // Both hooks capture the service by reference, so it must outlive them.
    ctx.world().addFrameHook(platform::FrameSlot::AfterUpdate,
                             [&navigation](float dt) { navigation.update(dt); });
    ctx.scenes().addLoadedHook([&navigation](const platform::SceneInfo&) { navigation.rebuild(); });
}

}  // namespace skraal::engine
