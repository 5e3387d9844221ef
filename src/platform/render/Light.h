#pragma once
// A light in the scene: the moon, lamps, the flashlight beam, muzzle flashes.
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

enum class LightType { Directional, Point, Spot };

template <>
struct EnumNames<LightType> {
    static constexpr std::string_view names[] = {"Directional", "Point", "Spot"};
};

enum class LightShadows { None, Hard, Soft };

template <>
struct EnumNames<LightShadows> {
    static constexpr std::string_view names[] = {"None", "Hard", "Soft"};
};

class Light : public Behaviour {
  public:
    // "lightType" in scene files.
    LightType type = LightType::Point;
    Color color = Color::white();
    float intensity = 1.0f;
    // Reach of point and spot lights, in world units.
    float range = 10.0f;
    // Full cone angle of spot lights, in degrees.
    float spotAngle = 30.0f;
    // Directional and spot lights can cast shadows (the moon, the flashlight); Soft blurs their edge.
    LightShadows shadows = LightShadows::None;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
