#pragma once
// Modulates a light over time with a wave. Lamps with a flickering light and the flashlight switch it on
// and off; while off, the light keeps the value it had last.
//
// Every frame the base colour, intensity or range of its own light (or of a list of lights elsewhere) is
// multiplied by coreBase + amplitude × wave, the wave being noise, a sine, a triangle, a square or a saw.
#include <string_view>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Enum.h"
#include "platform/Math.h"
#include "platform/Ref.h"

namespace platform {
class Light;
}

// Which property of the light is modulated; Off holds the light at its base values.
enum class UseType { Color, Intensity, Range, Off };
enum class WaveFunction { Noise, Sin, Tri, Sqr, Saw, SawInv };

template <>
struct platform::EnumNames<UseType> {
    static constexpr std::string_view names[] = {"Color", "Intensity", "Range", "Off"};
};
template <>
struct platform::EnumNames<WaveFunction> {
    static constexpr std::string_view names[] = {"Noise", "Sin", "Tri", "Sqr", "Saw", "SawInv"};
};

class Noct_LightFlicker : public platform::Behaviour {
  public:
    // Capture the base values again every frame (they then drift with the modulation).
    bool checkAssigned = false;
    bool displayScriptErrors = true;
    UseType useType = UseType::Color;
    WaveFunction waveFunction = WaveFunction::Noise;
    // Noise: a new value every frame, else one every `frequency` seconds.
    bool noiseUpdatePF = true;
    // Noise: glide toward the new value at noiseSmoothSpeed per second instead of jumping.
    bool noiseSmoothFade = false;
    float noiseSmoothSpeed = 4;
    // At or below this global time scale (a paused game) the modulation pauses.
    float timescaleMin = 0.1f;
    float coreBase = 0.8f;
    float amplitude = 0.4f;
    // Kept within [0, 1].
    float phase = 0;
    // Cycles per second.
    float frequency = 0.5f;
    bool useOutsideLight = false;
    std::vector<platform::Ref<platform::Light>> outsideLight;
    // Base values of the own light and, index-matched, of the outside lights.
    platform::Color mainColor = platform::Color::black();
    float mainValueI = 0;
    float mainValueR = 0;
    std::vector<platform::Color> mainOutColor;
    std::vector<float> mainOutValueI;
    std::vector<float> mainOutValueR;
    platform::Ref<platform::Light> lightS;
    // The own light is missing / an outside entry is empty (each reported once per occurrence).
    bool error1 = false;
    bool error2 = false;
    bool assigned = false;
    // Wave position within the cycle, wave value and the multiplier applied to the base values.
    float x = 0;
    float y = 0;
    float z = 0;
    // Paced noise: seconds since the last value, and whether a new one is due this frame.
    float noiseD = 0;
    bool noiseGo = false;

    void update() override;

  private:
    void paceNoise(float dt);
    void captureBase();
    void captureOwn();
    void captureOutside();
    void waveStep(float dt);
    void modulate(platform::Light& light, platform::Color color, float intensity, float range) const;
    void holdUnmodulated(platform::Light& light, platform::Color color, float intensity, float range) const;
};
