#pragma once
// Gives the player's footsteps the sound of the ground underfoot: a short probe down from the player
// finds what they stand on, and its surface (FootstepSurface) picks the clips the controller plays
// there. Only the clips change: speeds and running stay with the ground types of Noct_Footsteps, and
// each surface has at least two clips, so the controller draws its random pick as it always did.
#include <optional>
#include <vector>

#include "platform/Audio.h"
#include "platform/Behaviour.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Reflection.h"
#include "player/FootstepSurface.h"

class FirstPersonController;
namespace platform {
struct RaycastHit;
}
struct SurfaceSounds {
    SurfaceMaterial surface = SurfaceMaterial::Grass;
    std::vector<platform::AudioClip*> footstepsounds;
};

// A surface's clips are refused unless there are at least two (the controller never plays the same
// one twice in a row, and draws only when it has a choice).
template <>
struct platform::FieldCodec<SurfaceSounds> {
    static void read(SurfaceSounds& v, const ValueReader& r);
    static void copy(SurfaceSounds& dst, const SurfaceSounds& src, const CopyContext& ctx);
};

class SurfaceFootsteps : public platform::Behaviour {
  public:
    std::vector<SurfaceSounds> surfaces;

    // The surface last stood on that has clips here; empty until one is found.
    std::optional<SurfaceMaterial> currentSurface() const { return current_; }
    // What is underfoot at this point of the ground (areas first, then the collider's own); empty
    // when nothing says.
    std::optional<SurfaceMaterial> surfaceAt(const platform::RaycastHit& ground) const;

    void start() override;
    void update() override;

  private:
    platform::Ref<FirstPersonController> controller_;
    std::optional<SurfaceMaterial> current_;
    std::optional<platform::Vector3> probedAt_;
};
