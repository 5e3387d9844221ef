/*
 * Holds the vertices and triangle indices of a mesh collider and calls shapeChanged after each
 * replacement.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/Reflection.h"

namespace platform {

void MeshCollider::setVertices(std::vector<Vector3> vertices) {
    vertices_ = std::move(vertices);
    shapeChanged();
}

void MeshCollider::setTriangles(std::vector<int> triangles) {
    triangles_ = std::move(triangles);
    shapeChanged();
}

// Both arrays are in place before the single shapeChanged, so new vertices are not announced
// together with old triangles.
void MeshCollider::setMesh(std::vector<Vector3> vertices, std::vector<int> triangles) {
    vertices_ = std::move(vertices);
    triangles_ = std::move(triangles);
    shapeChanged();
}

SKRAAL_CLASS(MeshCollider) {
    c.base<Collider>();
    c.property("vertices", &MeshCollider::vertices, &MeshCollider::setVertices);
    c.property("triangles", &MeshCollider::triangles, &MeshCollider::setTriangles);
}

}  // namespace platform
