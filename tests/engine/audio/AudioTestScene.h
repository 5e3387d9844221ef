#pragma once
// A running game with the audio service (silent, or on the sound device given), a listener at the
// origin looking along z, and clips of known length.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "engine/audio/InstallAudio.h"
#include "engine/audio/SoundDevice.h"
#include "platform/Asset.h"
#include "platform/Audio.h"
#include "platform/Transform.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class AudioTestScene {
  public:
    explicit AudioTestScene(std::unique_ptr<engine::SoundDevice> device = nullptr) {
        if (device) engine::installAudio(game.context(), std::move(device));
        listener = &world().createObject("Ears").addComponent<platform::AudioListener>();
    }

    platform::World& world() { return game.world(); }
    engine::AudioService& audio() { return dynamic_cast<engine::AudioService&>(world().audio()); }

    // A clip of `seconds` at 1000 samples per second, every sample `value`.
    platform::AudioClip& clip(float seconds, float value = 0.5f) {
        return add(std::make_unique<platform::AudioClip>(
            1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), value)));
    }
    platform::AudioClip& add(std::unique_ptr<platform::AudioClip> made) {
        return static_cast<platform::AudioClip&>(
            world().assets().add("test/clip" + std::to_string(++clips_), std::move(made)));
    }

    // A source that does not start by itself, at a position.
    platform::AudioSource& source(platform::AudioClip* withClip, platform::Vector3 position = {}) {
        platform::GameObject& object = world().createObject("Source");
        object.setActive(false);
        object.transform().setPosition(position);
        auto& s = object.addComponent<platform::AudioSource>();
        s.clip = withClip;
        s.playOnAwake = false;
        object.setActive(true);
        return s;
    }

    TestContext game;
    platform::AudioListener* listener = nullptr;

  private:
    int clips_ = 0;
};

}  // namespace skraal::test
