#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/ui/Ui.h"

SKRAAL_CLASS_AS(platform::Canvas, "Canvas") {
    using platform::Canvas;
    c.base<platform::Behaviour>();
    c.field("referenceResolution", &Canvas::referenceResolution);
    c.field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
    c.field("sortingOrder", &Canvas::sortingOrder);
}

namespace platform {

// Blends the width and height ratios on a log scale, so a screen twice as wide and half as high keeps
// the reference scale at an even match.
float Canvas::scaleFactor(float screenWidth, float screenHeight) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screenWidth <= 0 || screenHeight <= 0)
        return 1.0f;
    float w = std::log2(screenWidth / referenceResolution.x);
    float h = std::log2(screenHeight / referenceResolution.y);
    return std::exp2(mathf::lerp(w, h, mathf::clamp01(matchWidthOrHeight)));
}

Vector2 Canvas::size(float screenWidth, float screenHeight) const {
    float s = scaleFactor(screenWidth, screenHeight);
    return {screenWidth / s, screenHeight / s};
}

void Canvas::onEnable() {
    if (Ui* ui = world().services().ui) ui->add(*this);
}

void Canvas::onDisable() {
    if (Ui* ui = world().services().ui) ui->remove(*this);
}

}  // namespace platform
