/*
 * Chooses the render service by whether there is a window, hands its ownership to the context and
 * hooks it into the Render slot of each frame. The hooks keep plain references to the service and
 * the world, so both must outlive the hook.
 */
#include "engine/render/InstallRender.h"

#include <memory>
#include <utility>

#include "engine/render/GlRender.h"
#include "engine/render/HeadlessRender.h"

namespace skraal::engine {

void installRender(platform::Context& ctx, Window* window, std::string shippedHeights) {
    TerrainHeights heights(ctx.log(), ctx.options().dataDir, std::move(shippedHeights));
    if (window) {
        GlRender& gl =
            ctx.provide(&platform::Services::render, std::make_unique<GlRender>(*window, std::move(heights)));
        platform::World& world = ctx.world();
        world.addFrameHook(platform::FrameSlot::Render, [&gl, &world](float) {
            // Poses come first: update() replaces the previous frame's set, and drawing before it
            // would show moved objects a frame late.
            gl.poses().update(world);
            gl.draw(world);
        });
    } else {
        HeadlessRender& headless =
            ctx.provide(&platform::Services::render,
                        std::make_unique<HeadlessRender>(kHeadlessScreenWidth, kHeadlessScreenHeight,
                                                         std::move(heights)));
        platform::World& world = ctx.world();
        world.addFrameHook(platform::FrameSlot::Render,
                           [&headless, &world](float) { headless.poses().update(world); });
    }
}

}  // namespace skraal::engine
