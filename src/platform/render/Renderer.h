#pragma once
// Something drawn with a material; switched off by disabling it (muzzle flash, hidden weapon parts).
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Material;

class Renderer : public Behaviour {
  public:
    // Shared: changing it changes every renderer that draws with it.
    Material* material = nullptr;

    // World-space box around what is drawn, for culling and tests.
    virtual Vector3 boundsMin() const = 0;
    virtual Vector3 boundsMax() const = 0;
    Vector3 boundsCenter() const { return (boundsMin() + boundsMax()) * 0.5f; }

    void onEnable() override;
    void onDisable() override;
};

}  // namespace platform
