// Sound captions: a positioned source playing a clip of the table shows its caption with an arrow to
// the side it is heard from, in the chosen size, only while the captions setting is on.
#include <gtest/gtest.h>

#include <string>

#include "core/ComfortSettings.h"
#include "frontend/SoundCaptions.h"
#include "platform/Asset.h"
#include "platform/Audio.h"
#include "platform/Prefs.h"
#include "platform/Transform.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "tests/support/TestContext.h"

namespace skraal::test {
namespace {

using platform::Vector3;

class SoundCaptionsTest : public ::testing::Test {
  protected:
    SoundCaptionsTest() {
        // The listener faces +x.
        listener.addComponent<platform::AudioListener>();
        listener.transform().setRotation(platform::Quaternion::euler({0, 90, 0}));
        hud.addComponent<platform::Text>();
        auto* prototype = game.context().assets().prototype("SoundCaptions");
        EXPECT_NE(prototype, nullptr);
        captions = prototype->getComponent<SoundCaptions>()->captions;
        hud.addComponent<SoundCaptions>().captions = captions;
        ComfortSettings::write(comfort::Captions, 1);
    }
    platform::AudioSource& source(const char* clip, Vector3 where, float spatialBlend = 1) {
        platform::GameObject& object = game.world().createObject("Source");
        object.transform().setPosition(where);
        auto& s = object.addComponent<platform::AudioSource>();
        s.playOnAwake = false;
        s.spatialBlend = spatialBlend;
        s.clip = game.context().assets().get<platform::AudioClip>(clip);
        EXPECT_NE(s.clip, nullptr) << clip;
        s.play();
        return s;
    }
    std::string shown() { return hud.getComponent<platform::Text>()->text; }

    TestContext game;
    platform::GameObject& listener = game.world().createObject("Listener");
    platform::GameObject& hud = game.world().createObject("Captions");
    std::vector<SoundCaption> captions;
};

TEST_F(SoundCaptionsTest, TheCaptionPointsToTheSideTheSourceIsHeardFrom) {
    // The listener faces +x: its left is +z, its right -z, behind it -x.
    const struct {
        Vector3 where;
        const char* line;
    } cases[] = {
        {{0, 0, 6}, "<- Monster steps"},
        {{0, 0, -6}, "Monster steps ->"},
        {{6, 0, 1}, "^ Monster steps"},
        {{-6, 0, -1}, "v Monster steps (behind)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto& s = source("sfx/monster_step", c.where);
        game.frames(1);
        EXPECT_EQ(shown(), c.line);
        EXPECT_TRUE(game.log().contains(std::string("Caption: ") + c.line));
        s.stop();
        game.frames(1);
        EXPECT_EQ(shown(), "") << "gone with the sound";
        game.world().destroy(s.gameObject());
    }
}

TEST_F(SoundCaptionsTest, OnlyHeardPositionedSoundsOfTheTableAreCaptioned) {
    source("sfx/door_open", {0, 0, 3});
    source("sfx/button", {0, 0, 3});            // not in the table
    source("sfx/monster_growl", {0, 0, 3}, 0);  // not positioned: the player's own sounds
    source("sfx/footstep_wood_02", {0, 0, -3}).stop();
    source("sfx/monster_scream", {0, 0, 30}).volume = 0.5f;  // 0.5 × 1 / 30: too far to be heard
    game.frames(1);
    EXPECT_EQ(shown(), "<- Door opens");
    auto& steps = source("sfx/footstep_wood_02", {0, 0, -3});
    game.frames(1);
    EXPECT_EQ(shown(), "<- Door opens\nFootsteps ->") << "a variation of a clip has its caption";
    steps.mute = true;
    game.frames(1);
    EXPECT_EQ(shown(), "<- Door opens");
}

TEST_F(SoundCaptionsTest, TheSettingSwitchesThemAndSetsTheirSize) {
    source("sfx/breath", {0, 0, 3});
    const struct { int size, font; } sizes[] = {{1, 22}, {2, 30}, {3, 40}};
    for (const auto& s : sizes) {
        ComfortSettings::write(comfort::CaptionSize, s.size);
        game.frames(1);
        EXPECT_EQ(hud.getComponent<platform::Text>()->fontSize, s.font);
    }
    EXPECT_EQ(shown(), "<- Heavy breathing");
    ComfortSettings::write(comfort::Captions, 0);
    game.frames(1);
    EXPECT_EQ(shown(), "");
}

TEST(SoundCaptionTable, AVariationIsTheClipAndAnUnderscoreAndANumber) {
    const SoundCaption steps{"sfx/footstep_wood", "Footsteps"};
    EXPECT_TRUE(steps.names("sfx/footstep_wood"));
    EXPECT_TRUE(steps.names("sfx/footstep_wood_03"));
    EXPECT_FALSE(steps.names("sfx/footstep_wood_"));
    EXPECT_FALSE(steps.names("sfx/footstep_woodland"));
    EXPECT_FALSE(steps.names("sfx/footstep_wood_x1"));
}

}  // namespace
}  // namespace skraal::test
