#pragma once
// Captions for the sounds a player should notice: while a positioned source (monster steps and breath,
// zombie groans, doors, jumpscares) plays a clip of the table, its caption shows with an arrow towards the
// source as the listener hears it: "<- Monster steps" on the left, "Monster steps ->" on the right,
// "^ Monster steps" ahead, "v Monster steps (behind)". Shown when the player's captions setting is on, in
// the chosen size, on the Text of the same object.
#include <set>
#include <string>
#include <vector>

#include "frontend/SoundCaption.h"
#include "platform/Behaviour.h"

namespace platform {
class AudioSource;
class Transform;
}  // namespace platform

class SoundCaptions : public platform::Behaviour {
  public:
    std::vector<SoundCaption> captions;
    // The loudness (the source's volume after its fall with distance) below which a sound goes uncaptioned,
    // so a lamp buzzing across the island does not stay on screen.
    float audibleVolume = 0.05f;
    // Font sizes of the small, medium and large captions.
    std::vector<int> fontSizes{22, 30, 40};

    // The caption of a clip, or null.
    const SoundCaption* captionOf(const std::string& clipId) const;
    // The arrowed line for a source heard from `listener`.
    static std::string line(const std::string& text, const platform::Transform& listener,
                            const platform::Transform& source);

    void lateUpdate() override;

  private:
    void heardCaptions(const platform::Transform& listener, std::vector<std::string>& lines) const;
    bool heard(const platform::AudioSource& source, const platform::Transform& listener) const;
    // The captions shown last frame, so each new one is logged once.
    std::set<std::string> shown_;
};
