#pragma once
// A linked GL shader program. One shader body serves OpenGL 3.3 core and OpenGL ES 3.0: only the
// version line differs, and every body starts with `precision highp float;`.

#include <string_view>

#include "runtime/core/Result.h"

namespace rt {

class ShaderProgram {
public:
    ShaderProgram() = default;
    ~ShaderProgram();
    ShaderProgram(ShaderProgram&& other) noexcept;
    ShaderProgram& operator=(ShaderProgram&& other) noexcept;
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    // Compiles and links the two bodies; the failure carries the GL info log. Needs a current context.
    static Result<ShaderProgram> Build(std::string_view vertexBody, std::string_view fragmentBody, bool gles);

    unsigned id() const { return program_; }
    // The location of a uniform, or -1 when the program has none by that name.
    int Uniform(const char* name) const;

private:
    explicit ShaderProgram(unsigned program) : program_(program) {}
    unsigned program_ = 0;
};

}  // namespace rt
