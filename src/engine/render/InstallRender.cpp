#include "engine/render/InstallRender.h"

#include <memory>

#include "engine/render/GlRender.h"
#include "engine/render/HeadlessRender.h"

namespace skraal::engine {

void installRender(platform::Context& ctx, Window* window) {
    auto s = ctx.services();
    if (window) {
        GlRender& gl = ctx.own(std::make_unique<GlRender>(*window));
        s.render = &gl;
        platform::World& world = ctx.world();
        world.addFrameHook(platform::FrameSlot::Render, [&gl, &world](float) { gl.draw(world); });
    } else {
        s.render = &ctx.own(std::make_unique<HeadlessRender>(kHeadlessScreenWidth, kHeadlessScreenHeight));
    }
    ctx.setServices(s);
}

}  // namespace skraal::engine
