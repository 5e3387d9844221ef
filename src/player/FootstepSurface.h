#pragma once
// What the ground of a collider sounds like underfoot, for the player's footsteps. On a collider's object
// it names that collider's ground; with a size it is a box of its own (in the object's local space, not
// a collider) that names the ground of whatever is stood on inside it: a floor of boards drawn on the
// island's one ground collider.
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"

enum class SurfaceMaterial { Sand, Grass, Wood, Metal, Concrete, Water };

template <>
struct platform::EnumNames<SurfaceMaterial> {
    static constexpr std::string_view names[] = {"Sand", "Grass", "Wood", "Metal", "Concrete", "Water"};
};

class FootstepSurface : public platform::Behaviour {
  public:
    SurfaceMaterial surface = SurfaceMaterial::Grass;
    platform::Vector3 center;
    // Zero: the surface of the collider on this object.
    platform::Vector3 size;

    bool isArea() const { return size.x > 0 && size.y > 0 && size.z > 0; }
    bool contains(platform::Vector3 worldPoint) const;
    // Every surface enabled now (areas and colliders' own), of every world, in order of enabling.
    static const std::vector<FootstepSurface*>& enabled();

    void onEnable() override;
    void onDisable() override;

  private:
    // The world's way into the box, kept until the box or a parent moves: the footsteps ask on every
    // frame the player moves.
    mutable platform::Matrix4x4 toLocal_;
    mutable unsigned toLocalVersion_ = 0;
    mutable bool toLocalKnown_ = false;
};
