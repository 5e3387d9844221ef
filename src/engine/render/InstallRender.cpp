#include "engine/render/InstallRender.h"

#include <memory>

#include "engine/render/HeadlessRender.h"

namespace skraal::engine {

void installRender(platform::Context& ctx, Window* window) {
    auto s = ctx.services();
    (void)window;
    s.render = &ctx.own(std::make_unique<HeadlessRender>(kHeadlessScreenWidth, kHeadlessScreenHeight));
    ctx.setServices(s);
}

}  // namespace skraal::engine
