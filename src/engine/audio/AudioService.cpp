#include "engine/audio/AudioService.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace skraal::engine {

namespace {

template <class T>
void addOnce(std::vector<T*>& list, T& item) {
    if (std::find(list.begin(), list.end(), &item) == list.end()) list.push_back(&item);
}

}  // namespace

AudioService::AudioService(platform::World& world, std::unique_ptr<AudioOutput> output)
    : world_(world), output_(std::move(output)) {
    // Sounds go on in real time while the game's time scale is 0 (a paused level still finishes
    // its click); the listener pause is what holds them.
    world_.addFrameHook(platform::FrameSlot::AfterLateUpdate,
                        [this](float) { step(world_.time().unscaledDeltaTime()); });
}

void AudioService::setListenerVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
}

void AudioService::addSource(platform::AudioSource& source) {
    addOnce(sources_, source);
}
void AudioService::removeSource(platform::AudioSource& source) {
    std::erase(sources_, &source);
}
void AudioService::addListener(platform::AudioListener& listener) {
    addOnce(listeners_, listener);
}
void AudioService::removeListener(platform::AudioListener& listener) {
    std::erase(listeners_, &listener);
}

AudibleSource AudioService::heard(const platform::AudioSource& source) const {
    if (muted_ || source.mute || listeners_.empty()) return {&source, 0.0f, 0.0f};
    float gain =
        std::clamp(source.volume, 0.0f, 1.0f) * std::clamp(source.playerVolume, 0.0f, 1.0f) * volume_;
    const float blend = std::clamp(source.spatialBlend, 0.0f, 1.0f);
    float pan = 0.0f;
    if (blend > 0.0f) {
        const platform::Transform& ear = listeners_.front()->transform();
        const platform::Vector3 offset = source.transform().position() - ear.position();
        const float distance = offset.magnitude();
        const float nearDistance = std::max(source.minDistance, 1e-3f);
        const float farDistance = std::max(source.maxDistance, nearDistance);
        const float attenuation =
            distance <= nearDistance ? 1.0f : nearDistance / std::min(distance, farDistance);
        gain *= 1.0f - blend + blend * attenuation;
        if (distance > 1e-4f) pan = blend * platform::Vector3::dot(offset / distance, ear.right());
    }
    return {&source, gain * std::min(1.0f, 1.0f - pan), gain * std::min(1.0f, 1.0f + pan)};
}

void AudioService::step(float seconds) {
    if (output_) {
        audible_.clear();
        if (!paused_)
            for (const platform::AudioSource* s : sources_)
                if (s->isPlaying()) audible_.push_back(heard(*s));
        output_->render(audible_, seconds);
    }
    if (paused_) return;
    for (platform::AudioSource* s : sources_) s->advance(seconds);
}

}  // namespace skraal::engine
