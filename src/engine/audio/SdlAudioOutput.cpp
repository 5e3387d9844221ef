/*
 * Opens an SDL queue device and feeds it stereo float sound, mixing on each frame as many samples
 * as the elapsed time calls for. The queue's length steers it: an empty queue gets a cushion of
 * silence first, and an overfull one skips the frame. If opening fails, device_ stays 0 and render
 * does nothing.
 */
#include "engine/audio/SdlAudioOutput.h"

#include <SDL.h>

#include <cmath>
#include <string>

namespace skraal::engine {

namespace {
constexpr int kFrequency = 48000;
// Kept queued ahead of the device so that frame-time jitter does not starve it.
constexpr double kCushionSeconds = 0.05;
// A device that falls this far behind (a stalled window) drops sound instead of lagging.
constexpr double kMaxQueuedSeconds = 0.25;
constexpr std::size_t kBytesPerFrame = 2 * sizeof(float);
}  // namespace

SdlAudioOutput::SdlAudioOutput(platform::Log& log) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.warning(std::string("no sound device, playing silently: ") + SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    want.freq = kFrequency;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    SDL_AudioSpec have{};
    // Only the frequency may differ from the request; SDL converts the rest, so kBytesPerFrame
    // stays right. The mixer must therefore use have.freq.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        log.warning(std::string("cannot open the sound device, playing silently: ") + SDL_GetError());
        // Given back here because the destructor returns early when device_ is 0.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    mixer_.emplace(have.freq);
    // SDL opens a device paused; nothing is heard until this call.
    SDL_PauseAudioDevice(device_, 0);
}

SdlAudioOutput::~SdlAudioOutput() {
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudioOutput::render(std::span<const AudibleSource> sources, float seconds) {
    if (device_ == 0) return;
    const double rate = mixer_->frequency();
    const double queued = static_cast<double>(SDL_GetQueuedAudioSize(device_)) / kBytesPerFrame / rate;
    // Returning before owedFrames_ grows means the skipped time is never made up.
    if (queued > kMaxQueuedSeconds) return;
    // True on the first call and after the queue has run dry. At 48000 Hz the cushion is 2400
    // frames.
    if (queued == 0.0) {
        buffer_.assign(static_cast<std::size_t>(kCushionSeconds * rate) * 2, 0.0f);
        queue(buffer_.size() / 2);
    }
    // The fraction of a frame is carried over: 306.25 frames per call queue 306, and every fourth
    // call 307.
    owedFrames_ += seconds * rate;
    const auto frames = static_cast<std::size_t>(std::floor(owedFrames_));
    owedFrames_ -= static_cast<double>(frames);
    buffer_.resize(frames * 2);
    mixer_->mix(sources, buffer_);
    queue(frames);
}

void SdlAudioOutput::queue(std::size_t frames) {
    if (frames > 0) SDL_QueueAudio(device_, buffer_.data(), static_cast<Uint32>(frames * kBytesPerFrame));
}

}  // namespace skraal::engine
