/*
 * Builds a mesh's triangles and bounds on first use and keeps them. Readers go through data(),
 * which calls build() when nothing is built yet; setData() and setMaker() swap the source and take
 * a new version number, which marks the contents as changed.
 */
#include "platform/render/Mesh.h"

#include <atomic>
#include <limits>

#include "engine/render/MeshTangents.h"
#include "engine/render/ShapeGenerators.h"
#include "platform/Reflection.h"

SKRAAL_CLASS_AS(platform::Mesh, "Mesh") {
    using platform::Mesh;
    c.field("shape", &Mesh::shape);
    c.field("seed", &Mesh::seed);
    c.field("size", &Mesh::size);
    c.field("detail", &Mesh::detail);
    c.field("offset", &Mesh::offset);
    c.field("openings", &Mesh::openings);
}

namespace platform {

void Mesh::build() const {
    // A maker's result is used as it comes; offset and tangents are worked out here only for a
    // generated shape.
    if (!built_ && make_) {
        data_ = make_();
    } else if (!built_) {
        data_ = skraal::engine::buildShape(*this);
        for (MeshVertex& v : data_.vertices) v.position = v.position + offset;
        skraal::engine::computeTangents(data_);
    }
    constexpr float inf = std::numeric_limits<float>::infinity();
    min_ = {inf, inf, inf};
    max_ = {-inf, -inf, -inf};
    for (const MeshVertex& v : data_.vertices) {
        min_ = Vector3::min(min_, v.position);
        max_ = Vector3::max(max_, v.position);
    }
    // Without vertices the bounds would stay at the infinities they started from.
    if (data_.vertices.empty()) min_ = max_ = Vector3::zero();
    built_ = true;
}

const MeshData& Mesh::data() const {
    if (!built_) build();
    return data_;
}

Vector3 Mesh::boundsMin() const {
    data();
    return min_;
}

Vector3 Mesh::boundsMax() const {
    data();
    return max_;
}

void Mesh::setData(MeshData data) {
    make_ = nullptr;
    data_ = std::move(data);
    skraal::engine::computeTangents(data_);
    // Marked built first, so that build() leaves the data alone and only measures its bounds.
    built_ = true;
    build();
    version_ = nextVersion();
}

void Mesh::setMaker(std::function<MeshData()> make) {
    make_ = std::move(make);
    data_ = {};
    built_ = false;
    version_ = nextVersion();
}

std::uint64_t Mesh::nextVersion() {
    // One counter serves all meshes, so two different meshes do not share a number either.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

}  // namespace platform
