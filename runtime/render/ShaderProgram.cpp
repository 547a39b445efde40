/*
 * Turns a pair of shader bodies into a linked GL program and owns its handle. Build compiles the
 * vertex stage, then the fragment stage, links both and wraps the result; each failing step frees
 * what was made before it and returns the info log. Handle 0 means no program, which is the state
 * of a default or moved-from object. Building, looking up uniforms and destroying a non-empty
 * object all need the GL context.
 */
#include "runtime/render/ShaderProgram.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <string>
#include <utility>

namespace rt {
namespace {

// GL's length counts the terminating zero and `written` does not, so the final resize trims it. An
// absent log reports length 0; the buffer still gets one byte and the result is an empty string.
std::string InfoLog(GLuint handle, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(handle, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(handle, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    GLsizei written = 0;
    isProgram ? glGetProgramInfoLog(handle, length, &written, log.data())
              : glGetShaderInfoLog(handle, length, &written, log.data());
    log.resize(static_cast<std::size_t>(written));
    return log;
}

Result<GLuint> Compile(GLenum stage, std::string_view body, bool gles) {
    // GLSL wants the version directive ahead of everything but comments and blank space, so bodies
    // must not bring their own.
    const std::string source = std::string(gles ? "#version 300 es\n" : "#version 330 core\n") +
                               "precision highp float;\n" + std::string(body);
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE) return shader;
    const std::string log = InfoLog(shader, false);
    glDeleteShader(shader);
    return Result<GLuint>::Failure(std::string(stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
                                   " shader does not compile: " + log);
}

}  // namespace

ShaderProgram::~ShaderProgram() {
    if (program_) glDeleteProgram(program_);
}

// The source is left with 0, so its destructor does not delete the program that moved here.
ShaderProgram::ShaderProgram(ShaderProgram&& other) noexcept : program_(std::exchange(other.program_, 0)) {}

ShaderProgram& ShaderProgram::operator=(ShaderProgram&& other) noexcept {
    if (this != &other) {
        if (program_) glDeleteProgram(program_);
        program_ = std::exchange(other.program_, 0);
    }
    return *this;
}

Result<ShaderProgram> ShaderProgram::Build(std::string_view vertexBody, std::string_view fragmentBody,
                                           bool gles) {
    auto vertex = Compile(GL_VERTEX_SHADER, vertexBody, gles);
    if (!vertex) return Result<ShaderProgram>::Failure(vertex.error());
    auto fragment = Compile(GL_FRAGMENT_SHADER, fragmentBody, gles);
    if (!fragment) {
        glDeleteShader(vertex.value());
        return Result<ShaderProgram>::Failure(fragment.error());
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vertex.value());
    glAttachShader(program, fragment.value());
    glLinkProgram(program);
    // Deleting an attached shader only marks it; GL frees it when the program goes. Doing it
    // before the link check covers both outcomes.
    glDeleteShader(vertex.value());
    glDeleteShader(fragment.value());
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE) {
        const std::string log = InfoLog(program, true);
        glDeleteProgram(program);
        return Result<ShaderProgram>::Failure("shader program does not link: " + log);
    }
    return ShaderProgram(program);
}

int ShaderProgram::Uniform(const char* name) const {
    return glGetUniformLocation(program_, name);
}

}  // namespace rt
