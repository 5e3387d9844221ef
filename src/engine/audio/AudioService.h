#pragma once
// The sources, listeners and reverb zones of a run, the global listener state, and the frame step that
// finds the zone the listener is in, hands what there is to hear to the output (none in silent runs)
// and then moves playback on.
#include <memory>
#include <vector>

#include "engine/audio/AudioOutput.h"
#include "platform/Audio.h"
#include "platform/World.h"

namespace skraal::engine {

class AudioService final : public platform::Audio {
  public:
    // Steps playback after LateUpdate in unscaled time; a null output plays nothing.
    AudioService(platform::World& world, std::unique_ptr<AudioOutput> output);

    float listenerVolume() const override { return volume_; }
    void setListenerVolume(float volume) override;
    bool listenerPaused() const override { return paused_; }
    void setListenerPaused(bool paused) override { paused_ = paused; }
    bool listenerMuted() const override { return muted_; }
    void setListenerMuted(bool muted) override { muted_ = muted; }

    void addSource(platform::AudioSource& source) override;
    void removeSource(platform::AudioSource& source) override;
    void addListener(platform::AudioListener& listener) override;
    void removeListener(platform::AudioListener& listener) override;
    void addReverbZone(platform::AudioReverbZone& zone) override;
    void removeReverbZone(platform::AudioReverbZone& zone) override;
    const platform::AudioReverbZone* listenerReverbZone() const override { return reverb_; }

    // What there is to hear now.
    AudioFrame frame() const;
    AudioOutput* output() const { return output_.get(); }

  private:
    void step(float seconds);
    platform::World& world_;
    std::unique_ptr<AudioOutput> output_;
    std::vector<platform::AudioSource*> sources_;
    std::vector<platform::AudioListener*> listeners_;
    std::vector<platform::AudioReverbZone*> zones_;
    const platform::AudioReverbZone* reverb_ = nullptr;
    float volume_ = 1.0f;
    bool paused_ = false;
    bool muted_ = false;
};

}  // namespace skraal::engine
