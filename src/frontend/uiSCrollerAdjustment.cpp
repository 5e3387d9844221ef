/*
 * Turns a screen density into a drag threshold in whole pixels and hands it to the UI service.
 * awake finds the service first and then, if runOnAwake is set, applies the device's own density;
 * UpdatePixelDrag can also be called later with another one.
 */
#include "frontend/uiSCrollerAdjustment.h"

#include <cmath>
#include <string>

#include "frontend/DecimalText.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"

namespace {
// Far more than any screen's width.
constexpr float kMostPixels = 100000.0f;
}  // namespace

void uiSCrollerAdjustment::awake() {
    // Must come before the update below, which gives up with a warning when there is no service.
    if (!eventSystem) eventSystem = world().services().ui;
    if (runOnAwake) UpdatePixelDrag(world().device().screen().dpi);
}

void uiSCrollerAdjustment::UpdatePixelDrag(float screenDpi) {
    if (!eventSystem) {
        world().log().warning(
            "Trying to set pixel drag for adapting to screen dpi, but there is no event system assigned to "
            "the "
            "script",
            this);
        return;
    }
    // The reference values come from the scene: a threshold that is no pixel count (a reference density
    // of 0, a negative drag) is refused, not handed on.
    const float pixels = std::nearbyint(referencePixelDrag * screenDpi / static_cast<float>(referenceDPI));
    // With 8 pixels at 100 dpi, a 160 dpi screen gives 12.8, rounded to 13. Written as a negated
    // range test so that NaN, which 0 divided by 0 yields, is refused too.
    if (!(pixels >= 0.0f && pixels <= kMostPixels)) {
        world().log().warning(gameObject().path() + ": referencePixelDrag " +
                                  generalDecimal(referencePixelDrag) + " at referenceDPI " +
                                  std::to_string(referenceDPI) + " gives no drag threshold for a screen of " +
                                  generalDecimal(screenDpi) + " dpi",
                              this);
        return;
    }
    // The range check above keeps this cast within what an int holds.
    eventSystem->setDragThreshold(static_cast<int>(pixels));
}

SKRAAL_CLASS(uiSCrollerAdjustment) {
    c.base<platform::Behaviour>();
    c.field("referenceDPI", &uiSCrollerAdjustment::referenceDPI);
    c.field("referencePixelDrag", &uiSCrollerAdjustment::referencePixelDrag);
    c.field("runOnAwake", &uiSCrollerAdjustment::runOnAwake);
    c.method("UpdatePixelDrag", &uiSCrollerAdjustment::UpdatePixelDrag);
}
