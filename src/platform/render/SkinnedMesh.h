#pragma once
// A generated humanoid body that bends with a skeleton: the monster and the zombies. Described in content
// and built on first draw, the same vertices on every run for the same fields:
//   content/assets/ZombieBody.json: {"class": "SkinnedMesh", "height": 2.0, "thinness": 0.1, ...}
// The skeleton stands on y = 0 facing +z, every bone unrotated at rest; a body's vertices lie in the space
// of the object whose children the bones are. Each vertex follows up to four bones by weights that sum to 1.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Asset.h"
#include "platform/Math.h"
#include "platform/render/Mesh.h"

namespace platform {

struct SkinBone {
    std::string name;
    // Index of the parent in the skeleton, -1 for the root; parents come before their children.
    int parent = -1;
    // Where the bone's joint sits at rest, in the body's space.
    Vector3 rest;
};

struct BoneWeights {
    std::array<std::uint8_t, 4> bones{};
    std::array<float, 4> weights{};
};

struct SkinnedMeshData {
    // The body at rest (the bind pose).
    MeshData mesh;
    // One per vertex of `mesh`.
    std::vector<BoneWeights> weights;
};

class SkinnedMesh : public Asset {
  public:
    // Top of the skull above the soles, in metres.
    float height = 1.8f;
    // 0 an ordinary build, 1 skin over bones: limbs and waist narrow, the ribcage stays.
    float thinness = 0;
    // Proportions, as shares of the height: the hip joint's height, the arm from shoulder to wrist, the
    // shoulder joint's distance from the middle, and the head from its joint to the top of the skull.
    float legShare = 0.5f;
    float armShare = 0.29f;
    float shoulderShare = 0.11f;
    float headShare = 0.115f;
    // Bare skin (head, arms, feet) and what covers the torso and legs.
    Color skinColor{0.55f, 0.52f, 0.5f, 1};
    Color clothColor{0.55f, 0.52f, 0.5f, 1};
    // Blotches in the colours.
    int seed = 0;
    // Points round each ring: more is rounder and costs more vertices.
    int detail = 12;

    // The humanoid skeleton of these proportions, cheap: no vertices are built for it.
    std::vector<SkinBone> skeleton() const;
    // Per bone, the matrix from the body's space into the bone's at rest; worked out once.
    const std::vector<Matrix4x4>& bindPoses() const;
    const SkinnedMeshData& data() const;
    // How far any vertex lies from the nearest joint at rest, for a box round a posed body.
    float reach() const;

  private:
    mutable SkinnedMeshData data_;
    mutable bool built_ = false;
    mutable std::vector<Matrix4x4> bindPoses_;
};

}  // namespace platform
