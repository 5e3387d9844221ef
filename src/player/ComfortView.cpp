/*
 * Reads the stored comfort settings and writes them to the main camera, the input and the audio
 * sources of the world. The static apply leaves the follower's record alone, so the next follow
 * hands changed volumes out once more, to the same effect. Going through the sources is the larger
 * job, and follow skips it when nothing can have changed.
 */
#include "player/ComfortView.h"

#include "core/ComfortSettings.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/World.h"
#include "platform/render/Camera.h"

void ComfortView::apply(platform::World& world) {
    applyView(world);
    applyVolumes(world, storedVolumes());
}

void ComfortView::follow(platform::World& world) {
    applyView(world);
    const Volumes volumes = storedVolumes();
    const platform::InstanceId newest = platform::Object::newestInstanceId();
    const bool madeSince = newest != newestSeen_;
    newestSeen_ = newest;
    // With music stored at 0.5, any new object leads to another pass over the sources.
    if (volumes == given_ && (volumes.designed() || !madeSince)) return;
    given_ = volumes;
    applyVolumes(world, volumes);
}

ComfortView::Volumes ComfortView::storedVolumes() {
    // Master scales both shares: factors of 0.5 for master and 0.8 for music give 0.4.
    const float master = ComfortSettings::factor(comfort::MasterVolume);
    return {master * ComfortSettings::factor(comfort::MusicVolume),
            master * ComfortSettings::factor(comfort::EffectsVolume)};
}

void ComfortView::applyView(platform::World& world) {
    if (platform::Camera* camera = platform::Camera::main()) {
        camera->fieldOfViewScale = ComfortSettings::fieldOfViewScale();
        camera->exposure = 1.0f + static_cast<float>(ComfortSettings::read(comfort::Brightness)) / 100.0f;
    }
    world.input().setLookSpeed({ComfortSettings::factor(comfort::MouseSensitivity),
                                ComfortSettings::factor(comfort::StickSensitivity)});
}

void ComfortView::applyVolumes(platform::World& world, Volumes volumes) {
    for (platform::AudioSource* source : world.findObjectsOfType<platform::AudioSource>(true))
        source->playerVolume = source->gameObject().compareTag("Music") ? volumes.music : volumes.effects;
}
