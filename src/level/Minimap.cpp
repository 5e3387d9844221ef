/*
 * Turns world positions into marker positions on a round map that rotates with the player, whose
 * heading points up. Each lateUpdate takes one view of the player and uses it for the home, the
 * boat, the selected stage's items and its goal, so all markers agree within a frame. Everything
 * goes through place(), which also hides a marker whose target is missing or inactive.
 */
#include "level/Minimap.h"

#include <algorithm>
#include <cmath>

#include "level/ActObject.h"
#include "level/SelectedStage.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"

namespace Skraal {

using platform::GameObject;
using platform::RectTransform;
using platform::Vector2;
using platform::Vector3;

Minimap::View Minimap::view() const {
    View v;
    const auto* rect = getComponent<RectTransform>();
    v.radius = rect ? rect->sizeDelta.x * 0.5f : 0.0f;
    if (!player || range <= 0) return v;
    const platform::Transform& eye = player->transform();
    Vector3 ahead = eye.forward(), side = eye.right();
    // Height is dropped, so looking up or down does not shorten distances on the map.
    ahead.y = side.y = 0;
    // Looking straight up or down leaves no heading to normalize, so the view stays invalid.
    if (ahead.magnitude() < 1e-4f || side.magnitude() < 1e-4f) return v;
    v.valid = true;
    v.eye = eye.position();
    v.ahead = ahead.normalized();
    v.side = side.normalized();
    return v;
}

Vector2 Minimap::mapPoint(Vector3 point) const {
    return mapPoint(view(), range, point);
}

// With radius 100 and range 50 the scale is 2: a point 30 to the side and 40 ahead lands at (60,
// 80), exactly on the rim. One at 60 and 80 would land at (120, 160), length 200, and is halved
// back to (60, 80).
Vector2 Minimap::mapPoint(const View& view, float range, Vector3 point) {
    if (!view.valid) return {};
    const Vector3 offset = point - view.eye;
    const float scale = view.radius / range;
    Vector2 at{Vector3::dot(offset, view.side) * scale, Vector3::dot(offset, view.ahead) * scale};
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    if (length > view.radius) at = at * (view.radius / length);
    return at;
}

void Minimap::place(const View& view, RectTransform* marker, const GameObject* target) const {
    if (!marker) return;
    const bool shown = target && target->activeInHierarchy();
    if (shown) marker->anchoredPosition = mapPoint(view, range, target->transform().position());
    // Switched only on a change, not every frame.
    if (marker->gameObject().activeSelf() != shown) marker->gameObject().setActive(shown);
}

// Markers are handed out in child order, so an item may change markers when an earlier one
// disappears. Items beyond the number of markers are not shown.
void Minimap::placeItems(const View& view, const GameObject* root) {
    std::size_t used = 0;
    if (root && root->activeInHierarchy())
        for (const platform::Transform* child : root->transform().children()) {
            if (used == itemMarkers.size()) break;
            const GameObject& item = child->gameObject();
            if (item.activeInHierarchy() && item.getComponent<ActObject>())
                place(view, itemMarkers[used++], &item);
        }
    // A null target hides the markers left over.
    for (; used < itemMarkers.size(); ++used) place(view, itemMarkers[used], nullptr);
}

// On the rim in the goal's direction, however near the goal is.
void Minimap::placePointer(const View& view, const GameObject* goal) {
    place(view, goalPointer, goal);
    if (!goalPointer || !goal || !goal->activeInHierarchy()) return;
    Vector2& at = goalPointer->anchoredPosition;
    const float length = std::sqrt(at.x * at.x + at.y * at.y);
    // A goal at (3, 4) on a map of radius 100 has length 5 and moves out to (60, 80). Almost at
    // the centre there is no direction to stretch, so the pointer stays there.
    if (length > 1e-3f) at = at * (view.radius / length);
}

void Minimap::lateUpdate() {
    const View v = view();
    place(v, homeMarker, home);
    place(v, boatMarker, boat);
    // The list is checked for entries first, because selectedStage needs at least one to give a
    // usable index.
    placeItems(v, stageItems.empty() ? nullptr : stageItems[selectedStage(stageItems.size())].get());
    placePointer(v, stageGoals.empty() ? nullptr : stageGoals[selectedStage(stageGoals.size())].get());
}

}  // namespace Skraal

SKRAAL_CLASS_AS(Skraal::Minimap, "Minimap") {
    using Skraal::Minimap;
    c.base<platform::Behaviour>();
    c.field("player", &Minimap::player);
    c.field("range", &Minimap::range);
    c.field("home", &Minimap::home);
    c.field("homeMarker", &Minimap::homeMarker);
    c.field("boat", &Minimap::boat);
    c.field("boatMarker", &Minimap::boatMarker);
    c.field("stageItems", &Minimap::stageItems);
    c.field("stageGoals", &Minimap::stageGoals);
    c.field("itemMarkers", &Minimap::itemMarkers);
    c.field("goalPointer", &Minimap::goalPointer);
}
