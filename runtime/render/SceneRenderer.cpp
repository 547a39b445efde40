#include "runtime/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/Camera.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Light.h"
#include "runtime/render/MeshRenderer.h"
#include "runtime/render/Sky.h"

namespace rt {
namespace {

constexpr const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorldPosition = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    gl_Position = uViewProjection * world;
}
)";

constexpr const char* kFragmentShader = R"(
in vec3 vWorldPosition;
in vec3 vNormal;
uniform vec3 uColor;
uniform vec3 uEmissive;
uniform vec3 uToLight;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
layout(location = 0) out vec4 fragColor;
void main() {
    float diffuse = max(dot(normalize(vNormal), uToLight), 0.0);
    vec3 lit = uColor * (uAmbient + uLightColor * diffuse) + uEmissive;
    float fog = 0.0;
    if (uFogRange.y > uFogRange.x) {
        float distance = length(vWorldPosition - uCameraPosition);
        fog = clamp((distance - uFogRange.x) / (uFogRange.y - uFogRange.x), 0.0, 1.0);
    }
    fragColor = vec4(mix(lit, uFogColor, fog), 1.0);
}
)";

struct Sun {
    Vec3 toLight;
    Vec3 color;
};

Sun SceneSun(const RenderSettings& settings) {
    if (const Light* light = Light::Active()) {
        return {-light->object().forward(), light->color * light->intensity};
    }
    return {-glm::normalize(settings.defaultLightDirection), settings.defaultLightColor};
}

void SetVec3(int location, const Vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}

}  // namespace

Status SceneRenderer::Init(bool gles) {
    auto program = ShaderProgram::Build(kVertexShader, kFragmentShader, gles);
    if (!program) return Status::Failure("scene " + program.error());
    program_ = std::move(program.value());
    uniforms_ = {program_.Uniform("uModel"),          program_.Uniform("uNormalMatrix"),
                 program_.Uniform("uViewProjection"), program_.Uniform("uColor"),
                 program_.Uniform("uEmissive"),       program_.Uniform("uToLight"),
                 program_.Uniform("uLightColor"),     program_.Uniform("uAmbient"),
                 program_.Uniform("uCameraPosition"), program_.Uniform("uFogColor"),
                 program_.Uniform("uFogRange")};
    return Status::Ok();
}

const SceneRenderer::View* SceneRenderer::ViewFor(const Runtime& runtime) {
    const Camera* camera = Camera::Active();
    if (camera && &camera->object().runtime() == &runtime) {
        lastView_ = {
            &runtime,          camera->ViewMatrix(), camera->object().position(), camera->fieldOfView,
            camera->nearPlane, camera->farPlane};
    }
    return lastView_.runtime == &runtime ? &lastView_ : nullptr;
}

void SceneRenderer::Draw(const Runtime& runtime, const RenderSettings& settings, int width, int height) {
    drawnMeshes_ = 0;
    meshes_.Prune();
    glViewport(0, 0, width, height);
    static const Sky kDefaultSky;
    const Sky& sky = Sky::Active() ? *Sky::Active() : kDefaultSky;
    glClearColor(sky.horizonColor.r, sky.horizonColor.g, sky.horizonColor.b, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const View* view = ViewFor(runtime);
    if (!view || width <= 0 || height <= 0) return;

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    glUseProgram(program_.id());
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProjection =
        glm::perspective(glm::radians(view->fieldOfView), aspect, view->nearPlane, view->farPlane) *
        view->view;
    glUniformMatrix4fv(uniforms_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    const Sun sun = SceneSun(settings);
    SetVec3(uniforms_.toLight, glm::normalize(sun.toLight));
    SetVec3(uniforms_.lightColor, sun.color);
    SetVec3(uniforms_.ambient, sky.ambientAbove);
    SetVec3(uniforms_.cameraPosition, view->position);
    SetVec3(uniforms_.fogColor, sky.horizonColor);
    glUniform2f(uniforms_.fogRange, sky.fogStart, sky.fogEnd);

    for (const MeshRenderer* renderer : MeshRenderer::Live()) {
        if (!renderer->mesh || &renderer->object().runtime() != &runtime) continue;
        const GpuMesh& gpu = meshes_.Get(renderer->mesh);
        if (gpu.indexCount == 0) continue;
        const Mat4& model = renderer->object().worldMatrix();
        const float determinant = glm::determinant(glm::mat3(model));
        // Scaled to nothing (tweens grow objects from zero): nothing to see and no inverse.
        if (std::abs(determinant) < 1e-12f) continue;
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // A mirrored transform turns the triangles' winding around.
        glFrontFace(determinant < 0.0f ? GL_CW : GL_CCW);
        glUniformMatrix4fv(uniforms_.model, 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(uniforms_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
        const Material shade = renderer->Shade();
        SetVec3(uniforms_.color, shade.color);
        SetVec3(uniforms_.emissive, shade.emissive);
        glBindVertexArray(gpu.vertexArray);
        glDrawElements(GL_TRIANGLES, gpu.indexCount, GL_UNSIGNED_INT, nullptr);
        ++drawnMeshes_;
    }
    glBindVertexArray(0);
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
}

}  // namespace rt
