#pragma once
// The generators behind Mesh assets, one per shape; each builds the same vertices for the same fields.
#include "platform/render/Mesh.h"

namespace skraal::engine {

platform::MeshData buildShape(const platform::Mesh& mesh);

platform::MeshData buildPineTree(const platform::Mesh& mesh);
platform::MeshData buildLeafTree(const platform::Mesh& mesh);
platform::MeshData buildRock(const platform::Mesh& mesh);
platform::MeshData buildHull(const platform::Mesh& mesh);
platform::MeshData buildSea(const platform::Mesh& mesh);
platform::MeshData buildRoof(const platform::Mesh& mesh);
platform::MeshData buildTruck(const platform::Mesh& mesh);
platform::MeshData buildWall(const platform::Mesh& mesh);
platform::MeshData buildBlock(const platform::Mesh& mesh);

}  // namespace skraal::engine
