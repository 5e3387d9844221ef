#pragma once
// A bare player for the health and damage tests: an object named and tagged "Player" with a capsule
// mover, the health and its three sound sources, and a recorder of the level events it raises.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "core/EventRelay.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "platform/physics/CharacterController.h"
#include "player/Noct_PlayerHealth.h"
#include "tests/support/TestContext.h"

namespace skraal::test {

class LevelEventRecorder : public platform::Behaviour {
  public:
    std::vector<EventRelay::GameState> heard;
    void start() override { EventRelay::subscribe(*this, &LevelEventRecorder::record); }
    void onDestroy() override { EventRelay::unsubscribe(*this, &LevelEventRecorder::record); }
    void record(EventRelay::GameState state, platform::Behaviour&) { heard.push_back(state); }
    long failures() const {
        return std::count(heard.begin(), heard.end(), EventRelay::GameState::LeveFailed);
    }
};

class HealthRig : public ::testing::Test {
  protected:
    HealthRig()
        : player(game.world().createObject("Player")),
          mover(player.addComponent<platform::CharacterController>()),
          heart(addSource("Heart")),
          hurt(addSource("Hurt")),
          wind(addSource("Wind")),
          health(player.addComponent<Noct_PlayerHealth>()),
          events(game.world().createObject("Events").addComponent<LevelEventRecorder>()) {
        player.setTag("Player");
        health.HeartSound = &heartClip;
        health.Heart_audioSource = &heart;
        health.Hurts_audioSource = &hurt;
        health.HurtsSounds = {&hurtClip};
        health.Hurts_volume = 0.7f;
        health.Falling_audioSource = &wind;
    }

    // Frames of one physics step each.
    void steps(int count) { game.frames(count, platform::Time::kFixedStep); }

    TestContext game;
    // Ten seconds long, so a sound restarted every step never reaches its end.
    platform::AudioClip heartClip{1000, std::vector<float>(10000)};
    platform::AudioClip hurtClip{1000, std::vector<float>(10000)};
    platform::GameObject& player;
    platform::CharacterController& mover;
    platform::AudioSource& heart;
    platform::AudioSource& hurt;
    platform::AudioSource& wind;
    Noct_PlayerHealth& health;
    LevelEventRecorder& events;

  private:
    platform::AudioSource& addSource(const char* name) {
        auto& holder = game.world().createObject(name, &player.transform());
        holder.setActive(false);
        auto& source = holder.addComponent<platform::AudioSource>();
        source.playOnAwake = false;
        holder.setActive(true);
        return source;
    }
};

}  // namespace skraal::test
