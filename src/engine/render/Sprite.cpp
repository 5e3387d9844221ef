/*
 * Registers a sprite's fields and works out which part of its texture it shows.
 */
#include "platform/render/Sprite.h"

#include "platform/Reflection.h"
#include "platform/render/Texture.h"

SKRAAL_CLASS_AS(platform::Sprite, "Sprite") {
    using platform::Sprite;
    c.field("texture", &Sprite::texture);
    c.field("rect", &Sprite::rect);
    c.field("pivot", &Sprite::pivot);
}

namespace platform {

Rect Sprite::textureRect() const {
    if (!texture) return {};
    // A rect with either side at zero or below counts as unset and gives way to the whole texture.
    if (rect.width > 0 && rect.height > 0) return rect;
    return {0, 0, static_cast<float>(texture->width), static_cast<float>(texture->height)};
}

}  // namespace platform
