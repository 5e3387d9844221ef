// An animator or clip player in a world without an animation service plays nothing, answers with neutral
// values and says once, when it is enabled, why.
#include <memory>

#include <gtest/gtest.h>

#include "engine/runtime/Context.h"
#include "engine/runtime/LogSinks.h"
#include "platform/animation/Animation.h"

namespace skraal::test {
namespace {

TEST(MissingAnimation, AnimatorAndClipPlayerAnswerNeutrallyWithAWarning) {
    platform::Context context;
    auto log = std::make_shared<platform::MemoryLogSink>();
    context.log().addSink(log);
    platform::GameObject& zombie = context.world().createObject("Zombie");
    zombie.transform().setPosition({1, 2, 3});
    auto& animator = zombie.addComponent<platform::Animator>();
    auto& clips = zombie.addComponent<platform::ClipAnimation>();
    animator.setFloat("Speed", 2.0f);
    context.runFrames(2, 1.0f / 60.0f);
    EXPECT_EQ(animator.getFloat("Speed"), 0.0f);
    EXPECT_EQ(animator.layerCount(), 0);
    EXPECT_EQ(animator.getLayerIndex("Base Layer"), -1);
    EXPECT_TRUE(animator.behaviours().empty());
    EXPECT_EQ(animator.rootPosition(), platform::Vector3(1, 2, 3));
    EXPECT_EQ(animator.getBoneTransform(platform::HumanBodyBones::Head), nullptr);
    EXPECT_FALSE(clips.play("Walk"));
    EXPECT_FALSE(clips.isPlaying());
    EXPECT_EQ(clips.state("Walk"), nullptr);
    EXPECT_EQ(log->count("Animator.onEnable refused for /Zombie: no animation service"), 1u);
    EXPECT_EQ(log->count("ClipAnimation.onEnable refused for /Zombie: no animation service"), 1u);
}

}  // namespace
}  // namespace skraal::test
