#pragma once
// The graphics options: a quality level (0 Low, 1 Medium, 2 High) that sets all of them at once, and
// each option on its own (the pause menu's graphics panel).
#include <string>
#include <string_view>
#include <vector>

#include "platform/Enum.h"

namespace platform {

enum class AnisotropicFiltering { Disable, Enable, ForceEnable };

template <>
struct EnumNames<AnisotropicFiltering> {
    static constexpr std::string_view names[] = {"Disable", "Enable", "ForceEnable"};
};

enum class BlendWeights { OneBone, TwoBones, FourBones };

template <>
struct EnumNames<BlendWeights> {
    static constexpr std::string_view names[] = {"OneBone", "TwoBones", "FourBones"};
};

class QualitySettings {
  public:
    QualitySettings() { setLevel(0); }

    static const std::vector<std::string>& levelNames();
    int level() const { return level_; }
    // Applies the level's options; a level outside the table changes nothing.
    void setLevel(int level);

    // Textures are drawn at 1 / 2^limit of their size (0 full size).
    int masterTextureLimit = 0;
    // Samples per pixel: 0, 2, 4 or 8.
    int antiAliasing = 0;
    AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Disable;
    BlendWeights blendWeights = BlendWeights::TwoBones;
    // 0, 2 or 4.
    int shadowCascades = 0;
    // Vertical blanks per frame: 0 off, 1 every blank (the default: no tearing, no frames nobody sees).
    int vSyncCount = 1;
    // Farthest point that fog leaves visible, in world units; lower levels see less.
    float fogEnd = 45.0f;
    // Lights drawn per object, the strongest first.
    int pixelLightCount = 4;

  private:
    int level_ = 0;
};

}  // namespace platform
