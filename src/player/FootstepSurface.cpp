/*
 * Tests whether a world point lies in a surface's box, and keeps one shared list of the enabled
 * surfaces, which onEnable() and onDisable() fill and empty with raw pointers.
 */
#include "player/FootstepSurface.h"

#include <cmath>
#include <vector>

#include "platform/Reflection.h"
#include "platform/Transform.h"

bool FootstepSurface::contains(platform::Vector3 worldPoint) const {
    const platform::Transform& box = transform();
    if (!toLocalKnown_ || toLocalVersion_ != box.version()) {
        toLocal_ = box.worldToLocalMatrix();
        toLocalVersion_ = box.version();
        toLocalKnown_ = true;
    }
    const platform::Vector3 local = toLocal_.multiplyPoint(worldPoint) - center;
    // Bounds are inclusive and measured from center: with center.x 1 and size.x 4, local x from -1
    // to 3 is inside.
    return std::abs(local.x) <= size.x / 2 && std::abs(local.y) <= size.y / 2 &&
           std::abs(local.z) <= size.z / 2;
}

namespace {
std::vector<FootstepSurface*>& enabledSurfaces() {
    static std::vector<FootstepSurface*> list;
    return list;
}
}  // namespace

const std::vector<FootstepSurface*>& FootstepSurface::enabled() {
    return enabledSurfaces();
}

void FootstepSurface::onEnable() {
    enabledSurfaces().push_back(this);
}

void FootstepSurface::onDisable() {
    // Erasing keeps the order of the rest; a pointer left behind would dangle once its surface is
    // destroyed.
    std::erase(enabledSurfaces(), this);
}

SKRAAL_CLASS(FootstepSurface) {
    c.base<platform::Behaviour>();
    c.field("surface", &FootstepSurface::surface);
    c.field("center", &FootstepSurface::center);
    c.field("size", &FootstepSurface::size);
}
