#pragma once
// A sound device that plays nothing and remembers what it was told: each voice's buffer, settings,
// start offset and whether it is held, the listener and the reverb. Its state outlives the device (the output
// owns the device), so a test keeps the shared record.
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/SoundDevice.h"

namespace skraal::test {

struct RecordedVoice {
    engine::BufferId buffer = 0;
    engine::VoiceSettings settings;
    float offset = 0.0f;
    bool held = false;
};

struct DeviceRecord {
    bool connected = true;
    // Voices the device can still give (the real one runs out too).
    int freeVoices = 64;
    std::map<engine::VoiceId, RecordedVoice> voices;
    std::vector<const platform::AudioClip*> loaded;
    engine::ListenerSettings listener;
    // The reverb last set, and how often it was set.
    std::optional<engine::ReverbSettings> reverb;
    int reverbChanges = 0;
    int calls = 0;

    // The one voice playing this buffer; null when none or several do.
    const RecordedVoice* playing(engine::BufferId buffer) const {
        const RecordedVoice* found = nullptr;
        for (const auto& [id, voice] : voices) {
            if (voice.buffer != buffer) continue;
            if (found) return nullptr;
            found = &voice;
        }
        return found;
    }
    engine::BufferId bufferOf(const platform::AudioClip& clip) const {
        for (std::size_t i = 0; i < loaded.size(); ++i)
            if (loaded[i] == &clip) return static_cast<engine::BufferId>(i + 1);
        return 0;
    }
};

class RecordingDevice final : public engine::SoundDevice {
  public:
    explicit RecordingDevice(std::shared_ptr<DeviceRecord> record) : record_(std::move(record)) {}

    bool connected() override {
        ++record_->calls;
        return record_->connected;
    }
    engine::BufferId loadClip(const platform::AudioClip& clip) override {
        ++record_->calls;
        clip.samples();
        record_->loaded.push_back(&clip);
        return static_cast<engine::BufferId>(record_->loaded.size());
    }
    engine::VoiceId addVoice() override {
        ++record_->calls;
        if (record_->freeVoices == 0) return 0;
        --record_->freeVoices;
        record_->voices[nextVoice_] = {};
        return nextVoice_++;
    }
    void removeVoice(engine::VoiceId voice) override {
        ++record_->calls;
        if (record_->voices.erase(voice)) ++record_->freeVoices;
    }
    void start(engine::VoiceId voice, engine::BufferId buffer, const engine::VoiceSettings& settings,
               float offsetSeconds) override {
        ++record_->calls;
        record_->voices.at(voice) = RecordedVoice{buffer, settings, offsetSeconds, false};
    }
    void update(engine::VoiceId voice, const engine::VoiceSettings& settings) override {
        ++record_->calls;
        record_->voices.at(voice).settings = settings;
    }
    void hold(engine::VoiceId voice, bool held) override {
        ++record_->calls;
        record_->voices.at(voice).held = held;
    }
    void setListener(const engine::ListenerSettings& settings) override {
        ++record_->calls;
        record_->listener = settings;
    }
    void setReverb(const engine::ReverbSettings* reverb) override {
        ++record_->calls;
        ++record_->reverbChanges;
        record_->reverb = reverb ? std::optional(*reverb) : std::nullopt;
    }

  private:
    std::shared_ptr<DeviceRecord> record_;
    engine::VoiceId nextVoice_ = 1;
};

}  // namespace skraal::test
