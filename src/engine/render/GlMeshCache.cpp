/*
 * Copies vertices and indices into OpenGL buffers and hands out what a draw call needs: a vertex
 * array and an index count. Primitives are uploaded while the cache is built; a shape is uploaded
 * inside get when its version differs from the one stored with its buffers. The context that owns
 * the buffers must be current for construction, for get and for destruction.
 */
#include "engine/render/GlMeshCache.h"

#include <epoxy/gl.h>

#include <cstddef>

#include "engine/render/PrimitiveMeshes.h"

namespace skraal::engine {

using platform::MeshVertex;

void uploadMesh(GlMesh& m, const platform::MeshData& data) {
    if (!m.vao) {
        glGenVertexArrays(1, &m.vao);
        glGenBuffers(1, &m.vbo);
        glGenBuffers(1, &m.ebo);
    }
    // The vertex array is bound first because it records the index buffer binding and, through
    // each glVertexAttribPointer call, the vertex buffer bound at that moment. Drawing later needs
    // only the vertex array.
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(MeshVertex)),
                 data.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ebo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(data.indices.size() * sizeof(std::uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, color)));
    // The tangent and its sign side by side: one vec4 for the shader.
    static_assert(offsetof(MeshVertex, tangentSign) == offsetof(MeshVertex, tangent) + 3 * sizeof(float));
    glEnableVertexAttribArray(4);
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<void*>(offsetof(MeshVertex, tangent)));
    // Unbound so that a later index buffer binding cannot change this mesh.
    glBindVertexArray(0);
    m.indexCount = static_cast<int>(data.indices.size());
}

// OpenGL ignores the name 0, so a mesh that was never uploaded can be released. The names are not
// reset, so the mesh must not be drawn or uploaded again afterwards.
void releaseMesh(GlMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ebo);
}

GlMeshCache::GlMeshCache() {
    // The index is cast to the enum and primitive() casts back, so the enum's values must run from
    // 0 and fit the array.
    for (std::size_t i = 0; i < primitives_.size(); ++i)
        uploadMesh(primitives_[i], buildPrimitive(static_cast<platform::PrimitiveMesh>(i)));
}

GlMeshCache::~GlMeshCache() {
    for (GlMesh& m : primitives_) releaseMesh(m);
    for (auto& [mesh, m] : shapes_) releaseMesh(m);
}

const GlMesh& GlMeshCache::primitive(platform::PrimitiveMesh mesh) const {
    return primitives_[static_cast<std::size_t>(mesh)];
}

const GlMesh& GlMeshCache::get(const platform::MeshRenderer& renderer) {
    const platform::Mesh* shape = renderer.sharedMesh;
    if (!shape) return primitive(renderer.mesh);
    // A shape seen for the first time gets an entry with version 0 and no buffers. References into
    // the map survive later insertions.
    GlMesh& m = shapes_[shape];
    if (m.version != shape->version()) {
        uploadMesh(m, shape->data());
        m.version = shape->version();
    }
    return m;
}

}  // namespace skraal::engine
