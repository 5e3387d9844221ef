/*
 * Gives a mesh renderer its bounds in world space, as a box along the world axes. The local box
 * comes from the shared mesh if there is one, else from a table of primitive sizes; its centre
 * goes through the full matrix and its half size through worldHalfExtents(). The two methods
 * differ only in subtracting or adding that half size.
 */
#include "platform/render/MeshRenderer.h"

#include <cmath>

#include "platform/Reflection.h"
#include "platform/Transform.h"
#include "platform/render/Mesh.h"

SKRAAL_CLASS_AS(platform::MeshRenderer, "MeshRenderer") {
    c.base<platform::Renderer>();
    c.field("mesh", &platform::MeshRenderer::mesh);
    c.field("sharedMesh", &platform::MeshRenderer::sharedMesh);
}

namespace platform {

namespace {

// Half the size of each primitive in its own space.
Vector3 localHalfExtents(PrimitiveMesh mesh) {
    // These sizes have to match the shapes made in PrimitiveMeshes.cpp, such as the capsule
    // reaching from -1 to 1 in y.
    switch (mesh) {
        case PrimitiveMesh::Box:
        case PrimitiveMesh::Sphere:
            return {0.5f, 0.5f, 0.5f};
        case PrimitiveMesh::Capsule:
        case PrimitiveMesh::Cylinder:
            return {0.5f, 1.0f, 0.5f};
        case PrimitiveMesh::Plane:
            return {5.0f, 0.0f, 5.0f};
        case PrimitiveMesh::Quad:
            return {0.5f, 0.5f, 0.0f};
    }
    return {0.5f, 0.5f, 0.5f};
}

// The world half extents of a local box under a transform: the absolute matrix applied to the extents.
Vector3 worldHalfExtents(const Matrix4x4& m, Vector3 h) {
    Vector3 out;
    // Absolute values keep the terms from cancelling: a box of half size 0.5 turned 45 degrees
    // about z reaches 0.707 * 0.5 + 0.707 * 0.5 = 0.707 along x.
    for (int r = 0; r < 3; ++r)
        out[r] = std::abs(m.at(r, 0)) * h.x + std::abs(m.at(r, 1)) * h.y + std::abs(m.at(r, 2)) * h.z;
    return out;
}

}  // namespace

Vector3 MeshRenderer::boundsMin() const {
    Matrix4x4 m = transform().localToWorldMatrix();
    if (sharedMesh) {
        // A mesh need not be centred on its origin, so the middle of its box is what gets
        // transformed.
        Vector3 lo = sharedMesh->boundsMin(), hi = sharedMesh->boundsMax();
        return m.multiplyPoint((lo + hi) * 0.5f) - worldHalfExtents(m, (hi - lo) * 0.5f);
    }
    return m.multiplyPoint(Vector3::zero()) - worldHalfExtents(m, localHalfExtents(mesh));
}

Vector3 MeshRenderer::boundsMax() const {
    Matrix4x4 m = transform().localToWorldMatrix();
    if (sharedMesh) {
        Vector3 lo = sharedMesh->boundsMin(), hi = sharedMesh->boundsMax();
        return m.multiplyPoint((lo + hi) * 0.5f) + worldHalfExtents(m, (hi - lo) * 0.5f);
    }
    return m.multiplyPoint(Vector3::zero()) + worldHalfExtents(m, localHalfExtents(mesh));
}

}  // namespace platform
