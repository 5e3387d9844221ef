#pragma once
// The sound device on OpenAL Soft: the system's default output (with HRTF where OpenAL Soft finds
// headphones), or a loopback device that renders into memory for tests. Reverb where the device has the
// effects extension; without it sounds are heard dry, and nothing else changes.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/SoundDevice.h"

namespace skraal::engine {

class OpenAlDevice final : public SoundDevice {
  public:
    // The output of this name (the system's default when empty); null, with the reason in `why`, when
    // it does not open (no sound card, as on CI).
    static std::unique_ptr<OpenAlDevice> open(const std::string& name, std::string& why);
    // A device heard by no one: render() hands over what it plays as stereo float frames.
    static std::unique_ptr<OpenAlDevice> openLoopback(int frequency, std::string& why);
    ~OpenAlDevice() override;
    OpenAlDevice(const OpenAlDevice&) = delete;
    OpenAlDevice& operator=(const OpenAlDevice&) = delete;

    bool connected() override;
    BufferId loadClip(const platform::AudioClip& clip) override;
    VoiceId addVoice() override;
    void removeVoice(VoiceId voice) override;
    void start(VoiceId voice, BufferId buffer, const VoiceSettings& settings, float offsetSeconds) override;
    void update(VoiceId voice, const VoiceSettings& settings) override;
    void hold(VoiceId voice, bool held) override;
    void setListener(const ListenerSettings& settings) override;
    void setReverb(const ReverbSettings* reverb) override;
    // The device has the effects extension (reverb zones are heard).
    bool hasReverb() const;

    // Loopback only: the next out.size() / 2 frames (left, right, left, right, ...).
    void render(std::span<float> out);

  private:
    struct Handles;
    explicit OpenAlDevice(std::unique_ptr<Handles> handles);
    void makeCurrent();
    std::unique_ptr<Handles> al_;
    std::vector<BufferId> buffers_;
};

}  // namespace skraal::engine
