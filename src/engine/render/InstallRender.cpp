#include "engine/render/InstallRender.h"

#include <memory>

#include "engine/render/GlRender.h"
#include "engine/render/HeadlessRender.h"

namespace skraal::engine {

void installRender(platform::Context& ctx, Window* window) {
    if (window) {
        GlRender& gl = ctx.provide(&platform::Services::render, std::make_unique<GlRender>(*window));
        platform::World& world = ctx.world();
        world.addFrameHook(platform::FrameSlot::Render, [&gl, &world](float) {
            gl.poses().update(world);
            gl.draw(world);
        });
    } else {
        HeadlessRender& headless =
            ctx.provide(&platform::Services::render,
                        std::make_unique<HeadlessRender>(kHeadlessScreenWidth, kHeadlessScreenHeight));
        platform::World& world = ctx.world();
        world.addFrameHook(platform::FrameSlot::Render,
                           [&headless, &world](float) { headless.poses().update(world); });
    }
}

}  // namespace skraal::engine
