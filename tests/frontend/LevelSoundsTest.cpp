// The island's own sound manager: the level's buttons click and the fuel hint plays the boat sound.
#include <gtest/gtest.h>

#include "core/EventRelay.h"
#include "frontend/SoundManager.h"
#include "level/UIController.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// Runs the island with its real sound manager and checks which clips its audio source was asked to
// play. One sound is raised through the event relay, the other by calling the level's pause
// handler directly. Raiser is an empty behaviour because the relay call needs a component as
// sender.
class Raiser : public platform::Behaviour {};

bool sounded(const platform::AudioSource& source, const platform::AudioClip* clip) {
    // Clips are matched by pointer, so an equal clip loaded separately would not count.
    for (const auto& shot : source.oneShots())
        if (shot.clip == clip) return true;
    return false;
}

TEST(LevelSounds, TheIslandClicksAndPlaysTheBoatSound) {
    TestContext game;
    game.context().scenes().loadNow("GamePlay");
    game.frames(1);
    SoundManager* sounds = SoundManager::_Instance();
    ASSERT_NE(sounds, nullptr) << "the island has a sound manager of its own";
    ASSERT_NE(sounds->_audioSource.get(), nullptr);
    ASSERT_NE(sounds->boatSound, nullptr);
    ASSERT_NE(sounds->buttonSound, nullptr);

    auto& raiser = game.world().createObject("Raiser").addComponent<Raiser>();
    EventRelay::objectEvent(Skraal::ObjectNames::FUEL, raiser);
    EXPECT_TRUE(sounded(*sounds->_audioSource.get(), sounds->boatSound));

    game.world().findObjectOfType<UIController>()->pause();
    EXPECT_TRUE(sounded(*sounds->_audioSource.get(), sounds->buttonSound));
}

}  // namespace
}  // namespace skraal::test
