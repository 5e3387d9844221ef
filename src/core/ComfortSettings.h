#pragma once
// The player's comfort, accessibility and control settings. Each lives under a key of its own in the
// preferences store, beside (never instead of) the sound, music, quality and progress keys. A value read
// is kept only while the store's version stays the same, so a change made in any settings panel (or
// straight to the store) holds at once everywhere.
//
// A stored value outside its range (an old or edited store) is clamped into it, with one warning naming
// the key, the value and the range; a value written through here is clamped the same way.
#include <array>
#include <string_view>

struct ComfortSetting {
    std::string_view key;
    int minimum;
    int maximum;
    // Read when the key is absent: the game as designed.
    int fallback;
};

namespace comfort {
// Vertical degrees of the resting view; the run kick and the zooms narrow and widen it in proportion.
inline constexpr ComfortSetting FieldOfView{"FieldOfView", 60, 110, 60};
// Percent of the walking and running head bob, its jump and landing tilts and the landing dip.
inline constexpr ComfortSetting HeadBob{"HeadBobScale", 0, 100, 100};
// Percent of the shake jumpscares give the camera.
inline constexpr ComfortSetting CameraShake{"CameraShakeScale", 0, 100, 100};
// Percent of the designed look speed, for the mouse (and a touch drag) and for the sticks.
inline constexpr ComfortSetting MouseSensitivity{"MouseSensitivity", 10, 300, 100};
inline constexpr ComfortSetting StickSensitivity{"StickSensitivity", 10, 300, 100};
// 1: pushing the look up looks down.
inline constexpr ComfortSetting InvertLook{"InvertLook", 0, 1, 0};
// Percent; the music and effects volumes each multiply with the master volume, and all of them with the
// pause menu's volume and the sound and music switches. Music is what plays on objects tagged "Music".
inline constexpr ComfortSetting MasterVolume{"MasterVolume", 0, 100, 100};
inline constexpr ComfortSetting MusicVolume{"MusicVolume", 0, 100, 100};
inline constexpr ComfortSetting EffectsVolume{"EffectsVolume", 0, 100, 100};
// Sound captions on the HUD, and their size (1 small, 2 medium, 3 large).
inline constexpr ComfortSetting Captions{"Captions", 0, 1, 0};
inline constexpr ComfortSetting CaptionSize{"CaptionSize", 1, 3, 2};
// The brightness slider's value in percent (the directional light shines at 1 + value / 100, as the
// settings screen's slider sets it), and whether the first-launch calibration was done.
inline constexpr ComfortSetting Brightness{"Brightness", 0, 100, 0};
inline constexpr ComfortSetting BrightnessCalibrated{"BrightnessCalibrated", 0, 1, 0};
inline constexpr std::array all{FieldOfView,         HeadBob,    CameraShake,  MouseSensitivity,
                                StickSensitivity,    InvertLook, MasterVolume, MusicVolume,
                                EffectsVolume,       Captions,   CaptionSize,  Brightness,
                                BrightnessCalibrated};

// The field of view the game's own camera values are designed for.
inline constexpr float kDesignFieldOfView = 60;

// The setting of that key, or null.
const ComfortSetting* find(std::string_view key);
}  // namespace comfort

class ComfortSettings {
  public:
    // The stored value clamped into range, or the fallback when absent.
    static int read(const ComfortSetting& setting);
    // Stores the value clamped into range and returns what was stored.
    static int write(const ComfortSetting& setting, int value);

    // A percent setting as a factor (100 -> 1).
    static float factor(const ComfortSetting& setting) { return static_cast<float>(read(setting)) / 100.0f; }
    static bool enabled(const ComfortSetting& setting) { return read(setting) != 0; }
    // How much wider than designed the player wants the view: the chosen field of view / the design's.
    static float fieldOfViewScale() {
        return static_cast<float>(read(comfort::FieldOfView)) / comfort::kDesignFieldOfView;
    }
};
