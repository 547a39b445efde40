/*
 * Renders shadow casters into a depth texture from the sun's side and keeps the matrix that looks
 * it up. Update compares the requested size, filter, sun direction and caster fingerprint with
 * those of the last redraw, and returns early when they still hold. Otherwise it resizes if
 * needed, fits a projection around the casters, renders and records the new state. Init must
 * succeed first, since Render uses its program.
 */
#include "runtime/render/ShadowMap.h"

#include <epoxy/gl.h>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/render/SceneShaders.h"

namespace rt {
namespace {

// Texture coordinates from clip space: [-1, 1] to [0, 1] on every axis.
const Mat4 kClipToTexture = glm::translate(Mat4(1.0f), Vec3(0.5f)) * glm::scale(Mat4(1.0f), Vec3(0.5f));

// Fits an orthographic box around the casters' bounding sphere, with half a radius to spare in
// depth at both ends. For radius 10 the eye stands 20 from the centre, the sphere spans depths 10
// to 30, and the planes lie at 5 and 35. The minimum radius of 1 keeps the box from collapsing
// when the bounds are empty or tiny.
Mat4 SunViewProjection(const BoundingSphere& casters, const Vec3& toSun) {
    const float radius = std::max(casters.radius, 1.0f);
    // lookAt breaks down when up is parallel to the view direction, so a sun near the vertical
    // takes another axis.
    const Vec3 up = std::abs(toSun.y) > 0.99f ? kRight : kUp;
    const Mat4 view = glm::lookAt(casters.centre + toSun * (2.0f * radius), casters.centre, up);
    return glm::ortho(-radius, radius, -radius, radius, 0.5f * radius, 3.5f * radius) * view;
}

}  // namespace

ShadowMap::~ShadowMap() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (texture_) glDeleteTextures(1, &texture_);
}

Status ShadowMap::Init(bool gles) {
    auto program = ShaderProgram::Build(ShadowVertexShader(), ShadowFragmentShader(), gles);
    if (!program) return Status::Failure("shadow map " + program.error());
    program_ = std::move(program.value());
    lightViewProjection_ = program_.Uniform("uLightViewProjection");
    return Status::Ok();
}

bool ShadowMap::Update(const DrawList& list, const Vec3& toSun, int size, bool filtered,
                       GpuMeshCache& meshes) {
    const bool resized = size != size_ || filtered != filtered_;
    if (resized) Resize(size, filtered);
    // Compares with the direction last drawn, not last seen, so slow turning adds up until it
    // passes about one degree. drawnSun_ starts at zero, whose dot product is 0, so the first call
    // draws.
    const bool sunTurned = glm::dot(drawnSun_, toSun) < kSunTurnCosine;
    if (!resized && !sunTurned && drawnCasters_ == list.casterFingerprint) return false;
    const Mat4 lightViewProjection = SunViewProjection(list.casterBounds, toSun);
    Render(list, lightViewProjection, meshes);
    // Changes only together with the depths, so lookups match the sun the map was drawn from.
    matrix_ = kClipToTexture * lightViewProjection;
    drawnSun_ = toSun;
    drawnCasters_ = list.casterFingerprint;
    ++redraws_;
    return true;
}

void ShadowMap::Resize(int size, bool filtered) {
    if (!texture_) glGenTextures(1, &texture_);
    glBindTexture(GL_TEXTURE_2D, texture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    const GLint filter = filtered ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Comparison mode is what lets the scene shader read this texture through a sampler2DShadow.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);
    if (!framebuffer_) glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, texture_, 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size_ = size;
    filtered_ = filtered;
}

void ShadowMap::Render(const DrawList& list, const Mat4& lightViewProjection, GpuMeshCache& meshes) {
    GLint previousFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glViewport(0, 0, size_, size_);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths away from the sun, more on steep slopes, so lit surfaces do not shadow
    // themselves.
    glPolygonOffset(2.0f, 4.0f);
    glDisable(GL_CULL_FACE);
    glUseProgram(program_.id());
    glUniformMatrix4fv(lightViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    instances_.Upload(list.casterInstances);
    for (const DrawBatch& batch : list.casterBatches) {
        const GpuMesh& gpu = meshes.Get(batch.mesh);
        if (gpu.indexCount == 0) continue;
        instances_.Draw(batch, gpu);
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
}

}  // namespace rt
