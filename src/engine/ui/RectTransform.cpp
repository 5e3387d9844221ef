/*
 * Works out where a UI element lies, from its anchors, size and pivot up to a rectangle in screen
 * pixels. layoutIn() places one element in its parent's rectangle, canvasRect() repeats that from
 * the canvas down while gathering the scales, and screenRect() multiplies the result by the
 * canvas's scale factor.
 */
#include "platform/ui/RectTransform.h"

#include <vector>

#include "platform/GameObject.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/ui/Canvas.h"

SKRAAL_CLASS_AS(platform::RectTransform, "RectTransform") {
    using platform::RectTransform;
    c.field("anchorMin", &RectTransform::anchorMin);
    c.field("anchorMax", &RectTransform::anchorMax);
    c.field("anchoredPosition", &RectTransform::anchoredPosition);
    c.field("sizeDelta", &RectTransform::sizeDelta);
    c.field("pivot", &RectTransform::pivot);
}

namespace platform {

namespace {

// p -> scale * p + offset, per axis: the scales of the UI parents about their pivots.
struct Affine2 {
    Vector2 scale{1, 1};
    Vector2 offset{0, 0};
    Vector2 apply(Vector2 p) const { return {scale.x * p.x + offset.x, scale.y * p.y + offset.y}; }
    // This map after a scale s about the point c.
    Affine2 thenScaledAbout(Vector2 c, Vector2 s) const {
        // About c, p goes to s * p + (c - s * c): for c 100 and s 0.5 the offset is 50, so 100
        // stays put and 200 goes to 150.
        Affine2 local{s, {c.x - s.x * c.x, c.y - s.y * c.y}};
        return {{scale.x * local.scale.x, scale.y * local.scale.y}, apply(local.offset)};
    }
};

}  // namespace

// With both anchors at 0.5 in a parent of 800 by 600, a sizeDelta of 200 by 100 and a centred
// pivot, the result is 300, 250, 200, 100. With anchors at 0 and 1, sizeDelta is added to the
// parent's size: -20 leaves a width of 780.
Rect RectTransform::layoutIn(const Rect& parent) const {
    Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
    Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
    Vector2 size{hi.x - lo.x + sizeDelta.x, hi.y - lo.y + sizeDelta.y};
    Vector2 anchorPoint{mathf::lerpUnclamped(lo.x, hi.x, pivot.x), mathf::lerpUnclamped(lo.y, hi.y, pivot.y)};
    Vector2 at = anchorPoint + anchoredPosition;
    return {at.x - size.x * pivot.x, at.y - size.y * pivot.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    for (Transform* t = &transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject().getComponent<Canvas>()) return c;
    return nullptr;
}

Rect RectTransform::canvasRect(float screenWidth, float screenHeight) const {
    Canvas* root = canvas();
    if (!root) return {};
    // The chain of elements from just below the canvas down to this one.
    std::vector<const RectTransform*> chain;
    // Inserted at the front, so the outermost element comes first and each parent is laid out
    // before its child. The canvas's own object stays out; its rectangle is the starting size.
    for (Transform* t = &transform(); t && &t->gameObject() != &root->gameObject(); t = t->parent())
        if (auto* r = t->gameObject().getComponent<RectTransform>()) chain.insert(chain.begin(), r);
    Vector2 size = root->size(screenWidth, screenHeight);
    Rect parent{0, 0, size.x, size.y};
    Affine2 map;
    for (const RectTransform* r : chain) {
        // The layout itself is unscaled; the scales gather in the map and are applied once, at the
        // end.
        parent = r->layoutIn(parent);
        Vector3 s = r->transform().localScale();
        Vector2 pivotPoint{parent.x + r->pivot.x * parent.width, parent.y + r->pivot.y * parent.height};
        map = map.thenScaledAbout(pivotPoint, {s.x, s.y});
    }
    Vector2 lo = map.apply({parent.x, parent.y});
    Vector2 hi = map.apply({parent.x + parent.width, parent.y + parent.height});
    // A negative scale swaps the corners, so they are sorted again to keep width and height
    // positive.
    return {std::min(lo.x, hi.x), std::min(lo.y, hi.y), std::abs(hi.x - lo.x), std::abs(hi.y - lo.y)};
}

Rect RectTransform::screenRect(float screenWidth, float screenHeight) const {
    Canvas* root = canvas();
    if (!root) return {};
    float k = root->scaleFactor(screenWidth, screenHeight);
    Rect r = canvasRect(screenWidth, screenHeight);
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

}  // namespace platform
