/*
 * Builds a program from one shared source: for each stage it puts the version line, the precision
 * block and the source's defines before the body, compiles that, then links the two stages. All of
 * it needs a current OpenGL context. A failure throws ShaderError with the driver's log, after
 * deleting the GL objects made so far, because a constructor that throws gets no destructor call.
 */
#include "desktop/ShaderProgram.hpp"

#include <vector>

namespace desktop {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram) glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the closing zero and is 0 when there is no log, so one zero byte
    // is kept at the least.
    std::vector<char> text(static_cast<std::size_t>(length > 1 ? length : 1), '\0');
    if (isProgram) glGetProgramInfoLog(object, length, nullptr, text.data());
    else glGetShaderInfoLog(object, length, nullptr, text.data());
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log.empty() ? "(no log)" : log;
}

const char* stageName(GLenum stage) { return stage == GL_VERTEX_SHADER ? "vertex" : "fragment"; }

// ES fragment shaders have no default float precision; desktop GLSL ignores the block.
constexpr std::string_view precision = "#ifdef GL_ES\nprecision highp float;\n#endif\n";

}  // namespace

std::string_view ShaderProgram::header(GlslDialect dialect) {
    return dialect == GlslDialect::Desktop330 ? "#version 330 core\n" : "#version 300 es\n";
}

GLuint ShaderProgram::compile(const ShaderSource& source, GLenum stage, GlslDialect dialect) {
    const std::string_view body = stage == GL_VERTEX_SHADER ? source.vertex : source.fragment;
    const std::string_view head = header(dialect);
    // The version line has to come first in GLSL. Lengths are passed along because a string_view
    // need not end in a zero.
    const char* parts[4] = {head.data(), precision.data(), source.defines.data(), body.data()};
    const GLint lengths[4] = {static_cast<GLint>(head.size()), static_cast<GLint>(precision.size()),
                              static_cast<GLint>(source.defines.size()), static_cast<GLint>(body.size())};
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 4, parts, lengths);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok != GL_TRUE) {
        // The log has to be read before the shader it belongs to is deleted.
        const std::string log = infoLog(shader, false);
        glDeleteShader(shader);
        // Cuts the # and the line break off the header, leaving "version 330 core".
        throw ShaderError("shader \"" + std::string(source.name) + "\" (" + stageName(stage) + ", " +
                          std::string(head.substr(1, head.size() - 2)) + ") does not compile: " + log);
    }
    return shader;
}

ShaderProgram::ShaderProgram(const ShaderSource& source, GlslDialect dialect) {
    const GLuint vertex = compile(source, GL_VERTEX_SHADER, dialect);
    GLuint fragment = 0;
    try {
        fragment = compile(source, GL_FRAGMENT_SHADER, dialect);
    } catch (...) {
        glDeleteShader(vertex);
        throw;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vertex);
    glAttachShader(program_, fragment);
    glLinkProgram(program_);
    // While attached, the shaders are only marked for deletion; they go when the program does.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = GL_FALSE;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (ok != GL_TRUE) {
        const std::string log = infoLog(program_, true);
        glDeleteProgram(program_);
        throw ShaderError("shader \"" + std::string(source.name) + "\" does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(program_); }

}  // namespace desktop
