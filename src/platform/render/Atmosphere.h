#pragma once
// A scene's night: fog, the light without a source and the sky, handed to the drawing service while
// enabled (the scene's environment object carries it).
#include "platform/Behaviour.h"
#include "platform/Math.h"

namespace platform {

class Atmosphere final : public Behaviour {
  public:
    Color fogColor{0.035f, 0.045f, 0.06f, 1.0f};
    float fogStart = 4.0f;
    Color ambientLight{0.07f, 0.08f, 0.11f, 1.0f};
    Color skyColor{0.01f, 0.012f, 0.03f, 1.0f};
    float starDensity = 0.5f;
    float moonSize = 2.0f;
    Color moonColor{0.85f, 0.88f, 0.95f, 1.0f};

    void onEnable() override;
};

}  // namespace platform
