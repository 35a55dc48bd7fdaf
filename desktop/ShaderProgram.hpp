#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include <epoxy/gl.h>

namespace desktop {

/// Which GLSL the shared sources are compiled as: OpenGL 3.3 core on desktops, OpenGL ES 3.0 on phones.
enum class GlslDialect { Desktop330, Es300 };

/// The two stages of a program, written once in the subset both dialects share.
struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
    std::string_view defines = "";  // lines put before both stages, e.g. "#define NAME\n"
};

class ShaderError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A linked GLSL program.
class ShaderProgram {
public:
    /// Compiles and links (by default for the context that is current); throws ShaderError naming the
    /// shader, the stage and the driver's log.
    ShaderProgram(const ShaderSource& source, GlslDialect dialect = currentDialect());
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;
    ~ShaderProgram();

    static std::string_view header(GlslDialect dialect);
    /// The dialect the current context takes: ES 3.0 under an OpenGL ES context, else desktop GLSL.
    static GlslDialect currentDialect() { return epoxy_is_desktop_gl() ? GlslDialect::Desktop330 : GlslDialect::Es300; }

    void use() const { glUseProgram(program_); }
    /// Looked up once when a renderer is built, never per frame.
    GLint uniform(const char* name) const { return glGetUniformLocation(program_, name); }
    GLuint id() const { return program_; }

private:
    static GLuint compile(const ShaderSource& source, GLenum stage, GlslDialect dialect);

    GLuint program_ = 0;
};

}  // namespace desktop
