/*
 * Makes the fields of NavMeshGeometry known to the reflection system, each bound by a string to
 * the member of that name.
 */
#include "platform/Navigation.h"
#include "platform/Reflection.h"

namespace platform {

SKRAAL_CLASS(NavMeshGeometry) {
    c.field("shape", &NavMeshGeometry::shape);
    c.field("walkable", &NavMeshGeometry::walkable);
    c.field("center", &NavMeshGeometry::center);
    c.field("size", &NavMeshGeometry::size);
    c.field("vertices", &NavMeshGeometry::vertices);
    c.field("triangles", &NavMeshGeometry::triangles);
}

}  // namespace platform
