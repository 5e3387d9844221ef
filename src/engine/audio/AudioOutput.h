#pragma once
// Where the sound of the sources goes: a sound device, or nowhere in silent runs.
#include <span>

#include "platform/Audio.h"

namespace platform {
class Transform;
}

namespace skraal::engine {

// What there is to hear this frame.
struct AudioFrame {
    std::span<platform::AudioSource* const> sources;
    // The first enabled listener; null when none is, and nothing is heard.
    const platform::Transform* ear = nullptr;
    float volume = 1.0f;
    bool muted = false;
    // The listener pause: every source holds where it is.
    bool paused = false;
    // The reverb zone the listener is in; null outdoors.
    const platform::AudioReverbZone* reverb = nullptr;
};

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Called once per frame, before playback moves on.
    virtual void render(const AudioFrame& frame) = 0;
    // The source is gone (disabled or destroyed): whatever it played ends now.
    virtual void forget(const platform::AudioSource& source) = 0;
};

}  // namespace skraal::engine
