/*
 * Keeps the lists that sources, listeners and zones enter and leave, and steps them once per frame
 * after LateUpdate. The lists hold plain pointers, so an object must be removed before it is
 * destroyed.
 */
#include "engine/audio/AudioService.h"

#include <algorithm>

#include "platform/Time.h"
#include "platform/Transform.h"

namespace skraal::engine {

namespace {

// Registering twice has no effect; a second entry would make a source advance twice per frame.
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
    // The output is told at once, so it can let go of the source before the next render.
    if (output_) output_->forget(source);
}
void AudioService::addListener(platform::AudioListener& listener) {
    addOnce(listeners_, listener);
}
void AudioService::removeListener(platform::AudioListener& listener) {
    std::erase(listeners_, &listener);
}
void AudioService::addReverbZone(platform::AudioReverbZone& zone) {
    addOnce(zones_, zone);
}
void AudioService::removeReverbZone(platform::AudioReverbZone& zone) {
    std::erase(zones_, &zone);
    // Otherwise reverb_ would point to the removed zone until the next step.
    if (reverb_ == &zone) reverb_ = nullptr;
}

// The sources are a view of sources_, not a copy, so the frame is good only until a source is
// added or removed.
AudioFrame AudioService::frame() const {
    return AudioFrame{sources_, listeners_.empty() ? nullptr : &listeners_.front()->transform(),
                      volume_,  muted_,
                      paused_,  reverb_};
}

// Rendering comes before advancing, so the output hears a sound that started this frame from its
// beginning. While paused it is still called, which is how it learns of the pause. Where zones
// overlap, the one registered first counts.
void AudioService::step(float seconds) {
    const platform::Transform* ear = listeners_.empty() ? nullptr : &listeners_.front()->transform();
    auto inside = std::find_if(zones_.begin(), zones_.end(), [ear](const platform::AudioReverbZone* zone) {
        return ear && zone->contains(ear->position());
    });
    reverb_ = inside == zones_.end() ? nullptr : *inside;
    if (output_) output_->render(frame());
    if (paused_) return;
    for (platform::AudioSource* s : sources_) s->advance(seconds);
}

}  // namespace skraal::engine
