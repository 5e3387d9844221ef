/*
 * Registers the body's proportions, colours, seed and detail for reflection, and derives the
 * skeleton, bind poses and vertices from them. The bind poses and vertices are made on first
 * request and kept, so the fields must be set before then: later changes do not reach the kept
 * copies.
 */
#include "platform/render/SkinnedMesh.h"

#include <algorithm>

#include "engine/render/HumanoidGenerator.h"
#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::SkinnedMesh, "SkinnedMesh") {
    using platform::SkinnedMesh;
    c.field("height", &SkinnedMesh::height);
    c.field("thinness", &SkinnedMesh::thinness);
    c.field("legShare", &SkinnedMesh::legShare);
    c.field("armShare", &SkinnedMesh::armShare);
    c.field("shoulderShare", &SkinnedMesh::shoulderShare);
    c.field("headShare", &SkinnedMesh::headShare);
    c.field("skinColor", &SkinnedMesh::skinColor);
    c.field("clothColor", &SkinnedMesh::clothColor);
    c.field("seed", &SkinnedMesh::seed);
    c.field("detail", &SkinnedMesh::detail);
}

namespace platform {

std::vector<SkinBone> SkinnedMesh::skeleton() const {
    return skraal::engine::humanoidSkeleton(*this);
}

const std::vector<Matrix4x4>& SkinnedMesh::bindPoses() const {
    // Moving by minus the rest point puts the joint at the origin, so a bone's pose turns vertices
    // about its own joint. The order is the skeleton's.
    if (bindPoses_.empty())
        for (const SkinBone& bone : skeleton())
            bindPoses_.push_back(Matrix4x4::trs(-bone.rest, Quaternion::identity(), Vector3::one()));
    return bindPoses_;
}

const SkinnedMeshData& SkinnedMesh::data() const {
    if (!built_) {
        data_ = skraal::engine::buildHumanoid(*this);
        built_ = true;
    }
    return data_;
}

// A height of 1.8 with a headShare of 0.15 gives 0.27; shares under 0.1 count as 0.1.
float SkinnedMesh::reach() const {
    // The skull's top above its joint, or the toes and finger tips beyond theirs, whichever is further.
    return std::max(headShare, 0.1f) * height;
}

}  // namespace platform
