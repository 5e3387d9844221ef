#include "engine/ui/InstallUi.h"

#include <memory>

#include "platform/ui/Ui.h"

namespace skraal::engine {

void installUi(platform::Context& ctx, Window* window) {
    (void)window;
    auto s = ctx.services();
    platform::Ui& ui = ctx.own(std::make_unique<platform::Ui>());
    s.ui = &ui;
    ctx.setServices(s);
    // Each frame's GUI pass starts from nothing; the draws stay readable until the next one.
    ctx.world().addFrameHook(platform::FrameSlot::Render, [&ui](float) { ui.beginGuiPass(); });
}

}  // namespace skraal::engine
