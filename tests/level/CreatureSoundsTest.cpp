// A creature's footsteps follow how fast it covers the ground: one per stride, none while it stands.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "level/CreatureSounds.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Time.h"
#include "platform/World.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

// A walking speed and the steps expected in ten seconds. With a stride of 1.5 m and the first step
// at 0.75 m, 0.5 m/s covers 5 m and steps at 0.75, 2.25 and 3.75 m, which makes 3.
struct StrideCase {
    float speed;
    int steps;
};

// GoogleTest finds this by argument lookup and prints the speed in its messages instead of the raw
// bytes of the struct.
void PrintTo(const StrideCase& c, std::ostream* out) {
    *out << c.speed << " m/s";
}

class CreatureStride : public ::testing::TestWithParam<StrideCase> {
  protected:
    CreatureSounds& creature() {
        platform::GameObject& object = game.world().createObject("Walker");
        // The object stays inactive until the source, the stride and the clips are set, so the
        // components wake up fully configured.
        object.setActive(false);
        auto& source = object.addComponent<platform::AudioSource>();
        source.playOnAwake = false;
        source.spatialBlend = 1;
        auto& c = object.addComponent<CreatureSounds>();
        c.strideLength = {1.5f};
        for (const char* clip : {"sfx/monster_step_01", "sfx/monster_step_02"})
            c.stepSounds.push_back(game.world().assets().get<platform::AudioClip>(clip));
        object.setActive(true);
        return c;
    }
    TestContext game;
};

// Ten seconds along a straight line, moved every frame as an agent is; the first step falls half a
// stride after setting off.
TEST_P(CreatureStride, OneStepPerStride) {
    CreatureSounds& c = creature();
    auto* source = c.getComponent<platform::AudioSource>();
    const int frames = 600;
    int heard = 0;
    for (int i = 0; i < frames; ++i) {
        // Falls back to a sixtieth of a second while the clock has no frame time yet; otherwise
        // the first move would have no length.
        const float dt = game.world().time().deltaTime() > 0 ? game.world().time().deltaTime() : 1.0f / 60;
        c.transform().setPosition(c.transform().position() + platform::Vector3{GetParam().speed * dt, 0, 0});
        // The list is compared around a single frame. Even at 6 m/s a frame covers about 0.1 m,
        // far less than a stride, so at most one step is due in it.
        const std::size_t before = source->oneShots().size();
        game.frames(1);
        if (source->oneShots().size() > before) ++heard;
    }
    EXPECT_EQ(c.stepsTaken(), GetParam().steps);
    EXPECT_EQ(heard, GetParam().steps) << "each step is a one-shot on the creature's own source";
}

INSTANTIATE_TEST_SUITE_P(Speeds, CreatureStride,
                         ::testing::Values(StrideCase{0.0f, 0}, StrideCase{0.5f, 3}, StrideCase{1.5f, 10},
                                           StrideCase{3.6f, 24}, StrideCase{6.0f, 40}));

// A plain TEST_F on the parameterised fixture, so GetParam() must not be called here. The climb
// adds up to 6 m, four strides' worth if height counted.
TEST_F(CreatureStride, ClimbingOrAJumpToANewPlaceIsNoStep) {
    CreatureSounds& c = creature();
    for (int i = 0; i < 60; ++i) {
        c.transform().setPosition(c.transform().position() + platform::Vector3{0, 0.1f, 0});
        game.frames(1);
    }
    EXPECT_EQ(c.stepsTaken(), 0) << "rising in place";
    // 100 m within one frame is a change of place, not walking.
    c.transform().setPosition({100, 0, 0});
    game.frames(1);
    EXPECT_EQ(c.stepsTaken(), 0) << "put somewhere else";
}

TEST_F(CreatureStride, ASilencedSourceTakesNoOneShots) {
    CreatureSounds& c = creature();
    c.getComponent<platform::AudioSource>()->setEnabled(false);
    // 12 m of walking, several strides long, so steps are due although the source is off.
    for (int i = 0; i < 120; ++i) {
        c.transform().setPosition(c.transform().position() + platform::Vector3{0.1f, 0, 0});
        game.frames(1);
    }
    EXPECT_GT(c.stepsTaken(), 0);
    EXPECT_FALSE(game.log().contains("one-shot")) << "no warning for a source switched off";
}

}  // namespace
}  // namespace skraal::test
