#include <gtest/gtest.h>

#include "engine/animation/ControllerIndex.h"
#include "platform/animation/Animator.h"

using namespace platform;
using skraal::engine::ControllerIndex;
using skraal::engine::ControllerIndexes;

namespace {

// A controller with a float, a trigger and one layer whose state plays a clip with three curves.
struct Controller {
    Controller() {
        controller.parameters = {{"Gate", ParameterKind::Float, 0}, {"Go", ParameterKind::Trigger, 0}};
        clip.curves = {{"Go", {}}, {"Missing", {}}, {"Gate", {}}};
        AnimatorLayer layer;
        layer.name = "Base Layer";
        layer.states.push_back({"Walk", &clip, 1, {}});
        layer.states.push_back({"Idle", nullptr, 1, {}});
        controller.layers.push_back(layer);
    }
    AnimationClip clip;
    AnimatorController controller;
};

TEST(ControllerIndexTest, StatesKnowTheirHashesAndTheFloatEachCurveDrives) {
    Controller c;
    const ControllerIndex index(c.controller);
    ASSERT_EQ(index.layers().size(), 1u);
    const auto& states = index.layers()[0].states;
    ASSERT_EQ(states.size(), 2u);
    EXPECT_EQ(states[0].shortNameHash, Animator::stringToHash("Walk"));
    EXPECT_EQ(states[0].fullPathHash, Animator::stringToHash("Base Layer.Walk"));
    EXPECT_EQ(states[0].clip, &c.clip);
    // A trigger and a missing name drive nothing; "Gate" is the first parameter.
    EXPECT_EQ(states[0].curveParameters, (std::vector<int>{-1, -1, 0}));
    EXPECT_EQ(states[1].fullPathHash, Animator::stringToHash("Base Layer.Idle"));
    EXPECT_TRUE(states[1].curveParameters.empty());
}

TEST(ControllerIndexTest, AnimatorsOfOneControllerShareOneIndexWhileAnyOfThemLives) {
    Controller c, other;
    ControllerIndexes indexes;
    auto first = indexes.of(c.controller);
    auto second = indexes.of(c.controller);
    EXPECT_EQ(first.get(), second.get());
    EXPECT_NE(indexes.of(other.controller).get(), first.get());

    // Once none is left, the next animator reads the controller as it is then.
    first.reset();
    second.reset();
    c.controller.parameters.push_back({"Turn", ParameterKind::Float, 0});
    EXPECT_EQ(indexes.of(c.controller)->parameterIndex(Animator::stringToHash("Turn")), 2);
}

}  // namespace
