#include "frontend/SoundCaption.h"

#include "platform/Reflection.h"

bool SoundCaption::names(const std::string& clipId) const {
    if (clipId == clip) return true;
    // A variation: the clip's id, an underscore and its number.
    if (!clipId.starts_with(clip + "_")) return false;
    const std::string number = clipId.substr(clip.size() + 1);
    return !number.empty() && number.find_first_not_of("0123456789") == std::string::npos;
}

SKRAAL_CLASS(SoundCaption) {
    c.field("clip", &SoundCaption::clip);
    c.field("text", &SoundCaption::text);
}
