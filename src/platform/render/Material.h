#pragma once
// How a surface looks. Materials are shared assets: renderers that name the same id draw with the same
// material, and swapping looks means assigning another material (compared by identity).
#include <memory>
#include <string>

#include "platform/Asset.h"
#include "platform/Math.h"

namespace platform {

class Texture;

class Material : public Asset {
  public:
    Color color = Color::white();
    Texture* mainTexture = nullptr;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    // The surface's bumps, a normal map laid out like the main texture (same scale and offset), and how
    // strongly they tilt the light: 0 flat, 1 as the map has them.
    Texture* normalMap = nullptr;
    float normalStrength = 1.0f;
    // Light the surface gives off by itself (lamps, highlighted items, muzzle flashes); black for none.
    Color emissionColor = Color::black();
    // Water: the surface rolls in waves this high (world units), mirrors the sky and glints with the moon;
    // 0 for solid surfaces.
    float waveHeight = 0.0f;

    // An unshared copy with the same look, owned by the caller (register it with Assets::add to share it).
    std::unique_ptr<Material> clone() const;
};

}  // namespace platform
