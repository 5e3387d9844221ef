#pragma once
// The agent the mesh is baked for and the voxel grid the bake samples the geometry with.
namespace skraal::engine {

struct NavMeshBakeSettings {
    float agentRadius = 0.5f;
    float agentHeight = 2.0f;
    float maxClimb = 0.4f;     // highest step an agent walks up
    float maxSlope = 45.0f;    // degrees
    float cellSize = 0.1666f;  // horizontal voxel size; a third of the radius keeps corners tight
    float cellHeight = 0.1f;
};

}  // namespace skraal::engine
