#pragma once
// The few calls the game makes on a 3D sound device: clips loaded as buffers, voices that play one
// buffer each with the settings of VoiceSettings.h, and the listener. OpenAlDevice is the real one;
// tests put a recording one in its place.
#include <cstdint>

#include "engine/audio/ReverbSettings.h"
#include "engine/audio/VoiceSettings.h"
#include "platform/Audio.h"

namespace skraal::engine {

using BufferId = std::uint32_t;  // 0: none
using VoiceId = std::uint32_t;   // 0: none

class SoundDevice {
  public:
    virtual ~SoundDevice() = default;
    // Asked first on every frame. False once the device has gone (unplugged, its server stopped);
    // nothing it plays is heard.
    virtual bool connected() = 0;
    // The clip's samples as a buffer (synthesising them if they were not yet); 0 when the device
    // cannot hold it. Buffers live as long as the device.
    virtual BufferId loadClip(const platform::AudioClip& clip) = 0;
    // A new voice, or 0 when the device has no more.
    virtual VoiceId addVoice() = 0;
    // Silences the voice and gives it back.
    virtual void removeVoice(VoiceId voice) = 0;
    // Plays the buffer from `offsetSeconds` into it.
    virtual void start(VoiceId voice, BufferId buffer, const VoiceSettings& settings,
                       float offsetSeconds) = 0;
    virtual void update(VoiceId voice, const VoiceSettings& settings) = 0;
    // Holds a voice where it is, or lets a held one go on; a voice that has ended stays ended.
    virtual void hold(VoiceId voice, bool held) = 0;
    virtual void setListener(const ListenerSettings& settings) = 0;
    // The echo every voice is heard with from now on; null for none. A device without reverb ignores it.
    virtual void setReverb(const ReverbSettings* reverb) = 0;
};

}  // namespace skraal::engine
