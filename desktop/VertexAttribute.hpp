#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <epoxy/gl.h>

namespace desktop {

/// Points an attribute of the bound vertex array at a field of interleaved vertices in the bound
/// buffer; bytes are read as 0 to 1, floats as they are.
inline void vertexAttribute(GLuint location, GLint count, GLenum type, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset));
}

/// An index buffer, bound to the bound vertex array, drawing `quads` quads of four vertices each
/// as two triangles (16-bit indices: at most 16,384 quads).
inline GLuint quadIndexBuffer(std::size_t quads) {
    std::vector<std::uint16_t> indices;
    indices.reserve(quads * 6);
    for (std::size_t i = 0; i < quads; ++i) {
        const auto first = static_cast<std::uint16_t>(i * 4);
        indices.insert(indices.end(), {first, static_cast<std::uint16_t>(first + 1), static_cast<std::uint16_t>(first + 2),
                                       first, static_cast<std::uint16_t>(first + 2), static_cast<std::uint16_t>(first + 3)});
    }
    GLuint buffer = 0;
    glGenBuffers(1, &buffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint16_t)),
                 indices.data(), GL_STATIC_DRAW);
    return buffer;
}

}  // namespace desktop
