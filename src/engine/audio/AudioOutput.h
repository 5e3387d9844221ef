#pragma once
// Where the mixed sound goes: a sound device, or nowhere in silent runs.
#include <span>

#include "engine/audio/AudioMixer.h"

namespace skraal::engine {

class AudioOutput {
  public:
    virtual ~AudioOutput() = default;
    // Called once per frame, before playback moves on, with the sound of the next `seconds`.
    virtual void render(std::span<const AudibleSource> sources, float seconds) = 0;
};

}  // namespace skraal::engine
