#include "player/ComfortView.h"

#include "core/ComfortSettings.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

void ComfortView::apply(platform::World& world) {
    if (platform::Camera* camera = platform::Camera::main()) {
        camera->fieldOfViewScale = ComfortSettings::fieldOfViewScale();
        camera->exposure = 1.0f + static_cast<float>(ComfortSettings::read(comfort::Brightness)) / 100.0f;
    }
    world.input().setLookSpeed({ComfortSettings::factor(comfort::MouseSensitivity),
                                ComfortSettings::factor(comfort::StickSensitivity)});
    const float master = ComfortSettings::factor(comfort::MasterVolume);
    const float music = master * ComfortSettings::factor(comfort::MusicVolume);
    const float effects = master * ComfortSettings::factor(comfort::EffectsVolume);
    // Sources start at the designed volume, so while the player keeps every volume there, there is
    // nothing to hand out once the last scaled pass has been undone.
    static bool scaled = false;
    const bool designed = music == 1.0f && effects == 1.0f;
    if (designed && !scaled) return;
    scaled = !designed;
    for (platform::AudioSource* source : world.findObjectsOfType<platform::AudioSource>(true))
        source->playerVolume = source->gameObject().compareTag("Music") ? music : effects;
}
