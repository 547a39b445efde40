/*
 * Draws blob shadows as instanced quads that darken what is already in the framebuffer. Init
 * builds the shader and a vertex array that joins fixed quad corners with a per-instance buffer,
 * and it must succeed before Draw is called. Draw refills that buffer and covers the whole list
 * with one call. Both, and the destructor, need the OpenGL context to be current.
 */
#include "runtime/render/BlobShadowPass.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>

#include "runtime/render/SceneShaders.h"

namespace rt {
namespace {

constexpr float kBlobQuadCorners[] = {-1, -1, 1, -1, 1, 1, -1, -1, 1, 1, -1, 1};

}  // namespace

BlobShadowPass::~BlobShadowPass() {
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    if (cornerBuffer_) glDeleteBuffers(1, &cornerBuffer_);
    if (instanceBuffer_) glDeleteBuffers(1, &instanceBuffer_);
}

Status BlobShadowPass::Init(bool gles) {
    auto program = ShaderProgram::Build(BlobVertexShader(), BlobFragmentShader(), gles);
    // Returns before any buffer or vertex array exists, so the handles stay zero and the
    // destructor skips them.
    if (!program) return Status::Failure("blob shadow " + program.error());
    program_ = std::move(program.value());
    viewProjection_ = program_.Uniform("uViewProjection");
    glGenVertexArrays(1, &vertexArray_);
    glBindVertexArray(vertexArray_);
    glGenBuffers(1, &cornerBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerBuffer_);
    glBufferData(GL_ARRAY_BUFFER, sizeof kBlobQuadCorners, kBlobQuadCorners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glGenBuffers(1, &instanceBuffer_);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    constexpr GLsizei stride = sizeof(BlobInstance);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    glVertexAttribDivisor(1, 1);
    glEnableVertexAttribArray(2);
    // Strength follows the four floats of centre and radius, so it starts 16 bytes in.
    glVertexAttribPointer(2, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(2, 1);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return Status::Ok();
}

void BlobShadowPass::Draw(const std::vector<BlobInstance>& blobs, const Mat4& viewProjection) {
    if (blobs.empty()) return;
    glUseProgram(program_.id());
    glUniformMatrix4fv(viewProjection_, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(blobs.size() * sizeof(BlobInstance)), blobs.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glEnable(GL_BLEND);
    // Drops the source colour and scales the framebuffer by one minus alpha: an alpha of 0.55
    // leaves 45% of what was there.
    glBlendFunc(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    glBindVertexArray(vertexArray_);
    glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(blobs.size()));
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

}  // namespace rt
