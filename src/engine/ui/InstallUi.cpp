#include "engine/ui/InstallUi.h"

#include <memory>

#include "engine/ui/ImGuiUi.h"
#include "platform/ui/Ui.h"

namespace skraal::engine {

void installUi(platform::Context& ctx, Window* window) {
    platform::Ui* ui = nullptr;
    if (window) {
        ImGuiUi& drawn = ctx.provide(&platform::Services::ui, std::make_unique<ImGuiUi>(*window, &ctx.log()));
        ctx.world().addFrameHook(platform::FrameSlot::Present, [&drawn](float) { drawn.draw(); });
        ui = &drawn;
    } else {
        ui = &ctx.provide(&platform::Services::ui, std::make_unique<platform::Ui>());
    }
    // Each frame's GUI pass starts from nothing; the draws stay readable until the next one.
    ctx.world().addFrameHook(platform::FrameSlot::Render, [ui](float) { ui->beginGuiPass(); });
}

}  // namespace skraal::engine
