#pragma once
// Sound: clips, the sources that play them on scene objects, the listener that hears them, and the
// global listener volume, pause and mute.
//
// Playback advances once per frame after LateUpdate, in unscaled (real) time: a paused game (time
// scale 0) still lets its sounds finish; pausing the listener is what holds every source still.
// A source's pitch scales the rate at which its clip plays (2 plays it twice as fast).
// The sources keep the playback state; a sound device, where there is one, plays what they say.
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

#include "platform/Asset.h"
#include "platform/Behaviour.h"
#include "platform/BoundedFloat.h"
#include "platform/Enum.h"
#include "platform/Math.h"

namespace platform {

// A mono clip of float samples in [-1, 1]. Generated clips have ids "sfx/<name>" or "sfx/<name>_<NN>"
// (the number picks a variation of the same sound).
class AudioClip : public Asset {
  public:
    AudioClip(int frequency, std::vector<float> samples);
    // A clip of `sampleCount` samples that `make` writes when they are first needed (on any thread,
    // once): a scene names many sounds that a run never plays, and headless runs play none aloud.
    AudioClip(int frequency, int sampleCount, std::function<std::vector<float>()> make);
    // Seconds.
    float length() const;
    // Samples per second.
    int frequency() const { return frequency_; }
    int sampleCount() const { return sampleCount_; }
    const std::vector<float>& samples() const;

  private:
    int frequency_;
    int sampleCount_;
    std::function<std::vector<float>()> make_;
    mutable std::once_flag made_;
    mutable std::vector<float> samples_;
};

// How a positioned source fades with distance beyond minDistance.
enum class AudioRolloffMode {
    // minDistance / distance, no longer falling beyond maxDistance: heard far away, faintly.
    Logarithmic,
    // Straight down from full at minDistance to silence at maxDistance: heard only near.
    Linear,
};

// Plays one clip at a time, plus any number of one-shots on top. Heard only while enabled on an
// active object; disabling it stops everything it plays.
class AudioSource : public Behaviour {
  public:
    AudioClip* clip = nullptr;
    float volume = 1.0f;
    // Playback rate; 0 holds the sound still, negative values count as 0.
    float pitch = 1.0f;
    bool loop = false;
    // Plays the clip as soon as the source is enabled on an active object.
    bool playOnAwake = true;
    // 0: heard the same everywhere; 1: fully positioned (attenuated by distance from the listener).
    float spatialBlend = 0.0f;
    // Full volume up to minDistance; beyond it the volume falls as minDistance / distance, and stops
    // falling at maxDistance (the sound device's inverse distance model, clamped).
    float minDistance = 1.0f;
    float maxDistance = 500.0f;
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    // Keeps playing, unheard.
    bool mute = false;
    // The player's volume setting for this kind of sound (master times music or effects), in [0, 1]; set by
    // the game, it multiplies `volume`, which stays the designed one.
    float playerVolume = 1.0f;

    // The share of its volume a positioned source keeps this far from the listener, by its rolloff mode.
    float distanceGain(float distance) const;

    // Plays the clip from the start (a disabled source or one without a clip logs a warning instead).
    void play();
    // Plays this clip once on top of whatever plays, at volume × volumeScale; stop() ends it too.
    void playOneShot(AudioClip* oneShot, float volumeScale = 1.0f);
    // Ends the clip and every one-shot; the next play() starts from the beginning.
    void stop();
    // Holds the clip and its one-shots where they are; unPause() goes on from there.
    void pause();
    void unPause();
    // The clip or any one-shot is sounding.
    bool isPlaying() const;
    bool isPaused() const { return paused_; }
    // Position in the clip, in seconds.
    float time() const { return time_; }
    void setTime(float seconds);

    // A one-shot playing on top of the clip.
    struct OneShot {
        AudioClip* clip = nullptr;
        float volumeScale = 1.0f;
        float time = 0.0f;
        // Tells this playing apart from earlier ones of the same clip (see playSerial()).
        std::uint32_t serial = 0;
    };
    const std::vector<OneShot>& oneShots() const { return oneShots_; }
    bool clipPlaying() const { return playing_; }
    // Changes whenever the clip starts again or jumps (play(), setTime()), so that a sound device
    // following the source knows to start its voice over from time().
    std::uint32_t playSerial() const { return playSerial_; }

    // Driven by the audio service: moves every sound on by this many seconds of playback.
    void advance(float seconds);

    void onEnable() override;
    void onDisable() override;

  private:
    bool playing_ = false;
    bool paused_ = false;
    float time_ = 0.0f;
    std::uint32_t playSerial_ = 0;
    std::uint32_t nextSerial_ = 0;
    std::vector<OneShot> oneShots_;
};

// The ears of the scene, usually on the camera. Distances are measured from the first enabled one;
// with none enabled, nothing is heard.
class AudioListener : public Behaviour {
  public:
    void onEnable() override;
    void onDisable() override;
};

// The echo of a kind of space.
enum class ReverbPreset {
    // A small furnished room: short and soft.
    Room,
    // Bare walls and a hard floor: longer and brighter.
    Storeroom,
};

// A box (centre and size in the object's local space, like a box collider's, but not a collider) in
// which the listener hears the reverb of its space. Where zones overlap, the one enabled first wins.
class AudioReverbZone : public Behaviour {
  public:
    Vector3 center;
    Vector3 size{1.0f, 1.0f, 1.0f};
    ReverbPreset preset = ReverbPreset::Room;
    // How much of the echo is heard beside the dry sound.
    Fraction mix{0.5f};

    bool contains(Vector3 worldPoint) const;
    void onEnable() override;
    void onDisable() override;
};

class Audio {
  public:
    virtual ~Audio() = default;

    // The global volume of everything heard, in [0, 1].
    virtual float listenerVolume() const = 0;
    virtual void setListenerVolume(float volume) = 0;
    // Holds every source still (their clips resume where they were).
    virtual bool listenerPaused() const = 0;
    virtual void setListenerPaused(bool paused) = 0;
    // Silences everything while playback goes on.
    virtual bool listenerMuted() const = 0;
    virtual void setListenerMuted(bool muted) = 0;

    // Sources and listeners report themselves while enabled on an active object.
    virtual void addSource(AudioSource& source) = 0;
    virtual void removeSource(AudioSource& source) = 0;
    virtual void addListener(AudioListener& listener) = 0;
    virtual void removeListener(AudioListener& listener) = 0;
    virtual void addReverbZone(AudioReverbZone& zone) = 0;
    virtual void removeReverbZone(AudioReverbZone& zone) = 0;
    // The zone the listener was inside when sound was last played out; null outdoors.
    virtual const AudioReverbZone* listenerReverbZone() const = 0;
};

}  // namespace platform

template <>
struct platform::EnumNames<platform::AudioRolloffMode> {
    static constexpr std::string_view names[] = {"Logarithmic", "Linear"};
};
template <>
struct platform::EnumNames<platform::ReverbPreset> {
    static constexpr std::string_view names[] = {"Room", "Storeroom"};
};
