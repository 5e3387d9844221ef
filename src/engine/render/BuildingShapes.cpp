// Buildings' and vehicles' shapes that take a box's place, centred on their origin.
#include <algorithm>

#include "engine/render/MeshBuilder.h"
#include "engine/render/ShapeGenerators.h"

namespace skraal::engine {

using platform::Color;
using platform::MeshData;
using platform::Vector2;
using platform::Vector3;

// A pitched roof: two slopes meeting at a ridge along z, gable ends, eaves a little proud of the walls.
// The slopes are textured with u along the ridge and v from the ridge down to the eaves (0..1 each), so
// sheets or shingles run down the slope; gables and ceiling take their x and y or x and z across (0..1).
MeshData buildRoof(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const float hw = mesh.size.x * 0.5f, hh = mesh.size.y * 0.5f, hl = mesh.size.z * 0.5f;
    const Color shingles{0.3f, 0.22f, 0.2f, 1}, boards{0.4f, 0.34f, 0.28f, 1};
    const Vector3 ridgeBack{0, hh, -hl}, ridgeFront{0, hh, hl};
    for (float side : {-1.0f, 1.0f}) {
        Vector3 eaveBack{side * hw, -hh, -hl}, eaveFront{side * hw, -hh, hl};
        b.triangle(eaveBack, ridgeBack, ridgeFront, shingles, {0, 1}, {0, 0}, {1, 0});
        b.triangle(eaveBack, ridgeFront, eaveFront, shingles, {0, 1}, {1, 0}, {1, 1});
    }
    const auto across = [&](Vector3 p) { return Vector2{p.x / (2 * hw) + 0.5f, p.y / (2 * hh) + 0.5f}; };
    for (float end : {-1.0f, 1.0f}) {
        const Vector3 a{-hw * 0.95f, -hh, end * hl * 0.97f}, top{0, hh * 0.95f, end * hl * 0.97f},
            c{hw * 0.95f, -hh, end * hl * 0.97f};
        b.triangle(a, top, c, boards, across(a), across(top), across(c));
    }
    // The ceiling boards close it underneath, so the room below keeps its ceiling.
    const auto below = [&](Vector3 p) { return Vector2{p.x / (2 * hw) + 0.5f, p.z / (2 * hl) + 0.5f}; };
    const Vector3 c0{-hw * 0.95f, -hh, -hl * 0.97f}, c1{hw * 0.95f, -hh, -hl * 0.97f},
        c2{hw * 0.95f, -hh, hl * 0.97f}, c3{-hw * 0.95f, -hh, hl * 0.97f};
    b.triangle(c0, c1, c2, boards, below(c0), below(c1), below(c2));
    b.triangle(c0, c2, c3, boards, below(c0), below(c2), below(c3));
    // The ridge board along the top.
    b.place({0, hh, 0});
    b.box({hw * 0.03f, hh * 0.04f, hl}, boards);
    return data;
}

// A small pickup truck: cab in front (+z), load bed behind, four wheels, lamps.
MeshData buildTruck(const platform::Mesh& mesh) {
    MeshData data;
    MeshBuilder b(data);
    const float hw = mesh.size.x * 0.5f, hh = mesh.size.y * 0.5f, hl = mesh.size.z * 0.5f;
    const Color body{0.28f, 0.32f, 0.3f, 1}, dark{0.08f, 0.08f, 0.08f, 1}, glass{0.1f, 0.14f, 0.18f, 1};
    const float wheel = std::min(hh * 0.35f, hl * 0.18f);
    // Chassis and the bed.
    b.place({0, -hh + wheel * 1.3f, 0});
    b.box({hw, wheel * 0.5f, hl}, body);
    b.place({0, -hh + wheel * 2.2f, -hl * 0.45f});
    b.box({hw, wheel * 0.45f, hl * 0.55f}, body);
    // The cab and its windows.
    b.place({0, -hh + wheel * 1.8f + (hh * 2 - wheel * 1.8f) * 0.5f, hl * 0.45f});
    b.box({hw * 0.95f, (hh * 2 - wheel * 1.8f) * 0.5f, hl * 0.4f}, body);
    b.place({0, hh * 0.45f, hl * 0.86f});
    b.box({hw * 0.85f, hh * 0.25f, hl * 0.01f}, glass);
    for (float side : {-1.0f, 1.0f}) {
        b.place({side * hw * 0.96f, hh * 0.45f, hl * 0.45f});
        b.box({hw * 0.01f, hh * 0.22f, hl * 0.3f}, glass);
    }
    // Wheels: short drums on their sides.
    for (float side : {-1.0f, 1.0f})
        for (float axle : {-0.6f, 0.62f}) {
            b.place({side * hw * 0.85f, -hh + wheel, hl * axle}, platform::Quaternion::euler(0, 0, 90));
            b.revolve({{0, -hw * 0.15f}, {wheel, -hw * 0.15f}, {wheel, hw * 0.15f}, {0, hw * 0.15f}},
                      std::clamp(mesh.detail, 6, 48), dark);
        }
    return data;
}

}  // namespace skraal::engine
