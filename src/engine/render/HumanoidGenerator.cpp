#include "engine/render/HumanoidGenerator.h"

#include <algorithm>
#include <cmath>

#include "engine/render/MeshBuilder.h"
#include "engine/render/Noise.h"

namespace skraal::engine {

using platform::BoneWeights;
using platform::Color;
using platform::MeshVertex;
using platform::SkinBone;
using platform::SkinnedMeshData;
using platform::Vector3;

namespace {

enum Bone {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
    kBoneCount
};

// The torso from the hips to the head's joint, in parts: hips to spine, spine to chest, chest to neck,
// neck to head; the shoulders sit this many parts above the chest. The arm splits upper to lower likewise.
constexpr float kTorsoParts[] = {20, 25, 20, 12};
constexpr float kTorsoLength = kTorsoParts[0] + kTorsoParts[1] + kTorsoParts[2] + kTorsoParts[3];
constexpr float kShoulderParts = 15;
constexpr float kUpperArmParts = 30, kLowerArmParts = 28;

constexpr float kTau = 6.28318531f;

// One ring of a tube: its centre, the bone weights every point on it shares, its half widths across
// (u) and through (v) the body, and the tube's direction there.
struct Ring {
    Vector3 centre;
    BoneWeights weights;
    float across, through;
    Vector3 direction;
};

BoneWeights single(int bone) {
    BoneWeights w;
    w.bones[0] = static_cast<std::uint8_t>(bone);
    w.weights[0] = 1;
    return w;
}

// A chain of joints, each segment owned by its start joint's bone. Near a joint the skin is shared half
// and half between the two bones meeting there, easing to the owner over `kBlend` of a segment, so a bent
// joint folds smoothly.
struct Chain {
    std::vector<Vector3> joints;
    std::vector<int> bones;  // one per segment
    int before = -1;         // the bone the first joint shares, -1 for none
};

constexpr float kBlend = 0.3f;

// The weights at `s` along the chain: segment floor(s), a fraction of it.
BoneWeights weightsAt(const Chain& chain, float s) {
    const int segments = static_cast<int>(chain.bones.size());
    const int k = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
    const float t = std::clamp(s - static_cast<float>(k), 0.0f, 1.0f);
    const int owner = chain.bones[static_cast<std::size_t>(k)];
    const int previous = k > 0 ? chain.bones[static_cast<std::size_t>(k - 1)] : chain.before;
    const int next = k + 1 < segments ? chain.bones[static_cast<std::size_t>(k + 1)] : -1;
    BoneWeights w = single(owner);
    int slot = 1;
    float shared = 0;
    if (previous >= 0 && previous != owner && t < kBlend) {
        w.bones[1] = static_cast<std::uint8_t>(previous);
        w.weights[1] = 0.5f * (1 - t / kBlend);
        shared += w.weights[1];
        slot = 2;
    }
    if (next >= 0 && t > 1 - kBlend) {
        w.bones[static_cast<std::size_t>(slot)] = static_cast<std::uint8_t>(next);
        w.weights[static_cast<std::size_t>(slot)] = 0.5f * (t - (1 - kBlend)) / kBlend;
        shared += w.weights[static_cast<std::size_t>(slot)];
    }
    w.weights[0] = 1 - shared;
    return w;
}

Vector3 pointAt(const Chain& chain, float s, Vector3* direction) {
    const int segments = static_cast<int>(chain.bones.size());
    const int k = std::clamp(static_cast<int>(std::floor(s)), 0, segments - 1);
    const float t = std::clamp(s - static_cast<float>(k), 0.0f, 1.0f);
    const Vector3 a = chain.joints[static_cast<std::size_t>(k)],
                  b = chain.joints[static_cast<std::size_t>(k + 1)];
    *direction = (b - a).normalized();
    return a + (b - a) * t;
}

// A profile point: where along the chain (segments and their fraction) and the half widths there.
struct Section {
    float s, across, through;
};

class BodyBuilder {
  public:
    BodyBuilder(SkinnedMeshData& out, int segments, std::uint32_t seed)
        : out_(out), segments_(segments), seed_(seed) {}

    // A closed tube through the sections of a chain; a section of zero width closes the tube there.
    void tube(const Chain& chain, const std::vector<Section>& sections, Color color) {
        std::vector<Ring> rings;
        for (const Section& section : sections) {
            Ring ring;
            ring.centre = pointAt(chain, section.s, &ring.direction);
            ring.weights = weightsAt(chain, section.s);
            ring.across = section.across;
            ring.through = section.through;
            rings.push_back(ring);
        }
        // At a joint between two segments the ring faces the mean of both, so the tube does not crack.
        for (std::size_t i = 1; i + 1 < rings.size(); ++i)
            rings[i].direction = (rings[i - 1].direction + rings[i + 1].direction).normalized();
        addRings(rings, color);
    }

  private:
    void addRings(const std::vector<Ring>& rings, Color color) {
        const auto base = static_cast<std::uint32_t>(out_.mesh.vertices.size());
        const auto n = static_cast<std::uint32_t>(segments_);
        for (std::size_t r = 0; r < rings.size(); ++r) {
            const Ring& ring = rings[r];
            const Vector3 d = ring.direction;
            const Vector3 reference = std::abs(d.x) < 0.9f ? Vector3::right() : Vector3::forward();
            const Vector3 u = (reference - d * Vector3::dot(d, reference)).normalized();
            const Vector3 v = Vector3::cross(d, u);
            for (int i = 0; i < segments_; ++i) {
                const float angle = kTau * static_cast<float>(i) / static_cast<float>(segments_);
                const Vector3 offset =
                    u * (std::cos(angle) * ring.across) + v * (std::sin(angle) * ring.through);
                const Vector3 p = ring.centre + offset;
                // Blotched skin: darker and lighter patches, the same for the same seed.
                const float blotch =
                    0.88f + 0.12f * noise::gradient(p.x * 9.0f + p.z * 5.0f, p.y * 9.0f, seed_);
                const Color c{color.r * blotch, color.g * blotch, color.b * blotch, color.a};
                const Vector3 normal = offset.magnitude() > 1e-6f ? offset.normalized() : d;
                out_.mesh.vertices.push_back(
                    MeshVertex{p,
                               normal,
                               {static_cast<float>(i) / static_cast<float>(segments_),
                                static_cast<float>(r) / static_cast<float>(rings.size() - 1)},
                               c});
                out_.weights.push_back(ring.weights);
            }
        }
        for (std::uint32_t r = 0; r + 1 < rings.size(); ++r)
            for (std::uint32_t i = 0; i < n; ++i) {
                const std::uint32_t a = base + r * n + i, b = base + r * n + (i + 1) % n;
                const std::uint32_t c = a + n, e = b + n;
                out_.mesh.indices.insert(out_.mesh.indices.end(), {a, b, e, a, e, c});
            }
    }

    SkinnedMeshData& out_;
    int segments_;
    std::uint32_t seed_;
};

}  // namespace

std::vector<SkinBone> humanoidSkeleton(const platform::SkinnedMesh& body) {
    const float h = body.height;
    const float hips = body.legShare * h;
    const float part = h * (1 - body.legShare - body.headShare) / kTorsoLength;
    const float arm = body.armShare * h / (kUpperArmParts + kLowerArmParts);
    const float hipSpread = 0.05f * h;
    const float ankle = 0.025f * h;
    const float hipJoint = hips - 0.025f * h;
    const float knee = (hipJoint - ankle) * 0.5f;
    std::vector<SkinBone> bones(kBoneCount);
    auto set = [&bones](int bone, const char* name, int parent, Vector3 rest) {
        bones[static_cast<std::size_t>(bone)] = {name, parent, rest};
    };
    set(Hips, "Hips", -1, {0, hips, 0});
    set(Spine, "Spine", Hips, {0, hips + kTorsoParts[0] * part, 0});
    set(Chest, "Chest", Spine, {0, hips + (kTorsoParts[0] + kTorsoParts[1]) * part, 0});
    const float chest = hips + (kTorsoParts[0] + kTorsoParts[1]) * part;
    set(Neck, "Neck", Chest, {0, chest + kTorsoParts[2] * part, 0});
    set(Head, "Head", Neck, {0, chest + (kTorsoParts[2] + kTorsoParts[3]) * part, 0});
    const char* arms[2][3] = {{"LeftUpperArm", "LeftLowerArm", "LeftHand"},
                              {"RightUpperArm", "RightLowerArm", "RightHand"}};
    const char* legs[2][3] = {{"LeftUpperLeg", "LeftLowerLeg", "LeftFoot"},
                              {"RightUpperLeg", "RightLowerLeg", "RightFoot"}};
    for (int side = 0; side < 2; ++side) {
        const float x = side == 0 ? -1.0f : 1.0f;
        const int a = side == 0 ? LeftUpperArm : RightUpperArm;
        const Vector3 shoulder{x * body.shoulderShare * h, chest + kShoulderParts * part, 0};
        const Vector3 elbow = shoulder - Vector3{0, kUpperArmParts * arm, 0};
        set(a, arms[side][0], Chest, shoulder);
        set(a + 1, arms[side][1], a, elbow);
        set(a + 2, arms[side][2], a + 1, elbow - Vector3{0, kLowerArmParts * arm, 0});
        const int l = side == 0 ? LeftUpperLeg : RightUpperLeg;
        set(l, legs[side][0], Hips, {x * hipSpread, hipJoint, 0});
        set(l + 1, legs[side][1], l, {x * hipSpread, hipJoint - knee, 0});
        set(l + 2, legs[side][2], l + 1, {x * hipSpread, ankle, ankle});
    }
    return bones;
}

SkinnedMeshData buildHumanoid(const platform::SkinnedMesh& body) {
    const std::vector<SkinBone> bones = humanoidSkeleton(body);
    auto at = [&bones](int bone) { return bones[static_cast<std::size_t>(bone)].rest; };
    const float h = body.height;
    const float thin = std::clamp(body.thinness, 0.0f, 1.0f);
    // Limbs lose most with thinness, the torso less: a starved body keeps its ribcage.
    const float slim = 1 - 0.5f * thin, torsoSlim = 1 - 0.3f * thin, waist = 1 - 0.5f * thin;
    SkinnedMeshData out;
    BodyBuilder b(out, std::clamp(body.detail, 6, 32), static_cast<std::uint32_t>(body.seed));
    const Color skin = body.skinColor, cloth = body.clothColor;

    // Torso: from the crotch up the spine to the base of the neck, wider across than through.
    const Vector3 crotch = at(Hips) - Vector3{0, 0.05f * h, 0};
    const Chain torso{{crotch, at(Hips), at(Spine), at(Chest), at(Neck)}, {Hips, Hips, Spine, Chest}};
    const float shoulderTop = kShoulderParts / kTorsoParts[2];
    auto across = [h](float share, float slimming) { return share * h * slimming; };
    b.tube(torso,
           {{0, 0, 0},
            {0.05f, across(0.045f, torsoSlim), across(0.03f, torsoSlim)},
            {0.5f, across(0.07f, torsoSlim), across(0.045f, torsoSlim)},
            {1, across(0.072f, torsoSlim), across(0.045f, torsoSlim)},
            {2, across(0.06f, waist), across(0.038f, waist)},
            {2.6f, across(0.075f, torsoSlim), across(0.05f, torsoSlim)},
            {3, across(0.082f, torsoSlim), across(0.052f, torsoSlim)},
            {3 + shoulderTop * 0.85f, across(0.085f, torsoSlim), across(0.045f, torsoSlim)},
            {3.92f, across(0.035f, torsoSlim), across(0.03f, torsoSlim)},
            {4, 0, 0}},
           cloth);

    // Neck and skull: the skull is an egg from the head's joint to the top, a little forward of the neck.
    const float headLength = body.headShare * h;
    const float skull = 0.46f * headLength * (1 - 0.25f * thin);
    const Vector3 top = at(Head) + Vector3{0, headLength, 0.12f * headLength};
    const Chain head{{at(Neck), at(Head), top}, {Neck, Head}, Chest};
    const float neck = across(0.022f, slim);
    b.tube(head,
           {{0.15f, neck, neck},
            {0.9f, neck * 0.9f, neck * 0.9f},
            {1.08f, skull * 0.75f, skull * 0.82f},
            {1.3f, skull * 0.95f, skull * 1.05f},
            {1.55f, skull, skull * 1.08f},
            {1.8f, skull * 0.85f, skull * 0.95f},
            {1.95f, skull * 0.45f, skull * 0.5f},
            {2, 0, 0}},
           skin);

    for (int side = 0; side < 2; ++side) {
        const int a = side == 0 ? LeftUpperArm : RightUpperArm;
        // Arm: shoulder, elbow, wrist and a long hand ending in the finger tips.
        const Vector3 wrist = at(a + 2);
        const float hand = 0.18f * body.armShare * h;
        const Chain arm{{at(a), at(a + 1), wrist, wrist - Vector3{0, hand, 0}}, {a, a + 1, a + 2}, Chest};
        b.tube(arm,
               {{0, 0, 0},
                {0.02f, across(0.026f, slim), across(0.026f, slim)},
                {0.15f, across(0.03f, slim), across(0.03f, slim)},
                {0.5f, across(0.024f, slim), across(0.026f, slim)},
                {1, across(0.019f, slim), across(0.019f, slim)},
                {1.3f, across(0.022f, slim), across(0.021f, slim)},
                {1.95f, across(0.013f, slim), across(0.012f, slim)},
                {2.3f, across(0.018f, slim), across(0.008f, slim)},
                {2.85f, across(0.012f, slim), across(0.005f, slim)},
                {3, 0, 0}},
               skin);
        // Leg: hip, knee, ankle.
        const int l = side == 0 ? LeftUpperLeg : RightUpperLeg;
        const Chain leg{{at(l), at(l + 1), at(l + 2)}, {l, l + 1}, Hips};
        b.tube(leg,
               {{0, 0, 0},
                {0.03f, across(0.035f, slim), across(0.035f, slim)},
                {0.3f, across(0.038f, slim), across(0.038f, slim)},
                {0.85f, across(0.025f, slim), across(0.026f, slim)},
                {1, across(0.026f, slim), across(0.027f, slim)},
                {1.3f, across(0.029f, slim), across(0.031f, slim)},
                {1.9f, across(0.016f, slim), across(0.016f, slim)},
                {2, 0, 0}},
               cloth);
        // Foot: from behind the ankle forward along the ground to the toes.
        const Vector3 ankle = at(l + 2);
        const float footLength = 0.08f * h;
        const Vector3 heel{ankle.x, ankle.y * 0.5f, ankle.z - 0.35f * footLength};
        const Chain foot{{heel, heel + Vector3{0, -0.1f * ankle.y, footLength}}, {l + 2}};
        b.tube(foot,
               {{0, 0, 0},
                {0.05f, across(0.015f, slim), ankle.y * 0.5f},
                {0.4f, across(0.018f, slim), ankle.y * 0.6f},
                {0.85f, across(0.016f, slim), ankle.y * 0.35f},
                {1, 0, 0}},
               skin);
    }
    MeshBuilder::smoothNormals(out.mesh);
    return out;
}

}  // namespace skraal::engine
