/*
 * Each frame is a mark and sweep over the voices: render() clears the seen marks, follow() sets
 * them again for what the sources still play, and voices left unmarked are removed from the
 * device. A voice is keyed by source, clip, serial and layer, so a playing with a new serial gets
 * a voice of its own. Once the device reports itself disconnected it is dropped, and later frames
 * return at once.
 */
#include "engine/audio/DeviceOutput.h"

namespace skraal::engine {

DeviceOutput::DeviceOutput(std::unique_ptr<SoundDevice> device, platform::Log& log)
    : device_(std::move(device)), log_(log) {}

DeviceOutput::~DeviceOutput() {
    if (device_)
        for (const auto& [key, voice] : voices_) device_->removeVoice(voice.id);
}

void DeviceOutput::render(const AudioFrame& frame) {
    if (!device_) return;
    // Must stay ahead of the other device calls: OpenAlDevice takes its context here, and
    // setListener(), addVoice() and start() rely on it.
    if (!device_->connected()) {
        loseDevice();
        return;
    }
    device_->setListener(listenerSettings(frame.ear, frame.volume, frame.muted));
    followReverb(frame.reverb);
    for (auto& [key, voice] : voices_) voice.seen = false;
    for (const platform::AudioSource* s : frame.sources) {
        const bool running = !frame.paused && !s->isPaused();
        if (s->clipPlaying() && s->clip) follow(*s, *s->clip, s->playSerial(), s->time(), 1.0f, running);
        for (const auto& shot : s->oneShots())
            if (shot.clip) follow(*s, *shot.clip, shot.serial, shot.time, shot.volumeScale, running);
    }
    std::erase_if(voices_, [this](const auto& entry) {
        if (!entry.second.seen) device_->removeVoice(entry.second.id);
        return !entry.second.seen;
    });
}

void DeviceOutput::follow(const platform::AudioSource& source, const platform::AudioClip& clip,
                          std::uint32_t serial, float time, float volumeScale, bool running) {
    for (const VoiceLayer layer : layersOf(source.spatialBlend)) {
        const VoiceSettings settings = voiceSettings(source, layer, volumeScale);
        const bool held = !running || settings.held;
        const VoiceKey key{&source, &clip, serial, layer};
        auto found = voices_.find(key);
        if (found == voices_.end()) {
            // A sound that is held before it was ever heard starts when it is let go.
            if (held) continue;
            const BufferId buffer = bufferOf(clip);
            if (buffer == 0) continue;
            const VoiceId id = device_->addVoice();
            // No key is stored on failure, so a sound that found no voice tries again next frame,
            // from the time its source has reached by then.
            if (id == 0) {
                if (!warnedFull_) log_.warning("the sound device has no free voice; some sounds go unheard");
                warnedFull_ = true;
                continue;
            }
            device_->start(id, buffer, settings, time);
            // Entered as already seen, or the sweep at the end of this same frame would remove it.
            voices_.emplace(key, Voice{id, false, true});
            continue;
        }
        Voice& voice = found->second;
        voice.seen = true;
        device_->update(voice.id, settings);
        if (held != voice.held) device_->hold(voice.id, held);
        voice.held = held;
    }
}

// The device hears of the reverb only when it changes (entering, leaving, or the zone's settings).
void DeviceOutput::followReverb(const platform::AudioReverbZone* zone) {
    std::optional<ReverbSettings> wanted;
    if (zone) wanted = reverbSettings(*zone);
    if (wanted == reverb_) return;
    reverb_ = wanted;
    device_->setReverb(reverb_ ? &*reverb_ : nullptr);
}

// A failed load is remembered as 0 too, so a clip that cannot be loaded is not tried again every
// frame.
BufferId DeviceOutput::bufferOf(const platform::AudioClip& clip) {
    auto found = buffers_.find(&clip);
    if (found != buffers_.end()) return found->second;
    const BufferId buffer = device_->loadClip(clip);
    buffers_.emplace(&clip, buffer);
    return buffer;
}

void DeviceOutput::forget(const platform::AudioSource& source) {
    if (!device_) return;
    // Keys hold the bare address of the source, so its voices must go before that address can
    // belong to another one.
    std::erase_if(voices_, [&](const auto& entry) {
        const bool theirs = std::get<0>(entry.first) == &source;
        if (theirs) device_->removeVoice(entry.second.id);
        return theirs;
    });
}

// Voice and buffer ids mean nothing without their device, so they are dropped without being
// removed one by one.
void DeviceOutput::loseDevice() {
    log_.warning("the sound device was lost, playing silently");
    voices_.clear();
    buffers_.clear();
    reverb_.reset();
    device_.reset();
}

}  // namespace skraal::engine
