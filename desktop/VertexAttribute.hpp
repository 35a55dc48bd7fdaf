#pragma once

#include <cstddef>

#include <epoxy/gl.h>

namespace desktop {

/// Points an attribute of the bound vertex array at a field of interleaved vertices in the bound
/// buffer; bytes are read as 0 to 1, floats as they are.
inline void vertexAttribute(GLuint location, GLint count, GLenum type, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, count, type, type == GL_FLOAT ? GL_FALSE : GL_TRUE, stride,
                          reinterpret_cast<const void*>(offset));
}

}  // namespace desktop
