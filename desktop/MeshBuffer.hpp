#pragma once

#include <epoxy/gl.h>

#include "desktop/MeshData.hpp"

namespace desktop {

/// Points the bound vertex array's attributes at the fields of MeshVertex in the bound buffer.
void meshVertexAttributes();

/// Generated geometry uploaded once to GPU buffers.
class MeshBuffer {
public:
    explicit MeshBuffer(const MeshData& mesh);
    MeshBuffer(const MeshBuffer&) = delete;
    MeshBuffer& operator=(const MeshBuffer&) = delete;
    ~MeshBuffer();

    void bind() const { glBindVertexArray(vertexArray_); }
    /// Draws `instances` copies with the vertex array bound.
    void draw(int instances) const {
        glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_SHORT, nullptr, instances);
    }
    GLsizei indexCount() const { return indexCount_; }

private:
    GLuint vertexArray_ = 0;
    GLuint vertices_ = 0;
    GLuint indices_ = 0;
    GLsizei indexCount_ = 0;
};

}  // namespace desktop
