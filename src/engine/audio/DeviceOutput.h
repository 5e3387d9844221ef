#pragma once
// Plays the sources on a 3D sound device: every clip and one-shot a source plays is a voice of the
// device (two for a source blended between flat and positioned), started at the source's position in
// the clip, kept in step with its settings every frame, held while the source or the listener is
// paused, and ended when the source stops. The reverb of the zone the listener is in is passed on. Playback
// state stays with the sources; a device that goes away mid-run leaves the game playing silently.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>

#include "engine/audio/AudioOutput.h"
#include "engine/audio/SoundDevice.h"
#include "platform/Log.h"

namespace skraal::engine {

class DeviceOutput final : public AudioOutput {
  public:
    DeviceOutput(std::unique_ptr<SoundDevice> device, platform::Log& log);
    ~DeviceOutput() override;
    DeviceOutput(const DeviceOutput&) = delete;
    DeviceOutput& operator=(const DeviceOutput&) = delete;

    bool hasDevice() const { return device_ != nullptr; }
    std::size_t voiceCount() const { return voices_.size(); }

    void render(const AudioFrame& frame) override;
    void forget(const platform::AudioSource& source) override;

  private:
    // One playing of one clip by one source, in one layer.
    using VoiceKey =
        std::tuple<const platform::AudioSource*, const platform::AudioClip*, std::uint32_t, VoiceLayer>;
    struct Voice {
        VoiceId id = 0;
        bool held = false;
        bool seen = false;
    };
    void follow(const platform::AudioSource& source, const platform::AudioClip& clip, std::uint32_t serial,
                float time, float volumeScale, bool running);
    BufferId bufferOf(const platform::AudioClip& clip);
    void followReverb(const platform::AudioReverbZone* zone);
    void loseDevice();

    std::unique_ptr<SoundDevice> device_;
    platform::Log& log_;
    std::map<VoiceKey, Voice> voices_;
    std::unordered_map<const platform::AudioClip*, BufferId> buffers_;
    std::optional<ReverbSettings> reverb_;
    bool warnedFull_ = false;
};

}  // namespace skraal::engine
