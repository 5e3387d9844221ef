/*
 * Lists the material's fields for reflection under the name "Material" and copies a material field
 * by field. Both lists name the same eight fields and are kept in step by hand.
 */
#include "platform/render/Material.h"

#include "platform/Reflection.h"
#include "platform/render/Texture.h"

SKRAAL_CLASS_AS(platform::Material, "Material") {
    using platform::Material;
    c.field("color", &Material::color);
    c.field("mainTexture", &Material::mainTexture);
    c.field("mainTextureOffset", &Material::mainTextureOffset);
    c.field("mainTextureScale", &Material::mainTextureScale);
    c.field("normalMap", &Material::normalMap);
    c.field("normalStrength", &Material::normalStrength);
    c.field("emissionColor", &Material::emissionColor);
    c.field("waveHeight", &Material::waveHeight);
}

namespace platform {

// Starts from a default-built material that the caller then owns, so a field left out below would
// silently keep its default in the copy.
std::unique_ptr<Material> Material::clone() const {
    auto copy = std::make_unique<Material>();
    copy->color = color;
    copy->mainTexture = mainTexture;
    copy->mainTextureOffset = mainTextureOffset;
    copy->mainTextureScale = mainTextureScale;
    copy->normalMap = normalMap;
    copy->normalStrength = normalStrength;
    copy->emissionColor = emissionColor;
    copy->waveHeight = waveHeight;
    return copy;
}

}  // namespace platform
