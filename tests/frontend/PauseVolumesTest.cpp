// The pause manager hands the player's volumes to the sound sources: when they change, and when new
// sources may have come (something was made since its last look), not by going over every source each
// frame. What it gave last is its own, so two games run side by side keep to their own sources.
#include <gtest/gtest.h>

#include "core/ComfortSettings.h"
#include "frontend/Noct_PauseManager.h"
#include "platform/Audio.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

platform::AudioSource& source(platform::World& world, const char* name, const char* tag = nullptr) {
    platform::GameObject& object = world.createObject(name);
    if (tag) object.setTag(tag);
    return object.addComponent<platform::AudioSource>();
}

void placePauseManager(platform::World& world) {
    world.createObject("PauseMenu").addComponent<Noct_PauseManager>();
}

TEST(PauseVolumes, TheVolumesReachTheSourcesWhenTheyChangeOrNewSourcesMayHaveCome) {
    TestContext game;
    platform::World& world = game.world();
    placePauseManager(world);
    auto& music = source(world, "Music", "Music");
    auto& steps = source(world, "Steps");
    ComfortSettings::write(comfort::MasterVolume, 50);
    game.frames(1);
    EXPECT_FLOAT_EQ(music.playerVolume, 0.5f);
    EXPECT_FLOAT_EQ(steps.playerVolume, 0.5f);

    // A value no setting gives: it stays only if nobody goes over the sources again.
    steps.playerVolume = 0.25f;
    game.frames(5);
    EXPECT_FLOAT_EQ(steps.playerVolume, 0.25f)
        << "nothing changed and nothing came: no pass over the sources";

    auto& spawned = source(world, "Growl");
    game.frames(1);
    EXPECT_FLOAT_EQ(spawned.playerVolume, 0.5f) << "a source made during play hears the volumes at once";

    ComfortSettings::write(comfort::MusicVolume, 40);
    game.frames(1);
    EXPECT_FLOAT_EQ(music.playerVolume, 0.2f);
    EXPECT_FLOAT_EQ(steps.playerVolume, 0.5f);
    EXPECT_FLOAT_EQ(spawned.playerVolume, 0.5f);

    ComfortSettings::write(comfort::MasterVolume, 100);
    ComfortSettings::write(comfort::MusicVolume, 100);
    game.frames(1);
    for (auto* s : {&music, &steps, &spawned}) EXPECT_FLOAT_EQ(s->playerVolume, 1.0f) << "back as designed";
}

// Two games in one process, stepped in turn, as a benchmark plays the game beside the plain library. The
// settings are the ones of the game made last; what each pause manager gave its own sources is its own.
TEST(PauseVolumes, EachGameKeepsToWhatItGaveItsOwnSources) {
    TestContext first;
    TestContext second;
    placePauseManager(first.world());
    placePauseManager(second.world());
    auto& firstSteps = source(first.world(), "Steps");
    auto& secondSteps = source(second.world(), "Steps");

    ComfortSettings::write(comfort::MasterVolume, 50);
    first.frames(1);
    second.frames(1);
    ASSERT_FLOAT_EQ(firstSteps.playerVolume, 0.5f);
    ASSERT_FLOAT_EQ(secondSteps.playerVolume, 0.5f);

    ComfortSettings::write(comfort::MasterVolume, 100);
    second.frames(1);
    first.frames(1);
    EXPECT_FLOAT_EQ(secondSteps.playerVolume, 1.0f);
    EXPECT_FLOAT_EQ(firstSteps.playerVolume, 1.0f) << "the other game's pass does not stand for this one's";
}

}  // namespace
}  // namespace skraal::test
