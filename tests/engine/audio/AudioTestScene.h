#pragma once
// A running game with the silent audio service, a listener at the origin and clips of known length.
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioService.h"
#include "platform/Asset.h"
#include "platform/Audio.h"
#include "platform/Transform.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class AudioTestScene {
  public:
    AudioTestScene() { listener = &world().createObject("Ears").addComponent<platform::AudioListener>(); }

    platform::World& world() { return game.world(); }
    engine::AudioService& audio() { return dynamic_cast<engine::AudioService&>(world().audio()); }

    // A clip of `seconds` at 1000 samples per second, every sample `value`.
    platform::AudioClip& clip(float seconds, float value = 0.5f) {
        auto made = std::make_unique<platform::AudioClip>(
            1000, std::vector<float>(static_cast<std::size_t>(seconds * 1000.0f + 0.5f), value));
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
