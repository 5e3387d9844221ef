/*
 * Registers the fog, ambient light, sky, star and moon settings for reflection, and copies them
 * into the world's Render service when the component is enabled.
 */
#include "platform/render/Atmosphere.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Render.h"

SKRAAL_CLASS_AS(platform::Atmosphere, "Atmosphere") {
    using platform::Atmosphere;
    c.base<platform::Behaviour>();
    c.field("fogColor", &Atmosphere::fogColor);
    c.field("fogStart", &Atmosphere::fogStart);
    c.field("ambientLight", &Atmosphere::ambientLight);
    c.field("skyColor", &Atmosphere::skyColor);
    c.field("starDensity", &Atmosphere::starDensity);
    c.field("moonSize", &Atmosphere::moonSize);
    c.field("moonColor", &Atmosphere::moonColor);
}

namespace platform {

void Atmosphere::onEnable() {
    Render* r = world().services().render;
    if (!r) return;
    // All seven settings are overwritten together, so when several of these components are
    // enabled, the last onEnable() decides the look.
    r->fogColor = fogColor;
    r->fogStart = fogStart;
    r->ambientLight = ambientLight;
    r->skyColor = skyColor;
    r->starDensity = starDensity;
    r->moonSize = moonSize;
    r->moonColor = moonColor;
}

}  // namespace platform
