#include "engine/navigation/InstallNavigation.h"

#include <memory>

#include "engine/navigation/DetourNavigation.h"

namespace platform {

void installNavigation(Context& ctx) {
    auto& navigation = ctx.provide(&Services::navigation,
                                   std::make_unique<DetourNavigation>(ctx.world(), ctx.options().dataDir));
    ctx.world().addFrameHook(FrameSlot::AfterUpdate, [&navigation](float dt) { navigation.update(dt); });
    ctx.scenes().addLoadedHook([&navigation](const SceneInfo&) { navigation.rebuild(); });
}

}  // namespace platform
