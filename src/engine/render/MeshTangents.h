#pragma once
// The tangents normal maps need: for each vertex, the direction its texture's u grows along the surface,
// at right angles to its normal, and which way v runs from it.
#include "platform/render/Mesh.h"

namespace skraal::engine {

// Fills every vertex's tangent and tangent sign from the triangles' positions and texture coordinates;
// where those say nothing (no area, no spread of u), any direction at right angles to the normal.
void computeTangents(platform::MeshData& data);

}  // namespace skraal::engine
