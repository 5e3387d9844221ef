#pragma once
// The anchored rectangle of a UI element, relative to the rectangle of its parent's RectTransform (or
// of the canvas). Anchors are fractions of the parent rectangle; sizeDelta is what the element is
// larger than its anchors span; anchoredPosition moves its pivot away from the anchor point. Canvas
// units, y up. The object's local scale scales the element about its pivot.
#include "platform/Component.h"
#include "platform/Math.h"

namespace platform {

class Canvas;

class RectTransform : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 anchoredPosition{0, 0};
    Vector2 sizeDelta{100, 100};
    Vector2 pivot{0.5f, 0.5f};

    // This element's rectangle within a parent rectangle, before scaling.
    Rect layoutIn(const Rect& parent) const;
    // The rectangle in canvas units from the canvas's bottom left, with the scales of this element and
    // its UI parents; the canvas is found up the hierarchy (null when there is none).
    Rect canvasRect(float screenWidth, float screenHeight) const;
    // The same in screen pixels, origin at the bottom left.
    Rect screenRect(float screenWidth, float screenHeight) const;
    Canvas* canvas() const;
};

}  // namespace platform
