#pragma once
// The skinned variant of the surface and depth programs: the same sources built with SKINNED defined and
// this piece before them. Each vertex is carried by up to four bones; `skinned` takes a rest-pose point or
// direction of the body into the world by the weighted sum of its bones' matrices (each a bone's drawn
// pose times its bind pose), so the model matrix is the identity for these programs.
namespace skraal::engine::shaders {

inline constexpr int kMaxBones = 24;
// Past the attributes of ordinary meshes, so those can grow without meeting these.
inline constexpr int kBoneAttribute = 6, kWeightAttribute = 7;

inline constexpr const char* kSkinning = R"(
#define SKINNED
layout(location = 6) in vec4 aBones;
layout(location = 7) in vec4 aWeights;
uniform mat4 uBones[24];
mat4 skinMatrix() {
    return uBones[int(aBones.x)] * aWeights.x + uBones[int(aBones.y)] * aWeights.y +
           uBones[int(aBones.z)] * aWeights.z + uBones[int(aBones.w)] * aWeights.w;
}
)";

}  // namespace skraal::engine::shaders
