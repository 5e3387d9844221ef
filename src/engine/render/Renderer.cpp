/*
 * Keeps a renderer listed with the world's drawing service from onEnable to onDisable, does
 * nothing where the world has no such service, and registers the material field for reflection.
 */
#include "platform/render/Renderer.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Render.h"

SKRAAL_CLASS_AS(platform::Renderer, "Renderer") {
    c.base<platform::Behaviour>();
    c.field("material", &platform::Renderer::material);
}

namespace platform {

void Renderer::onEnable() {
    if (Render* r = world().services().render) r->add(*this);
}

void Renderer::onDisable() {
    if (Render* r = world().services().render) r->remove(*this);
}

}  // namespace platform
