// The humanoid generator and the skinned renderer: every vertex follows valid bones by weights summing
// to 1, the bind pose gives back the rest body, a turned bone moves only what it carries, the same fields
// build the same body, and a renderer whose bones cannot be found is refused by name.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/GlSkinnedBodies.h"
#include "engine/render/InterpolatedPoses.h"
#include "platform/Log.h"
#include "platform/World.h"
#include "platform/render/SkinnedMesh.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "tests/support/TestContext.h"

namespace {

using namespace platform;

// The builds of the shipped bodies, and the default one.
enum class Build { Zombie, Monster, Plain };

// Fields not set here keep the defaults of SkinnedMesh, and Plain sets none. The mesh is returned
// without its data having been read, so a test can still change a field before the body is asked
// for.
std::unique_ptr<SkinnedMesh> make(Build build) {
    auto m = std::make_unique<SkinnedMesh>();
    if (build == Build::Zombie) {
        m->height = 2.0f;
        m->thinness = 0.3f;
    } else if (build == Build::Monster) {
        m->height = 4.2f;
        m->thinness = 0.85f;
        m->legShare = 0.55f;
        m->armShare = 0.36f;
        m->shoulderShare = 0.085f;
        m->headShare = 0.095f;
        m->detail = 16;
    }
    return m;
}

// Where the weighted bones take a rest vertex: the sum the skinning shader makes.
Vector3 skinned(const BoneWeights& w, Vector3 p, const std::vector<Matrix4x4>& skin) {
    Vector3 sum;
    // A slot with no weight is skipped before its bone index is used, so that index does not
    // matter. With weights 0.75 and 0.25, the result is three quarters of the first bone's point
    // plus one quarter of the second's.
    for (std::size_t i = 0; i < 4; ++i)
        if (w.weights[i] > 0) sum = sum + skin[w.bones[i]].multiplyPoint(p) * w.weights[i];
    return sum;
}

TEST(HumanoidBody, EveryVertexFollowsValidBonesByWeightsThatSumToOne) {
    const struct {
        const char* name;
        Build build;
    } cases[] = {{"zombie", Build::Zombie}, {"monster", Build::Monster}, {"plain", Build::Plain}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto body = make(c.build);
        const SkinnedMeshData& data = body->data();
        const std::size_t bones = body->skeleton().size();
        ASSERT_EQ(bones, 17u);
        ASSERT_FALSE(data.mesh.vertices.empty());
        ASSERT_EQ(data.weights.size(), data.mesh.vertices.size());
        // Marks the bones that carry some vertex, to be checked once all the vertices have been
        // seen.
        std::vector<bool> used(bones, false);
        for (std::size_t v = 0; v < data.weights.size(); ++v) {
            float sum = 0;
            for (std::size_t i = 0; i < 4; ++i) {
                const float w = data.weights[v].weights[i];
                ASSERT_GE(w, 0.0f) << "vertex " << v;
                // Only a slot with weight must name a real bone, the same rule by which skinned()
                // skips the empty slots.
                if (w > 0) {
                    ASSERT_LT(data.weights[v].bones[i], bones) << "vertex " << v;
                    used[data.weights[v].bones[i]] = true;
                }
                sum += w;
            }
            ASSERT_NEAR(sum, 1.0f, 1e-5f) << "vertex " << v;
        }
        // A bone without skin would turn without any visible effect, so each of the 17 must hold
        // at least one vertex.
        for (std::size_t b = 0; b < bones; ++b) EXPECT_TRUE(used[b]) << "no skin on bone " << b;
        for (std::uint32_t index : data.mesh.indices) ASSERT_LT(index, data.mesh.vertices.size());
    }
}

TEST(HumanoidBody, TheSameFieldsBuildTheSameBodyAndOtherProportionsAnother) {
    const auto a = make(Build::Monster), b = make(Build::Monster), taller = make(Build::Monster);
    // The height is changed before data() is first called on this mesh, so its body is built 5
    // units tall.
    taller->height = 5.0f;
    const auto& da = a->data();
    const auto& db = b->data();
    ASSERT_EQ(da.mesh.vertices.size(), db.mesh.vertices.size());
    for (std::size_t v = 0; v < da.mesh.vertices.size(); ++v) {
        // The comparison is exact, without a tolerance: equal fields must give the same numbers,
        // not merely close ones.
        ASSERT_EQ(da.mesh.vertices[v].position, db.mesh.vertices[v].position);
        ASSERT_EQ(da.mesh.vertices[v].normal, db.mesh.vertices[v].normal);
        ASSERT_EQ(da.weights[v].bones, db.weights[v].bones);
        ASSERT_EQ(da.weights[v].weights, db.weights[v].weights);
    }
    EXPECT_EQ(da.mesh.indices, db.mesh.indices);
    float top = 0, tallerTop = 0;
    for (const auto& v : da.mesh.vertices) top = std::max(top, v.position.y);
    for (const auto& v : taller->data().mesh.vertices) tallerTop = std::max(tallerTop, v.position.y);
    EXPECT_NEAR(top, 4.2f, 0.05f) << "the skull's top at the height asked for";
    EXPECT_NEAR(tallerTop, 5.0f, 0.05f);
}

// A body's bones as scene objects at their rest places, and its renderer, started.
class SkinnedRenderer : public ::testing::Test {
  protected:
    // Creates one object per bone under Body and gives the renderer their paths. An entry in
    // renamed replaces the path that the renderer is told, while the object keeps its true name,
    // so the path then leads nowhere.
    SkinnedMeshRenderer& build(const std::map<std::string, std::string>& renamed = {}) {
        auto& root = world().createObject("Body");
        const std::vector<SkinBone> skeleton = mesh->skeleton();
        std::vector<Transform*> made;
        std::vector<std::string> paths;
        for (const SkinBone& bone : skeleton) {
            // Parents are looked up among the bones already made, so the skeleton must list each
            // parent before its children. A negative parent marks a top bone, which hangs directly
            // under Body.
            Transform* parent =
                bone.parent < 0 ? &root.transform() : made[static_cast<std::size_t>(bone.parent)];
            auto& o = world().createObject(bone.name, parent);
            const Vector3 parentRest =
                bone.parent < 0 ? Vector3{} : skeleton[static_cast<std::size_t>(bone.parent)].rest;
            // Rest places are given in the space of the body, but an object's position is relative
            // to its parent. A bone resting at height 1.2 under a parent at 1.0 is placed at 0.2.
            o.transform().setLocalPosition(bone.rest - parentRest);
            made.push_back(&o.transform());
            const std::string above =
                bone.parent < 0 ? "" : paths[static_cast<std::size_t>(bone.parent)] + "/";
            // Paths start below Body and grow from the parent's: "Hips", then "Hips/Spine", then
            // "Hips/Spine/Chest".
            paths.push_back(above + bone.name);
        }
        auto& renderer = root.addComponent<SkinnedMeshRenderer>();
        renderer.sharedMesh = mesh.get();
        for (const std::string& path : paths) {
            auto found = renamed.find(path);
            renderer.bones.push_back(found == renamed.end() ? path : found->second);
        }
        // The renderer looks up its bones when the game runs, so one step must pass before a test
        // reads ready() or the errors.
        game.frames(1, Time::kFixedStep);
        return renderer;
    }
    World& world() { return game.world(); }
    std::vector<std::string> errors() {
        std::vector<std::string> out;
        for (const auto& r : game.log().records())
            if (r.level == LogLevel::Error) out.push_back(r.text);
        return out;
    }

    // Declared before the game and therefore destroyed after it: the renderer holds a plain
    // pointer to this mesh and must not outlive it.
    std::unique_ptr<SkinnedMesh> mesh = make(Build::Zombie);
    skraal::test::TestContext game{{.contentDir = SKRAAL_TEST_DATA "/content"}};
    skraal::engine::InterpolatedPoses poses;
};

TEST_F(SkinnedRenderer, TheBindPoseGivesBackTheRestBody) {
    SkinnedMeshRenderer& renderer = build();
    ASSERT_TRUE(renderer.ready());
    EXPECT_TRUE(errors().empty());
    // With each bone at its rest place, its matrix must cancel out and leave the vertices where
    // they are. The tolerance covers only rounding.
    const auto skin = skraal::engine::skinMatrices(renderer, poses);
    const SkinnedMeshData& data = mesh->data();
    for (std::size_t v = 0; v < data.mesh.vertices.size(); ++v) {
        const Vector3 rest = data.mesh.vertices[v].position;
        ASSERT_LT(Vector3::distance(skinned(data.weights[v], rest, skin), rest), 1e-4f) << "vertex " << v;
    }
}

TEST_F(SkinnedRenderer, ATurnedBoneMovesOnlyTheVerticesWeightedToItOrItsChildren) {
    SkinnedMeshRenderer& renderer = build();
    ASSERT_TRUE(renderer.ready());
    const std::vector<SkinBone> skeleton = mesh->skeleton();
    const struct {
        const char* bone;
        // The bones below are listed by hand, so the expected set does not come from the same
        // parent links that the code under test uses.
        std::vector<const char*> carried;  // the bone and the bones below it
    } cases[] = {{"LeftLowerArm", {"LeftLowerArm", "LeftHand"}},
                 {"RightUpperLeg", {"RightUpperLeg", "RightLowerLeg", "RightFoot"}},
                 {"Head", {"Head"}}};
    const SkinnedMeshData& data = mesh->data();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.bone);
        std::vector<bool> carried(skeleton.size(), false);
        std::size_t turned = 0;
        for (std::size_t b = 0; b < skeleton.size(); ++b)
            for (const char* name : c.carried)
                if (skeleton[b].name == name) carried[b] = true;
        for (std::size_t b = 0; b < skeleton.size(); ++b)
            if (skeleton[b].name == c.bone) turned = b;
        // boneObjects() is in the order of the skeleton, so an index found there also picks the
        // object to turn.
        Transform& bone = renderer.boneObjects()[turned]->transform();
        bone.setLocalRotation(Quaternion::euler(50, 0, 20));
        const auto skin = skraal::engine::skinMatrices(renderer, poses);
        int moved = 0;
        for (std::size_t v = 0; v < data.mesh.vertices.size(); ++v) {
            const BoneWeights& w = data.weights[v];
            // The part of the vertex's weight that lies on the turned bone or the bones below it:
            // 0 means that it must stay, nearly 1 that it must move.
            float share = 0;
            for (std::size_t i = 0; i < 4; ++i)
                if (carried[w.bones[i]]) share += w.weights[i];
            const Vector3 rest = data.mesh.vertices[v].position;
            const float distance = Vector3::distance(skinned(w, rest, skin), rest);
            // Vertices with a mixed share are not judged, as they move by some amount in between.
            // Those within 0.05 of the joint are left out too, since a turn hardly moves points
            // close to its centre.
            if (share == 0) {
                ASSERT_LT(distance, 1e-4f) << "vertex " << v << " carries nothing of the turned bone";
            } else if (share > 0.99f && Vector3::distance(rest, skeleton[turned].rest) > 0.05f) {
                ASSERT_GT(distance, 1e-3f) << "vertex " << v << " is carried by the turned bone";
                ++moved;
            }
        }
        // Without this count the case could pass with no vertex ever having been tested for
        // movement.
        EXPECT_GT(moved, 10);
        // The bone is turned back so that the next case starts from the rest pose and sees only
        // its own turn.
        bone.setLocalRotation(Quaternion::identity());
    }
}

// What culls a body: its box must hold every vertex, at rest and with a limb thrown out.
TEST_F(SkinnedRenderer, TheBoundsHoldTheWholeBodyAsItBends) {
    SkinnedMeshRenderer& renderer = build();
    ASSERT_TRUE(renderer.ready());
    const SkinnedMeshData& data = mesh->data();
    // The order matters: the raised arm is not lowered again, so the rest pose has to come first.
    for (const char* pose : {"rest", "arm raised"}) {
        SCOPED_TRACE(pose);
        if (std::string(pose) == "arm raised")
            renderer.transform()
                .find("Hips/Spine/Chest/RightUpperArm")
                ->setLocalRotation(Quaternion::euler(-170, 0, 0));
        const auto skin = skraal::engine::skinMatrices(renderer, poses);
        // The box is read after the pose is set, like the matrices, so that both describe the same
        // pose. A box kept from the rest pose would fail on the raised arm.
        const Vector3 lo = renderer.boundsMin(), hi = renderer.boundsMax();
        for (std::size_t v = 0; v < data.mesh.vertices.size(); ++v) {
            const Vector3 p = skinned(data.weights[v], data.mesh.vertices[v].position, skin);
            for (int a = 0; a < 3; ++a) {
                ASSERT_GE(p[a], lo[a]) << "vertex " << v << " axis " << a;
                ASSERT_LE(p[a], hi[a]) << "vertex " << v << " axis " << a;
            }
        }
    }
}

TEST_F(SkinnedRenderer, ABonePathThatLeadsNowhereIsRefusedNamingTheRenderersObject) {
    // Only the neck's own path is changed. The head's path still spells Neck correctly and is
    // found, so exactly one error is expected.
    SkinnedMeshRenderer& renderer = build({{"Hips/Spine/Chest/Neck", "Hips/Spine/Chest/Nek"}});
    EXPECT_FALSE(renderer.ready());
    const auto said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("SkinnedMeshRenderer on /Body"), std::string::npos) << said[0];
    EXPECT_NE(said[0].find("\"Hips/Spine/Chest/Nek\""), std::string::npos) << said[0];
}

TEST_F(SkinnedRenderer, ABoneListOfAnotherLengthThanTheSkeletonIsRefused) {
    auto& root = world().createObject("Body");
    // This object exists so that the one path given is a good one, leaving the length of the list,
    // 1 against 17 bones, as the only reason to refuse.
    world().createObject("Hips", &root.transform());
    auto& renderer = root.addComponent<SkinnedMeshRenderer>();
    renderer.sharedMesh = mesh.get();
    renderer.bones = {"Hips"};
    game.frames(1, Time::kFixedStep);
    EXPECT_FALSE(renderer.ready());
    const auto said = errors();
    ASSERT_EQ(said.size(), 1u);
    EXPECT_NE(said[0].find("SkinnedMeshRenderer on /Body names 1 bones"), std::string::npos) << said[0];
}

}  // namespace
