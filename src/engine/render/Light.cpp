/*
 * Registers the light's fields for reflection and keeps the render service's set of lights in step
 * with enabling: a light is added when enabled and removed when disabled. Both calls do nothing if
 * the world has no render service.
 */
#include "platform/render/Light.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Render.h"

SKRAAL_CLASS_AS(platform::Light, "Light") {
    using platform::Light;
    c.base<platform::Behaviour>();
    // Scene files say "lightType": "type" names the component there.
    c.field("lightType", &Light::type);
    c.field("color", &Light::color);
    c.field("intensity", &Light::intensity);
    c.field("range", &Light::range);
    c.field("spotAngle", &Light::spotAngle);
    c.field("shadows", &Light::shadows);
}

namespace platform {

void Light::onEnable() {
    if (Render* r = world().services().render) r->add(*this);
}

void Light::onDisable() {
    if (Render* r = world().services().render) r->remove(*this);
}

}  // namespace platform
