/*
 * Adds up the clips and one-shots of the playing sources into one stereo buffer, resampling each
 * clip to the output frequency. It reads the sources' positions but does not move them, so
 * playback has to be advanced elsewhere between two calls.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

namespace skraal::engine {

void AudioMixer::mix(std::span<const AudibleSource> sources, std::span<float> out) const {
    std::fill(out.begin(), out.end(), 0.0f);
    for (const AudibleSource& heard : sources) {
        const platform::AudioSource& s = *heard.source;
        if (!s.isPlaying()) continue;
        const float pitch = std::max(s.pitch, 0.0f);
        if (s.clipPlaying() && s.clip)
            addClip(*s.clip, s.time(), pitch, s.loop, heard.left, heard.right, out);
        for (const auto& shot : s.oneShots())
            addClip(*shot.clip, shot.time, pitch, false, heard.left * shot.volumeScale,
                    heard.right * shot.volumeScale, out);
    }
    // Clamped only after all sources are in: 0.8 + 0.7 - 0.6 comes out as 0.9, whereas clamping
    // along the way would give 0.4.
    for (float& v : out) v = std::clamp(v, -1.0f, 1.0f);
}

void AudioMixer::addClip(const platform::AudioClip& clip, float startTime, float pitch, bool loop, float left,
                         float right, std::span<float> out) const {
    const auto& samples = clip.samples();
    const double count = static_cast<double>(samples.size());
    if (count == 0) return;
    // Clip samples per output frame: a 22050 Hz clip at pitch 1 in a 44100 Hz output moves 0.5
    // samples per frame, so every second value is interpolated.
    const double stride = static_cast<double>(pitch) * clip.frequency() / frequency_;
    double position = static_cast<double>(startTime) * clip.frequency();
    for (std::size_t frame = 0; frame + 1 < out.size(); frame += 2, position += stride) {
        if (position >= count) {
            if (!loop) return;
            // A remainder rather than one subtraction, because the start or a large stride can lie
            // more than a whole clip past the end.
            position = std::fmod(position, count);
        }
        // Linear interpolation between neighbouring samples; a looping clip wraps to its start.
        const auto index = static_cast<std::size_t>(position);
        const std::size_t next = index + 1 < samples.size() ? index + 1 : (loop ? 0 : index);
        const float fraction = static_cast<float>(position - static_cast<double>(index));
        const float value = samples[index] + (samples[next] - samples[index]) * fraction;
        out[frame] += value * left;
        out[frame + 1] += value * right;
    }
}

}  // namespace skraal::engine
