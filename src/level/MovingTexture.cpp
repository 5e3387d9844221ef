#include "level/MovingTexture.h"

#include "platform/Reflection.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/render/Material.h"

void MovingTexture::awake() {
    rend = getComponent<platform::Renderer>();
}

// The material is shared, so every surface drawn with it scrolls together.
void MovingTexture::update() {
    if (!rend || !rend->material) return;
    rend->material->mainTextureOffset = {-(world().time().time() * scrollSpeed), 0.0f};
}

SKRAAL_CLASS(MovingTexture) {
    c.base<platform::Behaviour>();
    c.field("scrollSpeed", &MovingTexture::scrollSpeed);
}
