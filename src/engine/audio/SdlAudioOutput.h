#pragma once
// Plays the mix on the SDL sound device, queued from the frame step (no audio-thread callback, so
// playback state is only ever touched by the game's thread). Without a device it stays silent.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "platform/Log.h"

namespace skraal::engine {

class SdlAudioOutput final : public AudioOutput {
  public:
    explicit SdlAudioOutput(platform::Log& log);
    ~SdlAudioOutput() override;
    SdlAudioOutput(const SdlAudioOutput&) = delete;
    SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

    bool isOpen() const { return device_ != 0; }
    void render(std::span<const AudibleSource> sources, float seconds) override;

  private:
    void queue(std::size_t frames);
    std::uint32_t device_ = 0;
    std::optional<AudioMixer> mixer_;
    double owedFrames_ = 0.0;
    std::vector<float> buffer_;
};

}  // namespace skraal::engine
