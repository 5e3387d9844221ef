#include "engine/audio/ClipGenerator.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/Fnv1a.h"

namespace skraal::engine {

namespace {

enum class Wave { Sine, Square, Saw, Noise };

// One voice of a sound: a tone sweeping from one pitch to another, or filtered noise, under an
// envelope (linear attack, then an exponential fall with the given time constant; 0 holds).
// The wobble either bends the pitch (vibrato, a fraction of it) or dips the level (tremolo).
struct Layer {
    float start = 0.0f;
    float length = 0.0f;
    Wave wave = Wave::Sine;
    float fromHz = 0.0f;
    float toHz = 0.0f;
    float gain = 0.0f;
    float attack = 0.002f;
    float decay = 0.0f;
    float lowpass = 1.0f;  // one-pole smoothing: 1 leaves the wave as it is, small values darken it
    float wobbleHz = 0.0f;
    float vibrato = 0.0f;
    float tremolo = 0.0f;
};

// A sound: its length in seconds (the loop length of looping ones) and its voices. A bed (wind, sea, a
// hum) is made to loop without a seam: its voices run on past the end, and what they play there is
// faded into the start.
struct Recipe {
    std::string_view name;
    float length = 0.0f;
    std::vector<Layer> layers;
    bool bed = false;
};

constexpr bool kBed = true;

using W = Wave;

// clang-format off
const std::vector<Recipe>& recipes() {
    static const std::vector<Recipe> table = {
        // Footsteps by ground: a soft thud under noise coloured by the surface.
        {"footstep_grass", 0.22f, {{0, 0.22f, W::Noise, 0, 0, 0.5f, 0.01f, 0.05f, 0.25f},
                            {0, 0.10f, W::Sine, 90, 60, 0.3f, 0.003f, 0.03f}}},
        {"footstep_wood", 0.2f, {{0, 0.20f, W::Sine, 140, 90, 0.6f, 0.002f, 0.04f},
                           {0, 0.10f, W::Noise, 0, 0, 0.25f, 0.002f, 0.02f, 0.5f}}},
        {"footstep_concrete", 0.18f, {{0, 0.18f, W::Noise, 0, 0, 0.45f, 0.002f, 0.025f, 0.8f},
                               {0, 0.10f, W::Sine, 110, 70, 0.3f, 0.002f, 0.03f}}},
        {"footstep_gravel", 0.28f, {{0, 0.28f, W::Noise, 0, 0, 0.5f, 0.01f, 0.08f, 0.6f, 55, 0, 0.7f}}},
        {"footstep_water", 0.3f, {{0, 0.30f, W::Noise, 0, 0, 0.45f, 0.02f, 0.1f, 0.15f},
                            {0.03f, 0.12f, W::Sine, 400, 900, 0.15f, 0.005f, 0.05f}}},
        {"footstep_sand", 0.26f, {{0, 0.26f, W::Noise, 0, 0, 0.45f, 0.015f, 0.07f, 0.35f, 70, 0, 0.5f},
                            {0, 0.08f, W::Sine, 80, 50, 0.25f, 0.004f, 0.03f}}},
        // A hollow deck: a dull knock ringing at two metal partials.
        {"footstep_metal", 0.35f, {{0, 0.35f, W::Sine, 430, 425, 0.25f, 0.001f, 0.09f},
                             {0, 0.35f, W::Sine, 1170, 1160, 0.12f, 0.001f, 0.05f},
                             {0, 0.12f, W::Sine, 120, 80, 0.5f, 0.002f, 0.03f},
                             {0, 0.04f, W::Noise, 0, 0, 0.3f, 0.001f, 0.01f, 0.8f}}},
        {"ladder", 0.25f, {{0, 0.25f, W::Square, 420, 400, 0.25f, 0.002f, 0.05f, 0.3f},
                    {0, 0.08f, W::Noise, 0, 0, 0.3f, 0.002f, 0.02f, 0.7f}}},
        {"jump", 0.15f, {{0, 0.15f, W::Noise, 0, 0, 0.4f, 0.02f, 0.05f, 0.3f}}},
        {"land", 0.3f, {{0, 0.30f, W::Sine, 80, 40, 0.8f, 0.002f, 0.08f},
                  {0, 0.15f, W::Noise, 0, 0, 0.4f, 0.002f, 0.05f, 0.3f}}},
        // The player's body.
        {"heartbeat", 1, {{0, 0.15f, W::Sine, 60, 45, 0.9f, 0.005f, 0.05f},
                       {0.25f, 0.15f, W::Sine, 55, 40, 0.7f, 0.005f, 0.05f}}},
        {"breath", 2.5f, {{0, 1.0f, W::Noise, 0, 0, 0.3f, 0.4f, 0.3f, 0.1f},
                    {1.3f, 1.2f, W::Noise, 0, 0, 0.25f, 0.5f, 0.35f, 0.07f}}},
        {"hurt", 0.4f, {{0, 0.40f, W::Saw, 300, 180, 0.5f, 0.01f, 0.15f, 0.4f, 6, 0.05f}}},
        // The night.
        {"wind", 6, {{0, 6.0f, W::Noise, 0, 0, 0.6f, 0, 0, 0.04f, 1.0f / 3, 0, 0.6f},
                     {0, 6.0f, W::Noise, 0, 0, 0.15f, 0, 0, 0.3f, 0.5f, 0, 0.8f}}, kBed},
        // Waves rolling in on the shore: a deep wash swelling twice, the hiss of the breakers once.
        {"sea", 8, {{0, 8.0f, W::Noise, 0, 0, 0.7f, 0, 0, 0.02f, 0.25f, 0, 0.7f},
                    {0, 8.0f, W::Noise, 0, 0, 0.2f, 0, 0, 0.25f, 0.125f, 0, 0.9f}}, kBed},
        {"lamp_buzz", 1, {{0, 1.0f, W::Square, 100, 100, 0.15f, 0, 0, 0.2f}}, kBed},
        {"boat_engine", 3, {{0, 3.0f, W::Saw, 45, 45, 0.5f, 0, 0, 0.2f, 12, 0, 0.5f},
                         {0, 3.0f, W::Noise, 0, 0, 0.2f, 0, 0, 0.1f}}, kBed},
        // Doors: a creak, and for closing the thump of the frame.
        {"door_open", 1.2f, {{0, 1.2f, W::Saw, 180, 260, 0.35f, 0.1f, 0.6f, 0.3f, 7, 0.08f}}},
        {"door_close", 0.8f, {{0, 0.55f, W::Saw, 240, 170, 0.3f, 0.05f, 0.3f, 0.3f, 8, 0.08f},
                        {0.5f, 0.30f, W::Sine, 70, 40, 0.9f, 0.002f, 0.07f},
                        {0.5f, 0.15f, W::Noise, 0, 0, 0.4f, 0.002f, 0.03f, 0.4f}}},
        {"door_locked", 0.3f, {{0, 0.08f, W::Noise, 0, 0, 0.5f, 0.002f, 0.02f, 0.7f},
                         {0.12f, 0.08f, W::Noise, 0, 0, 0.5f, 0.002f, 0.02f, 0.7f},
                         {0, 0.30f, W::Square, 150, 140, 0.15f, 0.002f, 0.06f, 0.3f}}},
        // Drawers: wood sliding on wood, rattling, and a knock at the stop.
        {"drawer_open", 0.55f, {{0, 0.45f, W::Noise, 0, 0, 0.4f, 0.04f, 0.25f, 0.3f, 28, 0, 0.6f},
                          {0.42f, 0.12f, W::Sine, 160, 110, 0.45f, 0.002f, 0.03f},
                          {0.42f, 0.06f, W::Noise, 0, 0, 0.25f, 0.001f, 0.015f, 0.6f}}},
        {"drawer_close", 0.5f, {{0, 0.35f, W::Noise, 0, 0, 0.4f, 0.03f, 0.2f, 0.3f, 32, 0, 0.6f},
                          {0.33f, 0.17f, W::Sine, 110, 70, 0.7f, 0.002f, 0.05f},
                          {0.33f, 0.08f, W::Noise, 0, 0, 0.35f, 0.001f, 0.02f, 0.5f}}},
        {"barricade_break", 0.6f, {{0, 0.6f, W::Noise, 0, 0, 0.8f, 0.002f, 0.15f, 0.5f, 30, 0, 0.5f},
                             {0, 0.3f, W::Sine, 90, 50, 0.6f, 0.002f, 0.08f}}},
        // Weapons.
        {"shot", 0.6f, {{0, 0.60f, W::Noise, 0, 0, 1.0f, 0.001f, 0.06f, 0.9f},
                  {0, 0.40f, W::Sine, 120, 40, 0.8f, 0.001f, 0.1f}}},
        {"shot_empty", 0.1f, {{0, 0.10f, W::Square, 1800, 1600, 0.4f, 0.001f, 0.01f}}},
        {"reload", 0.4f, {{0, 0.06f, W::Square, 900, 800, 0.3f, 0.001f, 0.015f},
                    {0.30f, 0.10f, W::Square, 600, 500, 0.35f, 0.001f, 0.02f},
                    {0.30f, 0.10f, W::Noise, 0, 0, 0.3f, 0.001f, 0.02f, 0.8f}}},
        {"melee_swing", 0.35f, {{0, 0.35f, W::Noise, 0, 0, 0.5f, 0.15f, 0.08f, 0.2f}}},
        {"hit", 0.25f, {{0, 0.25f, W::Sine, 100, 60, 0.7f, 0.001f, 0.06f},
                 {0, 0.12f, W::Noise, 0, 0, 0.5f, 0.001f, 0.03f, 0.6f}}},
        {"glass_break", 0.8f, {{0, 0.8f, W::Noise, 0, 0, 0.7f, 0.001f, 0.2f, 1.0f, 40, 0, 0.6f},
                         {0, 0.4f, W::Sine, 3000, 2500, 0.25f, 0.001f, 0.1f}}},
        // The monster.
        {"monster_growl", 2.5f, {{0, 2.5f, W::Saw, 70, 55, 0.6f, 0.3f, 1.2f, 0.15f, 5, 0.15f},
                           {0, 2.5f, W::Noise, 0, 0, 0.3f, 0.3f, 1.2f, 0.1f, 9, 0, 0.5f}}},
        {"monster_scream", 1.5f, {{0, 1.5f, W::Saw, 500, 300, 0.6f, 0.05f, 0.6f, 0.5f, 11, 0.1f},
                            {0, 1.5f, W::Noise, 0, 0, 0.3f, 0.05f, 0.6f, 0.6f}}},
        // Slow, wet breaths through a throat too long: a rasp in, a growling sigh out.
        {"monster_breath", 3.2f, {{0, 1.3f, W::Noise, 0, 0, 0.45f, 0.5f, 0.5f, 0.08f, 18, 0, 0.4f},
                             {1.5f, 1.6f, W::Noise, 0, 0, 0.4f, 0.2f, 0.6f, 0.05f},
                             {1.5f, 1.6f, W::Saw, 58, 48, 0.3f, 0.2f, 0.6f, 0.08f, 7, 0.1f}}},
        {"monster_step", 0.5f, {{0, 0.5f, W::Sine, 50, 30, 1.0f, 0.005f, 0.12f},
                          {0, 0.2f, W::Noise, 0, 0, 0.4f, 0.005f, 0.05f, 0.15f}}},
        // The zombies: a wet, wavering moan.
        {"zombie_groan", 1.8f, {{0, 1.8f, W::Saw, 110, 85, 0.5f, 0.25f, 0.9f, 0.2f, 4, 0.12f},
                          {0, 1.8f, W::Noise, 0, 0, 0.25f, 0.25f, 0.9f, 0.12f, 6, 0, 0.5f}}},
        {"zombie_step", 0.3f, {{0, 0.30f, W::Noise, 0, 0, 0.4f, 0.03f, 0.08f, 0.2f},
                         {0, 0.15f, W::Sine, 75, 45, 0.5f, 0.004f, 0.04f}}},
        {"jumpscare", 2, {{0, 2.0f, W::Saw, 900, 200, 0.5f, 0.005f, 0.7f, 0.6f, 13, 0.05f},
                       {0, 2.0f, W::Square, 60, 55, 0.4f, 0.005f, 0.8f, 0.3f},
                       {0, 1.0f, W::Noise, 0, 0, 0.4f, 0.005f, 0.3f, 0.8f}}},
        // Menus.
        {"button", 0.06f, {{0, 0.06f, W::Sine, 1200, 1100, 0.5f, 0.001f, 0.015f}}},
        {"notification", 0.4f, {{0, 0.15f, W::Sine, 880, 880, 0.4f, 0.005f, 0.08f},
                          {0.15f, 0.25f, W::Sine, 1320, 1320, 0.4f, 0.005f, 0.1f}}},
        {"lamp_switch", 0.05f, {{0, 0.05f, W::Square, 2000, 1800, 0.3f, 0.001f, 0.006f},
                         {0, 0.03f, W::Noise, 0, 0, 0.2f, 0.001f, 0.005f, 0.9f}}},
    };
    return table;
}
// clang-format on

// A small, fixed random sequence per sound, independent of the game's own generator.
class Noise {
  public:
    explicit Noise(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-1, 1).
    float next() {
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1 << 23) - 1.0f;
    }

  private:
    std::uint64_t state_;
};

constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
// Every voice fades out over its last few milliseconds, so that no sound ends on a click.
constexpr float kRelease = 0.005f;

float waveAt(Wave wave, float phase, Noise& noise) {
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTwoPi * phase);
        case Wave::Square:
            return phase < 0.5f ? 1.0f : -1.0f;
        case Wave::Saw:
            return 2.0f * phase - 1.0f;
        case Wave::Noise:
            return noise.next();
    }
    return 0.0f;
}

// A bed's voices run this much past its end, into what is faded over its start.
constexpr float kBedSeam = 0.5f;

// `overrun` seconds are added to the voice's length, without the release: a bed's seam.
void render(const Layer& layer, float detune, float overrun, Noise& noise, std::vector<float>& out) {
    const float rate = static_cast<float>(ClipGenerator::kFrequency);
    const auto first = static_cast<std::size_t>(layer.start * rate);
    const auto count = static_cast<std::size_t>((layer.length + overrun) * rate);
    // Smoothing white noise lowers its level; this brings it back so gains compare across layers.
    const float makeUp = layer.wave == Wave::Noise ? std::sqrt((2.0f - layer.lowpass) / layer.lowpass) : 1.0f;
    float phase = 0.0f;
    float filtered = 0.0f;
    for (std::size_t i = 0; i < count && first + i < out.size(); ++i) {
        const float t = static_cast<float>(i) / rate;
        const float wobble = std::sin(kTwoPi * layer.wobbleHz * t);
        const float hz = (layer.fromHz + (layer.toHz - layer.fromHz) * t / layer.length) * detune *
                         (1.0f + layer.vibrato * wobble);
        phase = std::fmod(phase + hz / rate, 1.0f);
        filtered += layer.lowpass * (waveAt(layer.wave, phase, noise) - filtered);
        float envelope = t < layer.attack
                             ? t / layer.attack
                             : (layer.decay > 0.0f ? std::exp(-(t - layer.attack) / layer.decay) : 1.0f);
        if (overrun == 0.0f) envelope *= std::min(1.0f, (layer.length - t) / kRelease);
        const float tremolo = 1.0f - layer.tremolo * (0.5f + 0.5f * wobble);
        out[first + i] += layer.gain * makeUp * envelope * tremolo * filtered;
    }
}

// "footstep_grass_03" is variation 3 of "footstep_grass"; a name without a number is variation 0.
std::pair<std::string_view, int> splitVariation(std::string_view name) {
    const auto underscore = name.rfind('_');
    if (underscore == std::string_view::npos) return {name, 0};
    const std::string_view digits = name.substr(underscore + 1);
    if (digits.empty() || digits.size() > 3 || !std::all_of(digits.begin(), digits.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        }))
        return {name, 0};
    return {name.substr(0, underscore), std::stoi(std::string(digits))};
}

}  // namespace

std::unique_ptr<platform::AudioClip> ClipGenerator::generate(std::string_view name) {
    const auto [base, variation] = splitVariation(name);
    const auto& table = recipes();
    auto recipe =
        std::find_if(table.begin(), table.end(), [base = base](const Recipe& r) { return r.name == base; });
    if (recipe == table.end()) return nullptr;

    const auto count = static_cast<int>(std::lround(recipe->length * kFrequency));
    const Recipe* sound = &*recipe;
    const std::uint64_t seed = platform::fnv1a<std::uint64_t>(base) + static_cast<std::uint64_t>(variation);
    // The samples are synthesised when the clip is first played aloud.
    return std::make_unique<platform::AudioClip>(
        kFrequency, count, [sound, seed, variation = variation, count] {
            std::vector<float> samples(static_cast<std::size_t>(count), 0.0f);
            const auto seam = static_cast<std::size_t>(sound->bed ? kBedSeam * kFrequency : 0.0f);
            samples.resize(samples.size() + seam, 0.0f);
            Noise noise(seed);
            const float detune = variation == 0 ? 1.0f : 1.0f + 0.08f * noise.next();
            for (const Layer& layer : sound->layers)
                render(layer, detune, sound->bed ? kBedSeam : 0.0f, noise, samples);
            // What played past the end fades into the start, so the last sample leads into the first.
            const std::size_t end = samples.size() - seam;
            for (std::size_t i = 0; i < seam; ++i) {
                const float in = static_cast<float>(i) / static_cast<float>(seam);
                samples[i] = samples[i] * in + samples[end + i] * (1.0f - in);
            }
            samples.resize(end);
            float peak = 0.0f;
            for (float s : samples) peak = std::max(peak, std::abs(s));
            if (peak > 0.95f)
                for (float& s : samples) s *= 0.95f / peak;
            return samples;
        });
}

bool ClipGenerator::loopsSeamlessly(std::string_view name) {
    const auto& table = recipes();
    auto recipe =
        std::find_if(table.begin(), table.end(), [name](const Recipe& r) { return r.name == name; });
    return recipe != table.end() && recipe->bed;
}

std::vector<std::string_view> ClipGenerator::recipeNames() {
    std::vector<std::string_view> names;
    for (const Recipe& r : recipes()) names.push_back(r.name);
    return names;
}

}  // namespace skraal::engine
