/*
 * Swaps the controller's footstep clips when the player steps onto another surface. update() casts
 * a ray down from the player, surfaceAt() turns the hit into a surface, and the matching entry of
 * surfaces supplies the clips. Whenever a step finds nothing, the clips last set stay in use.
 */
#include "player/SurfaceFootsteps.h"

#include <algorithm>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "player/FirstPersonController.h"

void platform::FieldCodec<SurfaceSounds>::read(SurfaceSounds& v, const ValueReader& r) {
    detail::readRecord(&v, detail::recordInfo(typeid(SurfaceSounds)), r);
    // The count can be checked only after the record is read, since that fills the list.
    if (v.footstepsounds.size() < 2) r.fail("a surface with at least two footstep sounds");
}

void platform::FieldCodec<SurfaceSounds>::copy(SurfaceSounds& dst, const SurfaceSounds& src,
                                               const CopyContext& ctx) {
    detail::copyRecord(&dst, &src, detail::recordInfo(typeid(SurfaceSounds)), ctx);
}

namespace {
// How far below the player's feet the ground may be and still be the ground stood on.
constexpr float kProbeReach = 0.4f;
}  // namespace

void SurfaceFootsteps::start() {
    controller_ = getComponent<FirstPersonController>();
}

std::optional<SurfaceMaterial> SurfaceFootsteps::surfaceAt(const platform::RaycastHit& ground) const {
    // The first enabled area of this world that contains the point wins, so where areas overlap
    // the order of the list decides.
    for (const FootstepSurface* area : FootstepSurface::enabled())
        if (area->isArea() && &area->world() == &world() && area->contains(ground.point))
            return area->surface;
    if (!ground.collider) return std::nullopt;
    const auto* own = ground.collider->gameObject().getComponent<FootstepSurface>();
    // An area on the collider's own object counts only through contains(), not by being hit.
    if (own && !own->isArea()) return own->surface;
    return std::nullopt;
}

void SurfaceFootsteps::update() {
    FirstPersonController* controller = controller_.get();
    if (!controller) return;
    const platform::CharacterController* mover = controller->m_CharacterController.get();
    // A mover of height 2 gives 1, so the ray is 1.4 long; without a mover the half height is
    // taken as 1.
    const float toFeet = mover ? mover->height() / 2 : 1.0f;
    // The ground underfoot changes only when the player moves.
    const platform::Vector3 feet = transform().position();
    if (probedAt_ && *probedAt_ == feet) return;
    // Noted before the cast, so a miss is not tried again until the player moves.
    probedAt_ = feet;
    platform::RaycastHit ground;
    // The probe starts inside the player's own colliders, which it leaves out.
    if (!world().physics().raycast(feet, platform::Vector3::down(), ground, toFeet + kProbeReach,
                                   platform::layers::kEverything, platform::QueryTriggerInteraction::Ignore,
                                   controller->ownColliders()))
        return;
    const std::optional<SurfaceMaterial> surface = surfaceAt(ground);
    if (!surface || surface == current_) return;
    auto sounds = std::find_if(surfaces.begin(), surfaces.end(),
                               [&](const SurfaceSounds& s) { return s.surface == *surface; });
    if (sounds == surfaces.end()) return;
    // Set only once clips are found: a surface without an entry leaves the former one current, and
    // stepping back onto that changes nothing.
    current_ = surface;
    controller->m_FootstepSounds = sounds->footstepsounds;
}

SKRAAL_CLASS(SurfaceSounds) {
    c.field("surface", &SurfaceSounds::surface);
    c.field("footstepsounds", &SurfaceSounds::footstepsounds);
}

SKRAAL_CLASS(SurfaceFootsteps) {
    c.base<platform::Behaviour>();
    c.field("surfaces", &SurfaceFootsteps::surfaces);
}
