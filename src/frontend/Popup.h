#pragma once
// One named message panel of the pop-up service: its texts, its sound, its OK button and an optional
// effect object shown with it the first time.
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"

namespace platform {
class AudioClip;
class Button;
class Text;
}  // namespace platform

struct Popup {
    // The key the pop-up is shown by; "null" never matches.
    std::string popupName = "null";
    platform::Ref<platform::GameObject> panel;
    platform::Ref<platform::Text> heading;
    platform::Ref<platform::Text> description;
    platform::AudioClip* audio = nullptr;
    platform::Ref<platform::Button> btn_ok;
    // [0]: an effect shown once with the pop-up, then destroyed.
    std::vector<platform::Ref<platform::GameObject>> additionalObjs;
};
