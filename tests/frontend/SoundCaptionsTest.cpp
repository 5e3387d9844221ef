// Sound captions: a positioned source playing a clip of the table shows its caption with an arrow to
// the side it is heard from, in the chosen size, only while the captions setting is on.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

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

// The clips that positioned sources of the shipped content name, by the object that names them
// (AudioSource clips and the clip fields of the object's behaviours).
std::set<std::string> positionedClips(const nlohmann::json& node) {
    std::set<std::string> clips;
    if (node.is_array())
        for (const auto& item : node) clips.merge(positionedClips(item));
    if (!node.is_object()) return clips;
    bool positioned = false;
    std::set<std::string> named;
    for (const auto& component : node.value("components", nlohmann::json::array())) {
        if (component.value("class", "") == "AudioSource" && component.value("spatialBlend", 0.0) > 0.0)
            positioned = true;
        for (const auto& [field, value] : component.items())
            for (const auto& v : value.is_array() ? value : nlohmann::json::array({value}))
                if (v.is_string() && v.get<std::string>().starts_with("sfx/"))
                    named.insert(v.get<std::string>());
    }
    if (positioned) clips.merge(named);
    for (const auto& [key, value] : node.items())
        if (key != "components") clips.merge(positionedClips(value));
    return clips;
}

// A player who reads the captions learns of every positioned sound the levels make (but for the lamps
// and the radio they work themselves), and every caption names a sound the game can make.
TEST_F(SoundCaptionsTest, TheTableCoversThePositionedSoundsOfTheShippedLevels) {
    const std::set<std::string> playersOwn{"sfx/lamp_switch", "sfx/notification", "sfx/wind"};
    for (const char* file :
         {"scenes/GamePlay.json", "scenes/ZombieArena.json", "templates/BoatStages.json"}) {
        std::ifstream in(std::string(SKRAAL_CONTENT_DIR) + "/" + file);
        ASSERT_TRUE(in) << file;
        for (const std::string& clip : positionedClips(nlohmann::json::parse(in))) {
            if (playersOwn.contains(clip)) continue;
            EXPECT_NE(hud.getComponent<SoundCaptions>()->captionOf(clip), nullptr)
                << clip << " of " << file << " has no caption";
        }
    }
    for (const SoundCaption& caption : captions)
        EXPECT_NE(game.context().assets().get<platform::AudioClip>(caption.clip), nullptr) << caption.clip;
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
