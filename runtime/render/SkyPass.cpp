/*
 * Draws the sky as one screen-covering triangle whose corners the vertex stage derives from
 * gl_VertexID. Init builds the program, looks up its uniforms and makes the vertex array; Draw
 * needs all three. Draw changes the depth state for its triangle, then sets it to less-than with
 * writes on.
 */
#include "runtime/render/SkyPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/render/SceneShaders.h"
#include "runtime/render/Sky.h"

namespace rt {

SkyPass::~SkyPass() {
    if (emptyVertexArray_) glDeleteVertexArrays(1, &emptyVertexArray_);
}

Status SkyPass::Init(bool gles) {
    auto program = ShaderProgram::Build(SkyVertexShader(), SkyFragmentShader(), gles);
    if (!program) return Status::Failure("sky " + program.error());
    program_ = std::move(program.value());
    inverseViewProjection_ = program_.Uniform("uInverseViewProjection");
    cameraPosition_ = program_.Uniform("uCameraPosition");
    zenith_ = program_.Uniform("uZenith");
    horizon_ = program_.Uniform("uHorizon");
    toSun_ = program_.Uniform("uToSun");
    sunColor_ = program_.Uniform("uSunColor");
    // A core profile context refuses to draw without a bound vertex array, even when the shader
    // reads no attributes.
    glGenVertexArrays(1, &emptyVertexArray_);
    return Status::Ok();
}

void SkyPass::Draw(const Sky& sky, const Mat4& viewProjection, const Vec3& eye, const Vec3& toSun,
                   const Vec3& sunColor) {
    glUseProgram(program_.id());
    const Mat4 inverse = glm::inverse(viewProjection);
    glUniformMatrix4fv(inverseViewProjection_, 1, GL_FALSE, glm::value_ptr(inverse));
    glUniform3fv(cameraPosition_, 1, glm::value_ptr(eye));
    const Vec3 zenith = sky.zenithColor * sky.exposure;
    const Vec3 horizon = sky.horizonColor * sky.exposure;
    glUniform3fv(zenith_, 1, glm::value_ptr(zenith));
    glUniform3fv(horizon_, 1, glm::value_ptr(horizon));
    glUniform3fv(toSun_, 1, glm::value_ptr(toSun));
    glUniform3fv(sunColor_, 1, glm::value_ptr(sunColor));
    // The triangle's depth equals the cleared value of 1, which a less-than test would reject.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glBindVertexArray(emptyVertexArray_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    // Depth clears obey this mask too, so leaving it off would stop later ones from working.
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LESS);
}

}  // namespace rt
