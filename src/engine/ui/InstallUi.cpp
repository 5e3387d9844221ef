#include "engine/ui/InstallUi.h"

#include <memory>

#include "engine/ui/ImGuiUi.h"
#include "platform/ui/Ui.h"

namespace skraal::engine {

void installUi(platform::Context& ctx, Window* window) {
    auto s = ctx.services();
    platform::Ui* ui = nullptr;
    if (window) {
        ImGuiUi& drawn = ctx.own(std::make_unique<ImGuiUi>(*window));
        ctx.world().addFrameHook(platform::FrameSlot::Present, [&drawn](float) { drawn.draw(); });
        ui = &drawn;
    } else {
        ui = &ctx.own(std::make_unique<platform::Ui>());
    }
    s.ui = ui;
    ctx.setServices(s);
    // Each frame's GUI pass starts from nothing; the draws stay readable until the next one.
    ctx.world().addFrameHook(platform::FrameSlot::Render, [ui](float) { ui->beginGuiPass(); });
}

}  // namespace skraal::engine
