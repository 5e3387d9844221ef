/*
 * Registers a drawing callback that outlines each touch control, brighter while held, with a knob
 * on sticks and the id as a label on buttons. It draws nothing until touch is in use. The callback
 * captures the devices by reference, so they must outlive it.
 */
#include "engine/input/TouchOverlay.h"

#include <imgui.h>

#include "engine/input/SdlDevices.h"
#include "engine/ui/ImGuiUi.h"

namespace skraal::engine {

void showTouchControls(ImGuiUi& ui, const SdlDevices& devices) {
    ui.addOverlay([&devices](ImDrawList& list) {
        if (!devices.touchUsed()) return;
        ImVec2 screen = ImGui::GetIO().DisplaySize;
        const TouchControls& touch = devices.touchControls();
        for (const TouchControls::Control& c : touch.controls()) {
            // Controls measure y up from the bottom and ImGui down from the top, hence the flip
            // here and the minus on push.y below.
            ImVec2 centre{c.center.x * screen.x, (1.0f - c.center.y) * screen.y};
            float radius = c.radius * screen.y;
            bool held = touch.held(c.id);
            list.AddCircle(centre, radius, IM_COL32(255, 255, 255, held ? 200 : 90), 32, 2.0f);
            if (c.stick) {
                platform::Vector2 push = touch.stick(c.id);
                list.AddCircleFilled({centre.x + push.x * radius, centre.y - push.y * radius}, radius * 0.4f,
                                     IM_COL32(255, 255, 255, 110));
            } else {
                ImVec2 size = ImGui::CalcTextSize(c.id.c_str());
                list.AddText({centre.x - size.x * 0.5f, centre.y - size.y * 0.5f},
                             IM_COL32(255, 255, 255, 150), c.id.c_str());
            }
        }
    });
}

}  // namespace skraal::engine
