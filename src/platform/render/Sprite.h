#pragma once
// A part of a texture shown by UI images: {"type": "Sprite", "texture": "icons", "rect": [0, 0, 32, 32]}.
#include "platform/Asset.h"
#include "platform/Math.h"

namespace platform {

class Texture;

class Sprite : public Asset {
  public:
    Texture* texture = nullptr;
    // In texture pixels from the bottom left; an empty rect means the whole texture.
    Rect rect{};
    Vector2 pivot{0.5f, 0.5f};

    // The rect in texture pixels, the whole texture when none is given (empty without a texture).
    Rect textureRect() const;
};

}  // namespace platform
