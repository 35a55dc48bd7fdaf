/*
 * Uploads a mesh's vertices and indices to GPU buffers tied together by one vertex array, and
 * deletes them with the object. Construction and destruction both issue OpenGL calls, so each
 * needs the context current.
 */
#include "desktop/MeshBuffer.hpp"

#include <cstddef>

#include "desktop/VertexAttribute.hpp"

namespace desktop {

void meshVertexAttributes() {
    constexpr GLsizei stride = sizeof(MeshVertex);
    vertexAttribute(0, 3, GL_FLOAT, stride, offsetof(MeshVertex, position));
    vertexAttribute(1, 3, GL_FLOAT, stride, offsetof(MeshVertex, normal));
    vertexAttribute(2, 3, GL_FLOAT, stride, offsetof(MeshVertex, colour));
    vertexAttribute(3, 1, GL_FLOAT, stride, offsetof(MeshVertex, tint));
}

MeshBuffer::MeshBuffer(const MeshData& mesh) : indexCount_(static_cast<GLsizei>(mesh.indices.size())) {
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &vertices_);
    glBindBuffer(GL_ARRAY_BUFFER, vertices_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &indices_);
    // The vertex array records this binding, so it must be made while vertexArray_ is bound; draw
    // then finds its indices after bind alone. Unbinding the array afterwards keeps later buffer
    // calls from altering it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint16_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    meshVertexAttributes();
    glBindVertexArray(0);
}

MeshBuffer::~MeshBuffer() {
    glDeleteBuffers(1, &indices_);
    glDeleteBuffers(1, &vertices_);
    glDeleteVertexArrays(1, &vertexArray_);
}

}  // namespace desktop
