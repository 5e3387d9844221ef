#pragma once
// The one generator of humanoid bodies: a skeleton of named bones from a height and its proportions, and
// the skin round it, each vertex weighted to the bones it moves with. The bones are named like the
// animator's humanoid bones, so the zombie's ragdoll skeleton and the monster's are both its skeletons.
#include <vector>

#include "platform/render/SkinnedMesh.h"

namespace skraal::engine {

// Hips, Spine, Chest, Neck, Head, then each arm (upper, lower, hand) left before right, then each leg
// (upper, lower, foot).
std::vector<platform::SkinBone> humanoidSkeleton(const platform::SkinnedMesh& body);
platform::SkinnedMeshData buildHumanoid(const platform::SkinnedMesh& body);

}  // namespace skraal::engine
