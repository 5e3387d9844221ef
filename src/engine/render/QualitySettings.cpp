/*
 * Turns a level number into render settings: setLevel copies one row of a fixed table over the
 * object's fields, replacing what they held, while levelNames names the rows in the same order.
 */
#include "platform/render/QualitySettings.h"

#include <array>

namespace platform {

namespace {

// Each row fills these fields by position, so swapping two int fields here would trade their
// values without a compile error.
struct Preset {
    int masterTextureLimit;
    int antiAliasing;
    AnisotropicFiltering anisotropicFiltering;
    BlendWeights blendWeights;
    int shadowCascades;
    int vSyncCount;
    float fogEnd;
    int pixelLightCount;
};

// Low, Medium, High: each sees farther through the fog and lights more.
constexpr std::array<Preset, 3> kPresets{{
    {1, 0, AnisotropicFiltering::Disable, BlendWeights::TwoBones, 0, 0, 35.0f, 2},
    {0, 2, AnisotropicFiltering::Enable, BlendWeights::FourBones, 2, 1, 45.0f, 4},
    {0, 4, AnisotropicFiltering::ForceEnable, BlendWeights::FourBones, 4, 1, 60.0f, 8},
}};

}  // namespace

const std::vector<std::string>& QualitySettings::levelNames() {
    static const std::vector<std::string> names{"Low", "Medium", "High"};
    return names;
}

void QualitySettings::setLevel(int level) {
    // A level such as -1 or 3 changes nothing, level_ included.
    if (level < 0 || level >= static_cast<int>(kPresets.size())) return;
    const Preset& p = kPresets[static_cast<std::size_t>(level)];
    level_ = level;
    masterTextureLimit = p.masterTextureLimit;
    antiAliasing = p.antiAliasing;
    anisotropicFiltering = p.anisotropicFiltering;
    blendWeights = p.blendWeights;
    shadowCascades = p.shadowCascades;
    vSyncCount = p.vSyncCount;
    fogEnd = p.fogEnd;
    pixelLightCount = p.pixelLightCount;
}

}  // namespace platform
