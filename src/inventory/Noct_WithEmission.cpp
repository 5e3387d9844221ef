/*
 * Chooses an item's material each frame from the rayed flag. The flag is raised from outside;
 * update lowers it once the hand found at start points at another object or at nothing.
 */
#include "inventory/Noct_WithEmission.h"

#include "platform/Reflection.h"
#include "platform/World.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "player/Noct_RaycastManager.h"

void Noct_WithEmission::start() {
    // An item with no mesh assigned highlights its own object.
    if (!mesh) mesh = &gameObject();
    if (platform::GameObject* player = world().find("Player"))
        rayScript = player->getComponentInChildren<Noct_RaycastManager>(true);
}

void Noct_WithEmission::update() {
    // Cleared before the material is chosen, so the highlight goes in this same frame.
    if (rayScript && rayScript->raycasted_obj.get() != &gameObject()) rayed = false;
    if (auto* renderer = mesh ? mesh->getComponent<platform::Renderer>() : nullptr)
        renderer->material = rayed ? raycasted_mat : normal_mat;
}

SKRAAL_CLASS(Noct_WithEmission) {
    c.base<platform::Behaviour>();
    c.field("rayed", &Noct_WithEmission::rayed);
    c.field("mesh", &Noct_WithEmission::mesh);
    c.field("normal_mat", &Noct_WithEmission::normal_mat);
    c.field("raycasted_mat", &Noct_WithEmission::raycasted_mat);
    c.field("rayedObj", &Noct_WithEmission::rayedObj);
    c.field("rayScript", &Noct_WithEmission::rayScript);
}
