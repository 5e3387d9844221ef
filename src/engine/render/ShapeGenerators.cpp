/*
 * Picks the generator that matches a mesh's shape and hands back its vertex data, passing the
 * whole mesh on so the generator can read its own fields.
 */
#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

platform::MeshData buildShape(const platform::Mesh& mesh) {
    using platform::MeshShape;
    switch (mesh.shape) {
        case MeshShape::PineTree:
            return buildPineTree(mesh);
        case MeshShape::LeafTree:
            return buildLeafTree(mesh);
        case MeshShape::Rock:
            return buildRock(mesh);
        case MeshShape::Hull:
            return buildHull(mesh);
        case MeshShape::Sea:
            return buildSea(mesh);
        case MeshShape::Roof:
            return buildRoof(mesh);
        case MeshShape::Truck:
            return buildTruck(mesh);
        case MeshShape::Wall:
            return buildWall(mesh);
        case MeshShape::Block:
            return buildBlock(mesh);
    }
    // A shape value that no case names ends here and gets empty mesh data.
    return {};
}

}  // namespace skraal::engine
