/*
 * Checks the clips that are synthesised from named recipes, and the way they are made on demand
 * and handed out by the asset store. Two tests walk recipeNames(), so a new recipe is covered as
 * soon as it is listed there. loopsSeamlessly() splits the recipes: a one-off sound has to fade
 * out by its last sample, while a bed has to join its end to its start. The other tests cover
 * lengths, numbered variations and names that must be turned away.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipGenerator.h"
#include "platform/Audio.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using engine::ClipGenerator;

TEST(ClipGenerator, EveryRecipeIsAudibleBoundedAndTheSameEachTime) {
    for (std::string_view name : ClipGenerator::recipeNames()) {
        auto first = ClipGenerator::generate(name);
        auto second = ClipGenerator::generate(name);
        ASSERT_NE(first, nullptr) << name;
        EXPECT_EQ(first->frequency(), ClipGenerator::kFrequency);
        // Compared sample by sample, so a recipe whose noise carried state over from one call to
        // the next would fail here.
        EXPECT_EQ(first->samples(), second->samples()) << name;
        float peak = 0.0f;
        for (float v : first->samples()) {
            // This has to come before the peak: std::max keeps the old peak when v is NaN, so a
            // NaN would slip past both bounds below.
            ASSERT_TRUE(std::isfinite(v)) << name;
            peak = std::max(peak, std::abs(v));
        }
        EXPECT_GT(peak, 0.05f) << name << " is silent";
        EXPECT_LE(peak, 1.0f) << name;
        // A bed's end leads into its start instead (BedsLoopWithoutASeam).
        if (!ClipGenerator::loopsSeamlessly(name)) {
            // Playback drops to silence after the last sample, and a large last value would make
            // that drop audible.
            EXPECT_LT(std::abs(first->samples().back()), 0.01f) << name << " ends on a click";
        }
    }
}

struct LengthCase {
    const char* name;
    float seconds;
};

void PrintTo(const LengthCase& c, std::ostream* out) {
    *out << c.name;
}

class GeneratedLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(GeneratedLength, MatchesTheSound) {
    auto clip = ClipGenerator::generate(GetParam().name);
    ASSERT_NE(clip, nullptr);
    // A clip holds a whole number of samples, so its length may miss the wanted time by up to one
    // sample. A variation keeps the length of its base, as footstep_grass_03 shows with the same
    // 0.22 s as footstep_grass.
    EXPECT_NEAR(clip->length(), GetParam().seconds, 1.0f / ClipGenerator::kFrequency);
}

// The heartbeat and the wind loop, so their lengths are their periods.
INSTANTIATE_TEST_SUITE_P(Cases, GeneratedLength,
                         ::testing::Values(LengthCase{"heartbeat", 1.0f}, LengthCase{"wind", 6.0f},
                                           LengthCase{"shot", 0.6f}, LengthCase{"door_close", 0.8f},
                                           LengthCase{"footstep_grass", 0.22f},
                                           LengthCase{"footstep_grass_03", 0.22f},
                                           LengthCase{"monster_growl_1", 2.5f}));

TEST(ClipGenerator, VariationsSoundDifferent) {
    auto base = ClipGenerator::generate("footstep_wood");
    auto one = ClipGenerator::generate("footstep_wood_01");
    auto two = ClipGenerator::generate("footstep_wood_02");
    EXPECT_NE(base->samples(), one->samples());
    EXPECT_NE(one->samples(), two->samples());
    EXPECT_EQ(one->samples(), ClipGenerator::generate("footstep_wood_1")->samples())
        << "01 and 1 are one variation";
}

// Among the near misses are a recipe name cut short, a trailing underscore without a number, a
// number without a recipe, a number of four digits and a suffix that is not a number.
TEST(ClipGenerator, UnknownNamesMakeNothing) {
    for (const char* name :
         {"", "nothing", "footstep", "footstep_grass_", "_01", "footstep_grass_1234", "shot_x"})
        EXPECT_EQ(ClipGenerator::generate(name), nullptr) << name;
}

TEST(ClipGenerator, AssetStoreServesGeneratedClipsOnce) {
    TestContext game;
    auto* clip = game.world().assets().get<platform::AudioClip>("sfx/heartbeat");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->id(), "sfx/heartbeat");
    // The second request returns the very same object, so holders of the pointer share one clip.
    EXPECT_EQ(game.world().assets().get<platform::AudioClip>("sfx/heartbeat"), clip);
    EXPECT_EQ(game.world().assets().get<platform::AudioClip>("sfx/no_such_sound"), nullptr);
    EXPECT_TRUE(game.log().contains("no generated asset \"sfx/no_such_sound\""));
}

}  // namespace
}  // namespace skraal::test

namespace {

// Loading a clip costs nothing until it is played: its length is known, its samples are made once, on
// first use, and there are as many as it promised.
TEST(LazyClip, IsSynthesisedOnceOnFirstUseToItsPromisedLength) {
    // The maker below captures this by reference, so it has to be declared before the clip and
    // outlive it.
    int made = 0;
    // 50 samples at 100 per second promise 0.5 s. The maker returns 70 on purpose, to show that
    // the surplus is cut off and the promise holds.
    platform::AudioClip clip(100, 50, [&made] {
        ++made;
        return std::vector<float>(70, 0.25f);
    });
    EXPECT_FLOAT_EQ(clip.length(), 0.5f);
    EXPECT_EQ(clip.sampleCount(), 50);
    // Length and sample count come from the promise, so asking for them has not run the maker.
    EXPECT_EQ(made, 0);
    EXPECT_EQ(clip.samples().size(), 50u);
    EXPECT_EQ(clip.samples().front(), 0.25f);
    EXPECT_EQ(made, 1);
    auto generated = skraal::engine::ClipGenerator::generate("heartbeat");
    ASSERT_NE(generated, nullptr);
    EXPECT_EQ(static_cast<std::size_t>(generated->sampleCount()), generated->samples().size());
}

}  // namespace

namespace skraal::test {
namespace {

// A bed plays on and on: where its end leads back into its start there is no seam to hear, neither a
// jump (a click) nor a change of level (a pulse every loop).
TEST(ClipGenerator, BedsLoopWithoutASeam) {
    // Counted so that the test cannot pass by skipping every recipe.
    int beds = 0;
    for (std::string_view name : ClipGenerator::recipeNames()) {
        if (!ClipGenerator::loopsSeamlessly(name)) continue;
        ++beds;
        const auto clip = ClipGenerator::generate(name);
        const std::vector<float>& s = clip->samples();
        // The largest step between neighbouring samples is the bed's own yardstick: a jump at the
        // loop point no larger than that does not stand out.
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < s.size(); ++i)
            largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep) << name << " clicks at its loop point";
        // A tenth of a second of samples at each end. A bed must be at least that long, because
        // s.size() - edge is unsigned and would wrap around.
        const std::size_t edge = ClipGenerator::kFrequency / 10;
        // The root mean square over that stretch, summed in double so that thousands of small
        // squares do not lose precision.
        auto level = [&](std::size_t from) {
            double sum = 0.0;
            for (std::size_t i = from; i < from + edge; ++i) sum += s[i] * s[i];
            return std::sqrt(sum / static_cast<double>(edge));
        };
        const double start = level(0);
        const double end = level(s.size() - edge);
        // The start may be 0.65 to 1.35 times as loud as the end: levels of 0.13 and 0.10 pass,
        // 0.14 and 0.10 do not.
        EXPECT_NEAR(start / end, 1.0, 0.35) << name << " swells or dips at its loop point";
    }
    EXPECT_GE(beds, 4) << "wind, sea, the lamp's hum and the boat's engine";
    for (const char* bed : {"wind", "sea", "lamp_buzz", "boat_engine"})
        EXPECT_TRUE(ClipGenerator::loopsSeamlessly(bed)) << bed;
}

// The sounds the island needs are there: the ground underfoot, the sea, drawers, the monster's
// breath, the zombies' steps.
TEST(ClipGenerator, TheIslandsSoundsAreRecipes) {
    // Just the existence of these names is checked; loudness and bounds are tested in the walk
    // over recipeNames().
    for (const char* name :
         {"footstep_sand", "footstep_metal", "footstep_grass", "footstep_wood", "sea", "drawer_open",
          "drawer_close", "monster_breath", "monster_step", "zombie_step", "zombie_groan", "heartbeat"})
        EXPECT_NE(ClipGenerator::generate(name), nullptr) << name;
}

}  // namespace
}  // namespace skraal::test
