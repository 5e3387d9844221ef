/*
 * Runs tweens through a real world, frame by frame, and checks where they land, when they stop and
 * what their callbacks may do. Each test starts tweens through the world's tween service, advances
 * the game by a number of frames and then compares the result, mostly by exact equality, since a
 * finished tween must leave the end value itself. Setter tweens belong to an owner and end with
 * it. The last group makes callbacks throw and expects one logged error while the other tweens
 * carry on.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Tween.h"
#include "platform/World.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TestContext.h"

using namespace platform;

namespace {

// Sixty frames make one second, so the frame counts below read as times: 30 frames are 0.5 s.
constexpr float kFrame = 1.0f / 60.0f;

class TweenTest : public ::testing::Test {
  protected:
    Tween& tween() { return game.world().tween(); }
    Transform& object(const char* name) { return game.world().createObject(name).transform(); }
    // Must stay above hud: members are initialised in declaration order, and hud's initialiser
    // already uses the game.
    skraal::test::TestContext game;
    // Owns the setter tweens of tests that do not destroy their owner.
    GameObject& hud = game.world().createObject("Hud");
};

// A behaviour whose state a tween sets: the setters capture it, so they must stop when it goes.
class Fader : public Behaviour {
  public:
    float level = 0;
    std::string caption;
};

TEST_F(TweenTest, EveryEasingLandsExactlyOnTheEndValue) {
    for (int e = 0; e < enumCount<Ease>(); ++e) {
        auto easing = static_cast<Ease>(e);
        SCOPED_TRACE(std::string(enumName(easing)));
        std::vector<float> values;
        bool completed = false;
        TweenOptions options;
        options.ease = easing;
        options.onComplete = [&] {
            completed = true;
            // The setter must have received the end value before completion is reported. The
            // comparison is exact because interpolating from 0.1 to 0.7 could otherwise stop a
            // rounding error short.
            EXPECT_EQ(values.back(), 0.7f);
        };
        tween().value(
            hud, 0.1f, 0.7f, 0.3f, [&](float v) { values.push_back(v); }, options);
        // 30 frames are 0.5 s, comfortably past the 0.3 s duration.
        game.frames(30, kFrame);
        ASSERT_FALSE(values.empty());
        EXPECT_EQ(values.back(), 0.7f);
        EXPECT_TRUE(completed);
    }
}

TEST_F(TweenTest, TransformTweensLandExactlyInTheirSpace) {
    Transform& parent = object("Parent");
    // The offset parent separates the two spaces: the door's target (0, 0, 2) is local and would
    // be (5, 0, 2) in the world.
    parent.setPosition({5, 0, 0});
    Transform& door = game.world().createObject("Door", &parent).transform();
    // Transforms keep their rotations normalised.
    const Quaternion open = Quaternion::euler(0, 90, 0).normalized();
    tween().rotate(door, open, 0.5f, Space::Self);
    tween().move(door, {0, 0, 2}, 0.5f, Space::Self);
    tween().scale(door, {0, 0, 0}, 0.5f);
    Transform& panel = object("Panel");
    tween().move(panel, {0, 3, 0}, 0.5f, Space::World);

    // 10 frames are about 0.17 s of 0.5 s, so the tweens are still under way; the 30 frames
    // further down bring the total to about 0.67 s.
    game.frames(10, kFrame);
    EXPECT_LT(door.localPosition().z, 2.0f);
    EXPECT_TRUE(tween().isTweening(door));
    game.frames(30, kFrame);
    EXPECT_EQ(door.localRotation(), open);
    EXPECT_EQ(door.localPosition(), Vector3(0, 0, 2));
    EXPECT_EQ(door.localScale(), Vector3(0, 0, 0));
    EXPECT_EQ(panel.position(), Vector3(0, 3, 0));
    EXPECT_FALSE(tween().isTweening(door));
}

TEST_F(TweenTest, CancelledTweensStopWhereTheyAreWithoutCompleting) {
    Transform& a = object("A");
    Transform& b = object("B");
    int completions = 0;
    TweenOptions options;
    options.onComplete = [&] { ++completions; };
    TweenId byId = tween().move(a, {1, 0, 0}, 1.0f, Space::World, options);
    tween().move(b, {1, 0, 0}, 1.0f, Space::World, options);
    tween().scale(b, {2, 2, 2}, 1.0f, options);
    // A tenth of a second into one-second tweens, so the cancels below hit them in mid-flight.
    game.frames(6, kFrame);

    EXPECT_TRUE(tween().cancel(byId));
    // The first cancel used the id up, so a second one reports that nothing was found.
    EXPECT_FALSE(tween().cancel(byId));
    // Cancelling by transform ends every tween on it and returns how many: here the move and the
    // scale.
    EXPECT_EQ(tween().cancel(b), 2);
    Vector3 stoppedAt = a.position();
    // Two more seconds, well past the planned end, so a tween that was still alive would have
    // moved A or counted a completion.
    game.frames(120, kFrame);
    EXPECT_EQ(a.position(), stoppedAt);
    EXPECT_LT(b.position().x, 1.0f);
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, SetterTweensEndWithTheirOwner) {
    GameObject& image = game.world().createObject("Filler");
    int fills = 0;
    tween().value(image, 0, 1, 1.0f, [&](float) { ++fills; });
    // The fader goes while its object stays.
    Fader* fader = &game.world().createObject("Label").addComponent<Fader>();
    int fades = 0;
    // The owner is the behaviour, not its object. The setter holds a raw pointer to it, so a call
    // after the behaviour is gone would write through a dangling pointer.
    tween().value(*fader, 0, 1, 1.0f, [fader, &fades](float v) {
        fader->level = v;
        ++fades;
    });
    tween().typeText(*fader, "Fuel found", 1.0f, [fader, &fades](const std::string& s) {
        fader->caption = s;
        ++fades;
    });
    game.frames(2);
    EXPECT_TRUE(tween().isTweening(image));
    EXPECT_TRUE(tween().isTweening(*fader));

    game.world().destroy(*fader);
    game.world().destroy(image);
    game.frames(1);
    // The counts are taken one frame after the destroy calls, so a last setter call during that
    // frame is allowed; what matters is that none follows.
    const int fillsAtDestroy = fills, fadesAtDestroy = fades;
    game.frames(10);
    EXPECT_EQ(fills, fillsAtDestroy);
    EXPECT_EQ(fades, fadesAtDestroy);
}

TEST_F(TweenTest, DelayTakesTheStartValueWhenTheTweenStarts) {
    Transform& panel = object("Panel");
    TweenOptions options;
    options.delay = 0.25f;
    tween().move(panel, {0, 10, 0}, 0.25f, Space::World, options);
    // 6 frames are 0.1 s, still inside the 0.25 s delay.
    game.frames(6, kFrame);
    EXPECT_EQ(panel.position(), Vector3(0, 0, 0));
    // Moved during the delay, so the tween has to run from 5 to 10; a start value taken at the
    // call would make it run from 0.
    panel.setPosition({0, 5, 0});
    // 18 frames in total are 0.3 s, which is 0.05 s into the move itself. The last 20 frames bring
    // the total to about 0.63 s, past its end at 0.5 s.
    game.frames(12, kFrame);
    EXPECT_GT(panel.position().y, 5.0f);
    EXPECT_LT(panel.position().y, 10.0f);
    game.frames(20, kFrame);
    EXPECT_EQ(panel.position(), Vector3(0, 10, 0));
}

TEST_F(TweenTest, UnscaledTweensRunWhileTheGameIsPaused) {
    // At scale zero the scaled tween gets no time however many frames run, while the other one
    // finishes its 0.5 s within the 60 frames.
    game.world().time().setTimeScale(0);
    float scaled = 0, unscaled = 0;
    TweenOptions realTime;
    realTime.unscaledTime = true;
    tween().value(hud, 0, 1, 0.5f, [&](float v) { scaled = v; });
    tween().value(
        hud, 0, 1, 0.5f, [&](float v) { unscaled = v; }, realTime);
    game.frames(60, kFrame);
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 1.0f);
}

TEST_F(TweenTest, TypedTextGrowsByWholeCharactersToTheFullText) {
    const std::string text = "DÉJÀ VU";
    std::vector<std::string> shown;
    tween().typeText(hud, text, 0.5f, [&](const std::string& s) { shown.push_back(s); });
    game.frames(40, kFrame);
    ASSERT_FALSE(shown.empty());
    EXPECT_EQ(shown.front(), "");
    EXPECT_EQ(shown.back(), text);
    for (std::size_t i = 1; i < shown.size(); ++i) {
        // Searching backwards from position 0 can match only at the front, so a result of zero
        // means the shown text is a prefix of the full one.
        EXPECT_EQ(text.rfind(shown[i], 0), 0u);
        // Strict growth also means the setter is not called again for an unchanged text: 40 frames
        // run, but only eight texts arrive.
        EXPECT_GT(shown[i].size(), shown[i - 1].size());
        // A shown prefix never ends inside a two-byte character.
        EXPECT_NE(static_cast<unsigned char>(shown[i].back()), 0xC3);
    }
    EXPECT_EQ(shown.size(), 8u);  // the empty start, then one more character at a time
}

TEST_F(TweenTest, CompletionCallbackMayStartTheNextTween) {
    Transform& panel = object("Panel");
    TweenOptions chain;
    // Starts a tween on the same transform from inside the completion of the old one, so the
    // service must cope with an addition while it is finishing a tween. Both take 0.2 s together,
    // within the 30 frames.
    chain.onComplete = [&] { tween().scale(panel, {0, 0, 0}, 0.1f); };
    tween().scale(panel, {2, 2, 2}, 0.1f, chain);
    game.frames(30, kFrame);
    EXPECT_EQ(panel.localScale(), Vector3(0, 0, 0));
}

struct FailingCase {
    const char* name;
    // Starts the tween that fails, owned by the given object.
    void (*start)(Tween&, const Object&);
    // The full text of the single error record expected from the whole run.
    const char* line;
};

void PrintTo(const FailingCase& c, std::ostream* out) {
    *out << c.name;
}

class FailingTween : public TweenTest, public ::testing::WithParamInterface<FailingCase> {};

// A throwing setter or completion costs one error line naming the owner; the game and the other
// tweens go on, and a tween whose setter threw ends there.
TEST_P(FailingTween, IsLoggedOnceAndTheOtherTweensLand) {
    const FailingCase& c = GetParam();
    float other = 0;
    // The failing tween starts first, so the healthy one behind it is the one that would suffer if
    // an exception escaped.
    c.start(tween(), hud);
    const TweenId next = tween().value(hud, 0, 1, 0.25f, [&](float v) { other = v; });
    game.frames(30);

    EXPECT_EQ(other, 1.0f);
    EXPECT_FALSE(tween().isTweening(next));
    EXPECT_FALSE(tween().isTweening(hud));
    std::vector<std::string> errors;
    for (const LogRecord& r : game.log().records())
        if (r.level == LogLevel::Error) errors.push_back(r.text);
    // Equality with a one-element list catches a missing error as well as one repeated on each
    // frame.
    EXPECT_EQ(errors, std::vector<std::string>{c.line});
}

void failingFill(Tween& tweens, const Object& owner) {
    // The first half of the run passes without trouble, so this failure comes in mid-tween, on the
    // first value above 0.5.
    tweens.value(owner, 0, 1, 0.25f, [](float v) {
        if (v > 0.5f) throw std::runtime_error("no fill");
    });
}

void failingText(Tween& tweens, const Object& owner) {
    // Throws on its very first call, the one with the empty text, so no part of the text is ever
    // accepted.
    tweens.typeText(owner, "Hello", 0.25f, [](const std::string&) { throw std::runtime_error("no text"); });
}

void failingCompletion(Tween& tweens, const Object& owner) {
    TweenOptions options;
    // The setter does nothing and the tween reaches its end normally; only the step after it
    // throws, which is why the expected line speaks of the completion.
    options.onComplete = [] { throw std::runtime_error("no next step"); };
    tweens.value(
        owner, 0, 1, 0.25f, [](float) {}, options);
}

// The expected lines quote the owner's name, so they depend on the fixture calling its object
// "Hud".
INSTANTIATE_TEST_SUITE_P(Callbacks, FailingTween,
                         ::testing::Values(FailingCase{"value setter", failingFill,
                                                       "tween of \"Hud\" failed: no fill"},
                                           FailingCase{"text setter at the start", failingText,
                                                       "tween of \"Hud\" failed: no text"},
                                           FailingCase{"completion", failingCompletion,
                                                       "tween completion of \"Hud\" failed: no next step"}),
                         skraal::test::PrintedCaseName{});

}  // namespace
