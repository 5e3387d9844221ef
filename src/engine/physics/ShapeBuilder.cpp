/*
 * Turns a game collider and its object's scale into a Bullet shape held by the collider's slot.
 * Building clears the old shape, picks the new one by the collider's type and clamps sizes that
 * are too thin. A mesh takes a longer path: its scaled vertices are stored in the slot, wrapped
 * for Bullet and given a search tree, either kept from before or freshly built. The mesh shape
 * points into the slot's data, so that data must outlive it. Failure comes back as text, success
 * as nullopt.
 */
#include "engine/physics/ShapeBuilder.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <tuple>
#include <utility>

#include "engine/physics/BulletMath.h"
#include "engine/physics/MeshTrees.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/SphereCollider.h"

namespace skraal::engine {

using platform::Vector3;

namespace {

// Smallest half extent of a box and smallest radius of a sphere or capsule: a box of zero
// thickness becomes 0.0002 thick.
constexpr float kMinExtent = 1e-4f;

Vector3 absolute(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
float largest(Vector3 v) {
    return std::max({v.x, v.y, v.z});
}

// Bullet wants the length between the cap centres: radius 0.5 with height 2 gives 1, with height
// 0.8 it gives 0. The radius is clamped first because that length is worked out from it.
std::unique_ptr<btCollisionShape> capsule(int axis, float radius, float height) {
    radius = std::max(radius, kMinExtent);
    // The caps are part of the height; a capsule shorter than its diameter is a sphere.
    const float cylinder = std::max(height - 2.0f * radius, 0.0f);
    switch (axis) {
        case 0:
            return std::make_unique<btCapsuleShapeX>(radius, cylinder);
        case 2:
            return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
        default:
            return std::make_unique<btCapsuleShape>(radius, cylinder);
    }
}

// A mesh shape that owns the tree it was given: Bullet's own shape owns only a tree it built itself.
class TreeMeshShape final : public btBvhTriangleMeshShape {
  public:
    // The last argument tells Bullet not to build a tree, so the shape is not ready for queries
    // until adopt has given it one.
    explicit TreeMeshShape(btStridingMeshInterface* mesh) : btBvhTriangleMeshShape(mesh, true, false) {}
    void adopt(std::unique_ptr<btOptimizedBvh> tree) {
        tree_ = std::move(tree);
        // Bullet keeps just the raw pointer here; tree_ keeps the tree alive as long as the shape.
        setOptimizedBvh(tree_.get());
    }

  private:
    std::unique_ptr<btOptimizedBvh> tree_;
};

// The box round the triangles' vertices: the box Bullet's shape works out from its supporting vertices
// (six walks over every triangle) when it is not given one.
std::pair<btVector3, btVector3> triangleBounds(const std::vector<float>& vertices,
                                               const std::vector<int>& indices) {
    std::array<float, 3> least{}, greatest{};
    bool first = true;
    for (int index : indices) {
        const float* v = &vertices[static_cast<std::size_t>(index) * 3];
        for (int axis = 0; axis < 3; ++axis) {
            if (first || v[axis] < least[axis]) least[axis] = v[axis];
            if (first || v[axis] > greatest[axis]) greatest[axis] = v[axis];
        }
        first = false;
    }
    // The shape's margin is still 0 then; adding it turns a bound of -0 into 0 as Bullet's does.
    return {btVector3(least[0] - 0.0f, least[1] - 0.0f, least[2] - 0.0f),
            btVector3(greatest[0] + 0.0f, greatest[1] + 0.0f, greatest[2] + 0.0f)};
}

std::optional<std::string> buildMesh(ColliderSlot& slot, const platform::MeshCollider& mesh, Vector3 scale,
                                     const MeshTrees* trees) {
    const auto vertices = mesh.vertices();
    const auto triangles = mesh.triangles();
    // Bullet reads vertices by index without checking, so bad indices are turned away here: with 4
    // vertices, 0 to 3 pass.
    if (triangles.empty() || triangles.size() % 3 != 0)
        return "needs triangles given as three vertex indices each";
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size())
            return "has a triangle index outside its " + std::to_string(vertices.size()) + " vertices";
    slot.meshVertices.clear();
    for (Vector3 v : vertices) {
        Vector3 s = Vector3::scale(v, scale);
        slot.meshVertices.insert(slot.meshVertices.end(), {s.x, s.y, s.z});
    }
    slot.meshIndices = triangles;
    // The array refers to the slot's vectors without copying them, so they must not change or
    // reallocate while it is in use. 36 indices make 12 triangles.
    auto array = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(slot.meshIndices.size() / 3), slot.meshIndices.data(),
        3 * static_cast<int>(sizeof(int)), static_cast<int>(vertices.size()), slot.meshVertices.data(),
        3 * static_cast<int>(sizeof(float)));
    // A large mesh's tree is kept, with the box it was built in.
    const std::size_t triangleCount = slot.meshIndices.size() / 3;
    const bool keeps = trees && triangleCount >= MeshTrees::kKeptTriangles;
    const std::uint64_t key = keeps ? MeshTrees::keyOf(slot.meshVertices, slot.meshIndices) : 0;
    btVector3 low, high;
    std::unique_ptr<btOptimizedBvh> tree = keeps ? trees->kept(key, triangleCount, low, high) : nullptr;
    if (!tree) std::tie(low, high) = triangleBounds(slot.meshVertices, slot.meshIndices);
    // Must come before the shape is made, as its constructor takes the premade box instead of
    // measuring one.
    array->setPremadeAabb(low, high);
    auto shape = std::make_unique<TreeMeshShape>(array.get());
    if (!tree) {
        const btVector3 &boxLow = shape->getLocalAabbMin(), &boxHigh = shape->getLocalAabbMax();
        tree = keeps ? trees->buildAndKeep(key, *array, boxLow, boxHigh)
                     : MeshTrees::build(*array, boxLow, boxHigh);
    }
    shape->adopt(std::move(tree));
    // Exact surfaces: casts and the mover measure distances to the triangles themselves.
    shape->setMargin(0.0f);
    slot.mesh = std::move(array);
    slot.shape = std::move(shape);
    return std::nullopt;
}

}  // namespace

Vector3 ShapeBuilder::offset(const platform::Collider& collider) {
    // The scale keeps its sign, so a mirrored object mirrors the centre: x of 1 at scale -2 gives
    // -2. Turning the result is left to the caller.
    return Vector3::scale(collider.center(), collider.transform().lossyScale());
}

float ShapeBuilder::volume(const btCollisionShape& shape) {
    constexpr float pi = 3.14159265f;
    if (auto* box = dynamic_cast<const btBoxShape*>(&shape)) {
        const btVector3 half = box->getHalfExtentsWithMargin();
        return 8.0f * half.x() * half.y() * half.z();
    }
    if (auto* sphere = dynamic_cast<const btSphereShape*>(&shape)) {
        const float r = sphere->getRadius();
        return 4.0f / 3.0f * pi * r * r * r;
    }
    // The X and Z capsules derive from this class, so one cast covers all three. Radius 0.5 and
    // half height 0.5 give about 1.31: 0.785 for the cylinder plus 0.524 for the caps.
    if (auto* cap = dynamic_cast<const btCapsuleShape*>(&shape)) {
        const float r = cap->getRadius();
        return pi * r * r * (2.0f * cap->getHalfHeight() + 4.0f / 3.0f * r);
    }
    // Other shapes, meshes among them, count as their bounding box, which can be more than they
    // really fill.
    btVector3 low, high;
    shape.getAabb(btTransform::getIdentity(), low, high);
    const btVector3 size = high - low;
    return size.x() * size.y() * size.z();
}

std::optional<std::string> ShapeBuilder::build(ColliderSlot& slot, const MeshTrees* trees) {
    const platform::Collider& c = *slot.collider;
    const Vector3 scale = absolute(c.transform().lossyScale());
    slot.builtScale = c.transform().lossyScale();
    // The shape goes first because a mesh shape points into the mesh array, and both go before
    // buildMesh rewrites the vectors under them. After a failure the slot is left without a shape.
    slot.shape.reset();
    slot.mesh.reset();
    if (auto* box = dynamic_cast<const platform::BoxCollider*>(&c)) {
        Vector3 half = Vector3::scale(absolute(box->size()), scale) * 0.5f;
        half = Vector3::max(half, {kMinExtent, kMinExtent, kMinExtent});
        auto shape = std::make_unique<btBoxShape>(toBullet(half));
        // The margin stays inside the box, so keep it smaller than the thinnest side.
        shape->setMargin(std::min(0.04f, 0.5f * std::min({half.x, half.y, half.z})));
        slot.shape = std::move(shape);
    } else if (auto* sphere = dynamic_cast<const platform::SphereCollider*>(&c)) {
        // A sphere stays round under uneven scale by taking the largest axis: radius 0.5 at scale
        // (1, 3, 2) gives 1.5.
        slot.shape = std::make_unique<btSphereShape>(
            std::max(std::fabs(sphere->radius()) * largest(scale), kMinExtent));
    } else if (auto* cap = dynamic_cast<const platform::CapsuleCollider*>(&c)) {
        const int axis = std::clamp(cap->direction(), 0, 2);
        // The radius follows the larger of the two scales across the axis: for a capsule along y
        // at scale (2, 5, 3), the radius is multiplied by 3 and the height by 5.
        float across = 0;
        for (int i = 0; i < 3; ++i)
            if (i != axis) across = std::max(across, scale[i]);
        slot.shape = capsule(axis, std::fabs(cap->radius()) * across, std::fabs(cap->height()) * scale[axis]);
    } else if (auto* mover = dynamic_cast<const platform::CharacterController*>(&c)) {
        slot.shape = capsule(1, mover->radius() * std::max(scale.x, scale.z), mover->height() * scale.y);
    } else if (auto* mesh = dynamic_cast<const platform::MeshCollider*>(&c)) {
        // A mesh gets the signed scale, so a negative axis mirrors its vertices.
        return buildMesh(slot, *mesh, c.transform().lossyScale(), trees);
    } else {
        return "is of a collider kind the physics does not know";
    }
    return std::nullopt;
}

}  // namespace skraal::engine
