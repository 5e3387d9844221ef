/*
 * Rebuilds the caption text each frame from the sounds that are playing. Sources pass the heard
 * test, their clips are looked up in the captions table, and line adds the direction as seen from
 * the listener. The finished lines are gathered without repeats and written to the Text on the
 * same object. The lines of the previous frame are kept in shown_ only so that new ones can be
 * logged once.
 */
#include "frontend/SoundCaptions.h"

#include <algorithm>
#include <cmath>

#include "core/ComfortSettings.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Math.h"
#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Text.h"

namespace {
// Degrees off straight ahead within which a source counts as ahead; as far from behind, as behind.
constexpr float kAheadDegrees = 45;

platform::Transform* listenerTransform(platform::World& world) {
    // The first enabled listener found is used; with none there are no captions.
    for (platform::AudioListener* listener : world.findObjectsOfType<platform::AudioListener>())
        if (listener->enabled()) return &listener->transform();
    return nullptr;
}

}  // namespace

bool SoundCaptions::heard(const platform::AudioSource& source, const platform::Transform& listener) const {
    // A source with no spatial blend is left out along with the silent ones, as its position says
    // nothing about where it is heard.
    if (!source.enabled() || !source.gameObject().activeInHierarchy() || source.spatialBlend <= 0 ||
        source.mute || source.isPaused() || !source.isPlaying())
        return false;
    // As loud as the sound device plays it: the source's volume after its fall with distance.
    const float fall =
        source.distanceGain(platform::Vector3::distance(source.transform().position(), listener.position()));
    return source.volume * fall >= audibleVolume;
}

// The first match in table order wins, so an entry for "sfx/monster_step_02" has to stand before
// "sfx/monster_step" to be used. The result points into captions and holds only while that list is
// unchanged.
const SoundCaption* SoundCaptions::captionOf(const std::string& clipId) const {
    const auto it = std::ranges::find_if(captions, [&](const SoundCaption& c) { return c.names(clipId); });
    return it == captions.end() ? nullptr : &*it;
}

std::string SoundCaptions::line(const std::string& text, const platform::Transform& listener,
                                const platform::Transform& source) {
    const platform::Vector3 local =
        listener.inverseTransformDirection(source.position() - listener.position());
    // The angle is 0 straight ahead and positive to the right; height is ignored. Local x 1, z 1
    // gives 45 and counts as ahead, x 3, z 1 gives about 72 and points right, and x 1, z -3 gives
    // about 162, past 135, and counts as behind.
    const float degrees = std::atan2(local.x, local.z) * platform::mathf::kRad2Deg;
    if (std::fabs(degrees) <= kAheadDegrees) return "^ " + text;
    if (std::fabs(degrees) >= 180 - kAheadDegrees) return "v " + text + " (behind)";
    return degrees < 0 ? "<- " + text : text + " ->";
}

void SoundCaptions::heardCaptions(const platform::Transform& listener,
                                  std::vector<std::string>& lines) const {
    for (platform::AudioSource* source : world().findObjectsOfType<platform::AudioSource>()) {
        if (!heard(*source, listener)) continue;
        std::vector<const platform::AudioClip*> clips;
        // A source can play its own clip and several one-shots at once, and each may have a
        // caption.
        if (source->clipPlaying() && source->clip) clips.push_back(source->clip);
        for (const auto& shot : source->oneShots()) clips.push_back(shot.clip);
        for (const platform::AudioClip* clip : clips) {
            const SoundCaption* caption = clip ? captionOf(clip->id()) : nullptr;
            if (!caption) continue;
            std::string text = line(caption->text, listener, source->transform());
            // Compared with the direction included: two equal sounds on the same side share a
            // line, on different sides they get two.
            if (std::ranges::find(lines, text) == lines.end()) lines.push_back(std::move(text));
        }
    }
}

void SoundCaptions::lateUpdate() {
    auto* text = getComponent<platform::Text>();
    if (!text) return;
    std::vector<std::string> lines;
    if (ComfortSettings::enabled(comfort::Captions))
        if (const platform::Transform* listener = listenerTransform(world())) heardCaptions(*listener, lines);

    std::set<std::string> now(lines.begin(), lines.end());
    for (const std::string& l : lines)
        if (!shown_.contains(l)) world().log().info("Caption: " + l);
    // Replaced only after the loop, which compares against the previous frame.
    shown_ = std::move(now);

    text->text.clear();
    for (const std::string& l : lines) text->text += (text->text.empty() ? "" : "\n") + l;
    // The setting counts from 1, so 1 picks fontSizes[0]; a size beyond the list leaves the font
    // as it is.
    const auto size = static_cast<std::size_t>(ComfortSettings::read(comfort::CaptionSize) - 1);
    if (size < fontSizes.size()) text->fontSize = fontSizes[size];
}

SKRAAL_CLASS(SoundCaptions) {
    c.base<platform::Behaviour>();
    c.field("captions", &SoundCaptions::captions);
    c.field("audibleVolume", &SoundCaptions::audibleVolume);
    c.field("fontSizes", &SoundCaptions::fontSizes);
}
