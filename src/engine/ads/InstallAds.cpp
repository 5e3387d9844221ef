/*
 * Creates the simulated network, registers it as the context's ads service and hooks its clock to
 * the frame. The form without settings only reads them and hands over to the other, which does the
 * installing. The frame hook holds references to the network and the world, so both must live as
 * long as the hook can run.
 */
#include "engine/ads/InstallAds.h"

#include <filesystem>
#include <memory>

#include "engine/ads/SimulatedAdNetwork.h"
#include "platform/Reflection.h"
#include "platform/Time.h"

namespace skraal::engine {

SimulatedAdNetwork& installAds(platform::Context& ctx) {
    AdsSettings settings;
    // With no data directory there is nothing to read and the defaults stand.
    if (!ctx.options().dataDir.empty()) {
        const std::string file = (std::filesystem::path(ctx.options().dataDir) / "ads.json").string();
        try {
            // Assigned only when the whole read succeeds, so a refused file leaves every setting
            // at its default.
            settings = AdsSettings::read(file);
        } catch (const platform::ContentError& e) {
            ctx.log().error(std::string("ad settings refused, the network keeps its defaults: ") + e.what());
        }
    }
    return installAds(ctx, settings);
}

SimulatedAdNetwork& installAds(platform::Context& ctx, const AdsSettings& settings) {
    SimulatedAdNetwork& network =
        ctx.provide(&platform::Services::ads,
                    std::make_unique<SimulatedAdNetwork>(ctx.world(), settings, ctx.options().seed));
    platform::World& world = ctx.world();
    // Loads and the ad on the screen run on real time: a shown ad stops the game's clock.
    world.addFrameHook(platform::FrameSlot::AfterUpdate,
                       [&network, &world](float) { network.advance(world.time().unscaledDeltaTime()); });
    return network;
}

}  // namespace skraal::engine
