// Cameras, lights, renderers and emitters as scene files set them, and as the drawing service sees them.
#include <gtest/gtest.h>

#include <limits>

#include "platform/render/BloodOverlayEffect.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Render.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// Each test gets its own game with the Fields scene freshly loaded, so changes to lamps, cameras
// or emitters do not reach the next test.
class RenderScene : public ::testing::Test {
  protected:
    RenderScene() : game({std::string(SKRAAL_TEST_DATA) + "/content"}) {
        game.context().scenes().loadNow("Fields");
    }
    // The result is dereferenced at once, so a test may name only objects and components that the
    // Fields scene holds.
    template <class T>
    T& on(const char* name) {
        return *game.world().find(name)->getComponent<T>();
    }
    skraal::test::TestContext game;
};

TEST_F(RenderScene, SceneFilesSetTheFieldsOfLightsCamerasAndEffects) {
    auto& lamp = on<Light>("Lamp");
    EXPECT_EQ(lamp.type, LightType::Spot);
    EXPECT_FLOAT_EQ(lamp.intensity, 3.0f);
    EXPECT_FLOAT_EQ(lamp.spotAngle, 40.0f);
    auto& view = on<Camera>("View");
    EXPECT_FLOAT_EQ(view.fieldOfView, 65.0f);
    EXPECT_TRUE(view.cullingMask.contains(0));
    EXPECT_FALSE(view.cullingMask.contains(5));
    auto& blood = on<BloodOverlayEffect>("View");
    EXPECT_FALSE(blood.enabled());
    EXPECT_FLOAT_EQ(blood.amount, 0.4f);
    // The pointers are compared, so the renderer must use the very material the asset store
    // serves, not an equal copy.
    EXPECT_EQ(on<MeshRenderer>("Crate").material, game.context().assets().get<Material>("crate"));
}

TEST_F(RenderScene, TheServiceListsWhatIsEnabledAndCamerasStackByDepth) {
    Render& render = game.world().render();
    EXPECT_EQ(render.lights().size(), 1u);
    EXPECT_EQ(render.renderers().size(), 1u);
    // The scene has two cameras. The first in the stacking order is also the main one here.
    auto stacked = Camera::allCameras();
    ASSERT_EQ(stacked.size(), 2u);
    EXPECT_EQ(stacked[0]->gameObject().name(), "View");
    EXPECT_EQ(Camera::main(), stacked[0]);

    // The two ways of switching something off are both tried: the lamp loses only its component,
    // the crate its whole object. Either must take it off the service's lists.
    on<Light>("Lamp").setEnabled(false);
    game.world().find("Crate")->setActive(false);
    EXPECT_TRUE(render.lights().empty());
    EXPECT_TRUE(render.renderers().empty());
    on<Camera>("View").setEnabled(false);
    // The second camera is left as it was, yet it does not step in as the main one.
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(RenderScene, BoundsFollowTheTransform) {
    auto& crate = on<MeshRenderer>("Crate");
    // The crate measures 2 by 1 by 1 and is centred on (0, 0, 5), which gives z from 4.5 to 5.5.
    EXPECT_EQ(crate.boundsMin(), (Vector3{-1, -0.5f, 4.5f}));
    EXPECT_EQ(crate.boundsMax(), (Vector3{1, 0.5f, 5.5f}));
    crate.transform().setLocalRotation(Quaternion::euler(0, 90, 0));
    // A quarter turn about y lays the long side along z, so the half length of 1 now reaches 5 + 1
    // = 6.
    EXPECT_NEAR(crate.boundsMax().z, 6.0f, 1e-4f);
}

TEST_F(RenderScene, ParticlesBurstUpToTheLimitFallAndDie) {
    auto& sparks = on<ParticleSystem>("Sparks");
    sparks.emit(5);
    EXPECT_EQ(sparks.particleCount(), 5);
    // Five living particles and five more would make 10, so only three of the second burst fit
    // under the limit of 8.
    sparks.emit(5);
    EXPECT_EQ(sparks.particleCount(), 8) << "maxParticles caps a burst";
    float speedBefore = sparks.particles()[0].velocity.y;
    // The particles must still be alive after these frames, as the first one's speed is compared
    // with its earlier value.
    game.frames(6);
    EXPECT_LT(sparks.particles()[0].velocity.y, speedBefore - 0.5f) << "gravity pulls them down";
    game.frames(30);
    EXPECT_EQ(sparks.particleCount(), 0) << "0.5 s of life is over";
}

// Numbers a scene file may give (any float, any int): the emitter stays at its hard limit, with no overflow.
TEST_F(RenderScene, AnEmitterAskedForAsManyAsNumbersHoldStopsAtItsLimit) {
    auto& sparks = on<ParticleSystem>("Sparks");
    // With the emitter's own limit out of the way, the count below can only come from the hard
    // limit of 100000.
    sparks.maxParticles = std::numeric_limits<int>::max();
    // The long life keeps particles from dying during the frames below, which would lower the
    // count.
    sparks.startLifetime = 100;
    sparks.emit(std::numeric_limits<int>::max());
    EXPECT_EQ(sparks.particleCount(), 100000);
    // Emptying the emitter first makes the second count the work of the emission rate alone, not a
    // remainder of the burst.
    sparks.clear();
    sparks.emissionRate = std::numeric_limits<float>::max();
    sparks.play();
    game.frames(3);
    EXPECT_EQ(sparks.particleCount(), 100000);
}

TEST_F(RenderScene, ParticleBurstsRepeatExactlyFromRunToRun) {
    skraal::test::TestContext other({std::string(SKRAAL_TEST_DATA) + "/content"});
    other.context().scenes().loadNow("Fields");
    auto& a = on<ParticleSystem>("Sparks");
    auto& b = *other.world().find("Sparks")->getComponent<ParticleSystem>();
    a.emit(3);
    b.emit(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(a.particles()[static_cast<std::size_t>(i)].velocity,
                  b.particles()[static_cast<std::size_t>(i)].velocity);
    // Particles of one burst must differ, otherwise the comparison above would also pass for an
    // emitter that gives them all the same velocity.
    EXPECT_NE(a.particles()[0].velocity, a.particles()[1].velocity);
}

TEST_F(RenderScene, ScreenRaysAndProjectionAgree) {
    auto& view = on<Camera>("View");
    // The camera is moved off the origin and turned about two axes, so a conversion that ignored
    // its position or rotation would not pass.
    view.transform().setPosition({1, 2, 3});
    view.transform().setRotation(Quaternion::euler(10, 30, 0));
    Render& render = game.world().render();
    Ray centre = view.screenPointToRay({render.screenWidth() / 2.0f, render.screenHeight() / 2.0f, 0});
    EXPECT_NEAR(Vector3::dot(centre.direction, view.transform().forward()), 1.0f, 1e-4f);

    // A point seen on screen lies on the ray through that screen point.
    Vector3 world{4, 1, 12};
    Vector3 screen = view.worldToScreenPoint(world);
    EXPECT_GT(screen.z, 0.0f);
    Ray ray = view.screenPointToRay(screen);
    // Going along the ray by the straight distance from its origin to the point must end on the
    // point itself, whatever its depth on screen.
    Vector3 along = ray.getPoint(Vector3::distance(ray.origin, world));
    EXPECT_NEAR(Vector3::distance(along, world), 0.0f, 1e-3f);
    // The way back needs the depth that worldToScreenPoint left in z, so the screen point is
    // passed on whole.
    EXPECT_NEAR(Vector3::distance(view.screenToWorldPoint(screen), world), 0.0f, 1e-3f);

    // Behind the camera reads as a negative depth.
    EXPECT_LT(view.worldToScreenPoint(view.transform().position() - view.transform().forward()).z, 0.0f);
}

TEST_F(RenderScene, CullDistancesFallBackToTheFarPlane) {
    auto& view = on<Camera>("View");
    // The camera's far plane is at 200. Of the two entries, 30 is below it and is used as it
    // stands, while 500 is cut to 200.
    view.layerCullDistances[17] = 30.0f;
    view.layerCullDistances[18] = 500.0f;
    EXPECT_FLOAT_EQ(view.cullDistance(17), 30.0f);
    EXPECT_FLOAT_EQ(view.cullDistance(18), 200.0f) << "never beyond the far plane";
    EXPECT_FLOAT_EQ(view.cullDistance(0), 200.0f) << "0 means the far plane";
    // Cutting the table to four entries drops the 30 set for layer 17, so that layer returns to
    // the far plane.
    view.layerCullDistances.resize(4);
    EXPECT_FLOAT_EQ(view.cullDistance(17), 200.0f) << "a short table leaves the rest at the far plane";
}

}  // namespace
