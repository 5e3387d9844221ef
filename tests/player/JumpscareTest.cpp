/*
 * Checks that sound, picture and animated scares fire when their volume meets the player, stay
 * quiet while still running, and fire again or not as configured. The fixture moves the volume
 * onto the player and away again instead of walking the player, so each entry is a controlled
 * event. Firings are counted in two ways, by shake strengths recorded on the player and by log
 * lines. The last test stands apart and checks how a billboard turns to the camera.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Audio.h"
#include "platform/animation/ClipAnimation.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/Noct_AnimatedJumpscare.h"
#include "player/Noct_Billboard.h"
#include "player/Noct_CameraShake.h"
#include "player/Noct_Jumpscare2D.h"
#include "player/Noct_SoundJumpscare.h"
#include "tests/player/PlayerRig.h"

namespace skraal::test {
namespace {

// Stands in for the camera shake on the player: records the strengths asked of it.
class ShakeRecorder : public platform::Behaviour {
  public:
    std::vector<float> shakes;
    void Shake(float value) { shakes.push_back(value); }
};

}  // namespace
}  // namespace skraal::test

// Makes the recorder's Shake known by name, so a scare that sends its shake to the player object
// reaches it without knowing the type. The class sits in an unnamed namespace but can still be
// named from here, within the same source file.
SKRAAL_CLASS_AS(skraal::test::ShakeRecorder, "ShakeRecorder") {
    c.base<platform::Behaviour>();
    c.method("Shake", &skraal::test::ShakeRecorder::Shake);
}

namespace skraal::test {
namespace {

// Call scareVolume() before stepInto() or stepOut(), since both move the object it stores in
// scare. The player has its own camera shake as well as the recorder.
class JumpscareTest : public PlayerRig {
  protected:
    JumpscareTest() {
        floor();
        player = &spawnPlayer().gameObject();
        shakes = &player->addComponent<ShakeRecorder>();
        // Lets the player settle on the floor before a volume is placed at its position.
        game.frames(30);
    }
    // A scare volume far off; stepInto() brings it around the player, stepOut() takes it away again.
    platform::GameObject& scareVolume() {
        // Created at the far spot, so that nothing fires while a test is still configuring the
        // scare.
        scare = &volume("Scare", kAway, {3, 3, 3});
        scare->addComponent<platform::AudioSource>().playOnAwake = false;
        return *scare;
    }
    void stepInto() {
        scare->transform().setPosition(player->transform().position());
        // A few frames let the physics notice the moved volume; the same holds for leaving it.
        game.frames(3);
    }
    void stepOut() {
        scare->transform().setPosition(kAway);
        game.frames(3);
    }
    // Counts only scares with ShakeEffect on; for the others use loggedFirings().
    int fired() const { return static_cast<int>(shakes->shakes.size()); }
    // Each firing is logged once with the volume's name.
    int loggedFirings() {
        int count = 0;
        for (const auto& record : game.log().records()) count += record.text == "Jumpscare Scare" ? 1 : 0;
        return count;
    }

    static constexpr platform::Vector3 kAway{0, 1, 30};
    platform::GameObject* player = nullptr;
    platform::GameObject* scare = nullptr;
    ShakeRecorder* shakes = nullptr;
    // 2.5 seconds.
    platform::AudioClip scream{1000, std::vector<float>(2500, 0.1f)};
};

// Each scare, entered three times: at once again, then again once it is over.
struct Scare {
    const char* name;
    bool once;
    int firedAfterItIsOver;
};

class SoundJumpscareTest : public JumpscareTest, public ::testing::WithParamInterface<Scare> {};

TEST_P(SoundJumpscareTest, FiresOnEntryAndIgnoresEntriesWhileItsSoundPlays) {
    Noct_SoundJumpscare& sound = scareVolume().addComponent<Noct_SoundJumpscare>();
    sound.JumpscareSound = &scream;
    sound.JumpscareVolume = 0.9f;
    sound.ShakeEffect = true;
    sound.ShakeValue = 0.4f;
    // When set, the volume stops reacting after its first firing, so the third entry adds nothing.
    sound.deactivateColliderAfterCollision = GetParam().once;
    game.frames(1);
    // Taken from the clip, 2500 samples at 1000 per second, once a frame has run. The clip
    // therefore has to be assigned before that frame.
    EXPECT_FLOAT_EQ(sound.audio_lenght, 2.5f);
    stepInto();
    ASSERT_EQ(fired(), 1);
    EXPECT_EQ(shakes->shakes[0], 0.4f);
    ASSERT_EQ(sound.audio_source->oneShots().size(), 1u);
    EXPECT_EQ(sound.audio_source->oneShots()[0].volumeScale, 0.9f);
    EXPECT_TRUE(sound.active);
    stepOut();
    stepInto();
    EXPECT_EQ(fired(), 1) << "the sound still plays";
    stepOut();
    // Together with the steps since the firing, these frames outlast the 2.5 second clip, so the
    // scare is ready again.
    game.frames(160);
    EXPECT_FALSE(sound.active);
    stepInto();
    EXPECT_EQ(fired(), GetParam().firedAfterItIsOver);
    EXPECT_EQ(loggedFirings(), GetParam().firedAfterItIsOver);
}

// The lambda turns the name field into the test's suffix, so it must be unique and hold only
// characters allowed in a test name.
INSTANTIATE_TEST_SUITE_P(Jumpscare, SoundJumpscareTest,
                         ::testing::Values(Scare{"Repeats", false, 2}, Scare{"Once", true, 1}),
                         [](const auto& scare) { return std::string(scare.param.name); });

class PictureJumpscareTest : public JumpscareTest, public ::testing::WithParamInterface<Scare> {};

TEST_P(PictureJumpscareTest, FlashesThePictureForItsTimeThenShowsTheEmptyOne) {
    auto& canvas = world().createObject("Canvas");
    canvas.addComponent<platform::Canvas>();
    // The scare is given no reference to this image, so the object's name and its place under the
    // canvas matter.
    auto& picture =
        world().createObject("Jumpscare_sprite", &canvas.transform()).addComponent<platform::Image>();
    platform::Sprite face, empty;
    Noct_Jumpscare2D& flash = scareVolume().addComponent<Noct_Jumpscare2D>();
    flash.jumpScareSprite = &face;
    flash.nullSprite = &empty;
    flash.spritePosition = {10, 20};
    flash.spriteScale = {2, 3};
    flash.spriteColor = {1, 0, 0, 1};
    flash.showFor = 1.0f;
    flash.JumpscareSound = &scream;
    flash.ShakeEffect = true;
    flash.deactivateColliderAfterCollision = GetParam().once;
    game.frames(1);
    stepInto();
    EXPECT_EQ(picture.sprite, &face);
    EXPECT_EQ(picture.color, (platform::Color{1, 0, 0, 1}));
    // The test sets only x and y; the depth of 0.3 and the z scale of 1 come from the scare
    // itself.
    EXPECT_EQ(picture.transform().localPosition(), (platform::Vector3{10, 20, 0.3f}));
    EXPECT_EQ(picture.transform().localScale(), (platform::Vector3{2, 3, 1}));
    EXPECT_EQ(scare->getComponent<platform::AudioSource>()->oneShots().size(), 1u);
    stepOut();
    stepInto();
    EXPECT_EQ(fired(), 1) << "the picture still shows";
    stepOut();
    // The steps since the firing already used nine frames; with these 60 the 1 second of showFor
    // is over.
    game.frames(60);
    EXPECT_EQ(picture.sprite, &empty);
    stepInto();
    EXPECT_EQ(fired(), GetParam().firedAfterItIsOver);
    EXPECT_EQ(loggedFirings(), GetParam().firedAfterItIsOver);
}

INSTANTIATE_TEST_SUITE_P(Jumpscare, PictureJumpscareTest,
                         ::testing::Values(Scare{"Repeats", false, 2}, Scare{"Once", true, 1}),
                         [](const auto& scare) { return std::string(scare.param.name); });

TEST_F(JumpscareTest, TheRigsCameraShakeAnswersAScare) {
    // No clip is assigned here, so the shake must work without a sound.
    Noct_SoundJumpscare& sound = scareVolume().addComponent<Noct_SoundJumpscare>();
    sound.ShakeEffect = true;
    sound.ShakeValue = 0.3f;
    game.frames(1);
    stepInto();
    auto* shake = player->getComponent<Noct_CameraShake>();
    ASSERT_NE(shake, nullptr) << "the shake sits on the object the scares send to";
    // The strength arrives unchanged in the real shake component, which shares the player object
    // with the recorder.
    EXPECT_EQ(shake->shakeStrength, 0.3f);
}

TEST_F(JumpscareTest, AnAnimatedScareWithoutACameraEffectStillPlaysBothAnimationsAndTheSound) {
    platform::AnimationClip lunge, slam;
    lunge.name = "Lunge";
    slam.name = "Slam";
    // Far longer than the scare's Time of 1 second, so both clips are still running when they are
    // checked after the entry.
    lunge.length = slam.length = 5;
    auto& figure = world().createObject("Figure");
    auto& figureClips = figure.addComponent<platform::ClipAnimation>();
    figureClips.addClip(lunge);
    Noct_AnimatedJumpscare& animated = scareVolume().addComponent<Noct_AnimatedJumpscare>();
    auto& ownClips = scare->addComponent<platform::ClipAnimation>();
    ownClips.addClip(slam);
    animated.AnimatedObject = &figure;
    animated.ObjectAnimation = "Lunge";
    animated.MainAnimation = "Slam";
    animated.JumpscareSound = &scream;
    animated.Time = 1.0f;
    animated.deactivateColliderAfterCollision = true;
    game.frames(1);
    EXPECT_FALSE(figureClips.isPlaying("Lunge")) << "held still until the player comes";
    stepInto();
    EXPECT_TRUE(figureClips.isPlaying("Lunge"));
    EXPECT_TRUE(ownClips.isPlaying("Slam"));
    EXPECT_TRUE(scare->getComponent<platform::AudioSource>()->clipPlaying());
    EXPECT_TRUE(animated.active);
    // Enough to pass the 1 second of Time, after which active drops although the 5 second
    // animations have not ended.
    game.frames(70);
    EXPECT_FALSE(animated.active);
    stepOut();
    stepInto();
    EXPECT_FALSE(animated.active) << "its volume fired once";
    // Read from the log because ShakeEffect is left unset in this test.
    EXPECT_EQ(loggedFirings(), 1);
}

TEST_F(JumpscareTest, ABillboardTurnsAboutItsUprightToFaceTheCamera) {
    auto& board = world().createObject("Board");
    // Placed well off the camera in x and z, and near the floor, so a board that also tilted
    // towards the camera would show a y part in its forward.
    board.transform().setPosition({3, 0.2f, 4});
    board.addComponent<Noct_Billboard>();
    game.frames(1);
    const platform::Vector3 eye = world().find("Camera")->transform().position();
    const platform::Vector3 facing = board.transform().forward();
    // The height difference is dropped before normalizing, which leaves the horizontal direction
    // from the board to the camera.
    const platform::Vector3 wanted = platform::Vector3{eye.x - 3, 0, eye.z - 4}.normalized();
    EXPECT_NEAR(facing.y, 0, 1e-4f) << "it stays upright";
    EXPECT_NEAR(facing.x, wanted.x, 1e-3f);
    EXPECT_NEAR(facing.z, wanted.z, 1e-3f);
}

}  // namespace
}  // namespace skraal::test
