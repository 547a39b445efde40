/*
 * Draws the 3D scene in a fixed order: clear, shadow map, opaque batches, blob shadows, sky. Draw
 * settles the pixel size and, below full scale, wraps DrawScene in the reduced target. DrawScene
 * has the builder fill list_, which the shadow map, the instance upload, DrawOpaque and the blobs
 * then read. Init must have succeeded first: it builds the four shader programs that ProgramFor
 * picks from.
 */
#include "runtime/render/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>

#include "runtime/core/Camera.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Light.h"
#include "runtime/render/PointLight.h"
#include "runtime/render/SceneShaders.h"
#include "runtime/render/Sky.h"

namespace rt {
namespace {

// Pixels across each surface texture.
constexpr int kSurfaceTextureSize = 256;

// Texture units the scene shaders read.
constexpr GLint kShadowMapUnit = 0;
constexpr GLint kSurfacesUnit = 1;

struct QualityPlan {
    bool shadowed;
    bool textured;
    int shadowMapSize;
    bool filteredShadows;
};

QualityPlan PlanFor(RenderQuality quality) {
    switch (quality) {
        case RenderQuality::Low:
            return {false, false, 0, false};
        case RenderQuality::Medium:
            return {true, true, 1024, false};
        case RenderQuality::High:
            return {true, true, 2048, true};
    }
    // Reached only by a value outside the enum, which gets the Medium plan.
    return {true, true, 1024, false};
}

// Returns a reference, so the fallback is a static made on first use; a local would dangle.
const Sky& SceneSky() {
    static const Sky kDefaultSky;
    return Sky::Active() ? *Sky::Active() : kDefaultSky;
}

void SetVec3(int location, const Vec3& value) {
    glUniform3fv(location, 1, glm::value_ptr(value));
}

}  // namespace

Status SceneRenderer::Init(bool gles) {
    for (int variant = 0; variant < 4; ++variant) {
        // These bits must match the index in ProgramFor, where shadowed adds 1 and textured adds
        // 2: a shadowed, textured batch uses program 3.
        const SceneShaderVariant flags{(variant & 1) != 0, (variant & 2) != 0};
        auto built = ShaderProgram::Build(SceneVertexShader(flags), SceneFragmentShader(flags), gles);
        if (!built) return Status::Failure("scene " + built.error());
        Program& program = programs_[static_cast<std::size_t>(variant)];
        program.shader = std::move(built.value());
        const ShaderProgram& s = program.shader;
        // Filled by position, so a name added or moved here needs the same change in the order of
        // the fields of Uniforms.
        program.uniforms = {
            s.Uniform("uViewProjection"), s.Uniform("uToSun"),        s.Uniform("uSunColor"),
            s.Uniform("uAmbientAbove"),   s.Uniform("uAmbientBelow"), s.Uniform("uCameraPosition"),
            s.Uniform("uFogRange"),       s.Uniform("uFogColor"),     s.Uniform("uExposure"),
            s.Uniform("uLampCount"),      s.Uniform("uLampPlaces"),   s.Uniform("uLampColors"),
            s.Uniform("uShadowMatrix"),   s.Uniform("uShadowMap"),    s.Uniform("uSurfaceScale"),
            s.Uniform("uSurfaces"),       s.Uniform("uSurfaceLayer"), s.Uniform("uSurfaceTint")};
    }
    if (Status shadow = shadowMap_.Init(gles); !shadow) return shadow;
    if (Status sky = sky_.Init(gles); !sky) return sky;
    return blobs_.Init(gles);
}

// Copies the active camera's view when that camera belongs to this runtime. Otherwise the last
// copy made for the same runtime is used, so the picture holds still after its camera goes away.
// Null when no copy was made yet or the last one belongs to another runtime.
const SceneRenderer::View* SceneRenderer::ViewFor(const Runtime& runtime) {
    const Camera* camera = Camera::Active();
    if (camera && &camera->object().runtime() == &runtime) {
        lastView_ = {
            &runtime,          camera->ViewMatrix(), camera->object().position(), camera->fieldOfView,
            camera->nearPlane, camera->farPlane};
    }
    return lastView_.runtime == &runtime ? &lastView_ : nullptr;
}

SceneRenderer::Program& SceneRenderer::ProgramFor(bool shadowed, bool textured) {
    return programs_[static_cast<std::size_t>((shadowed ? 1 : 0) | (textured ? 2 : 0))];
}

void SceneRenderer::Draw(const Runtime& runtime, const RenderSettings& settings, int width, int height) {
    drawnMeshes_ = 0;
    drawCalls_ = 0;
    meshes_.Prune();
    // Held between 0.25 and 1, so a setting of 0.1 draws at a quarter of the width and height, and
    // 2 at full size.
    const float scale = std::clamp(settings.renderScale, 0.25f, 1.0f);
    if (scale >= 1.0f || width <= 0 || height <= 0) {
        DrawScene(runtime, settings, width, height);
        return;
    }
    // At least one pixel each way: 1920 x 1080 at 0.5 becomes 960 x 540, while a width of 3 at
    // 0.25 truncates to 0 and is raised to 1.
    const int scaledWidth = std::max(1, static_cast<int>(static_cast<float>(width) * scale));
    const int scaledHeight = std::max(1, static_cast<int>(static_cast<float>(height) * scale));
    scaledTarget_.Begin(scaledWidth, scaledHeight);
    DrawScene(runtime, settings, scaledWidth, scaledHeight);
    scaledTarget_.End(width, height);
    // DrawScene leaves the viewport at the reduced size, so the window's is set for whatever draws
    // next.
    glViewport(0, 0, width, height);
}

void SceneRenderer::DrawScene(const Runtime& runtime, const RenderSettings& settings, int width, int height) {
    const Sky& sky = SceneSky();
    glViewport(0, 0, width, height);
    const Vec3 clear = sky.horizonColor;
    glClearColor(clear.r, clear.g, clear.b, 1.0f);
    // Cleared before the view is checked, so a runtime without a camera shows the horizon colour
    // and not an old image.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    const View* view = ViewFor(runtime);
    if (!view || width <= 0 || height <= 0) return;

    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    const Mat4 viewProjection =
        glm::perspective(glm::radians(view->fieldOfView), aspect, view->nearPlane, view->farPlane) *
        view->view;
    builder_.Build(runtime, viewProjection, view->position, list_);
    const Light* light = Light::Active();
    // toSun points towards the sun, against the light's travel, so both cases negate: a light
    // shining straight down, (0, -1, 0), gives (0, 1, 0).
    const Sun sun = light ? Sun{glm::normalize(-light->object().forward()), light->color * light->intensity}
                          : Sun{-glm::normalize(settings.defaultLightDirection), settings.defaultLightColor};
    const QualityPlan plan = PlanFor(settings.quality);
    // A sun under the horizon casts nothing worth a map.
    const bool shadowed = plan.shadowed && sun.toSun.y > 0.02f;
    if (shadowed) {
        // The caster draws count only in frames where Update returns true.
        if (shadowMap_.Update(list_, sun.toSun, plan.shadowMapSize, plan.filteredShadows, meshes_)) {
            drawCalls_ += static_cast<int>(list_.casterBatches.size());
        }
        // The shadow map has a size of its own, so the scene's viewport is set again before
        // drawing goes on.
        glViewport(0, 0, width, height);
    }

    // This method ends with depth testing and culling off, so each frame has to switch them on
    // again.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDisable(GL_BLEND);
    // One upload serves all batches and has to come before DrawOpaque, which draws from it.
    instances_.Upload(list_.instances);
    const bool textured = plan.textured;
    if (textured) surfaces_.Upload(kSurfaceTextureSize);
    const Lamps lamps = NearestLamps(view->position, sky.exposure);
    // Uniform values belong to a program, so both programs DrawOpaque may pick this frame need
    // them. Without textures only the plain one is used.
    for (bool withTexture : {false, true}) {
        if (withTexture && !textured) continue;
        Program& program = ProgramFor(shadowed, withTexture);
        SetFrameUniforms(program, sky, sun, lamps, *view, viewProjection);
        if (shadowed) {
            glUniformMatrix4fv(program.uniforms.shadowMatrix, 1, GL_FALSE,
                               glm::value_ptr(shadowMap_.matrix()));
        }
    }
    if (shadowed) {
        glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
        glBindTexture(GL_TEXTURE_2D, shadowMap_.texture());
    }
    if (textured) {
        glActiveTexture(GL_TEXTURE0 + kSurfacesUnit);
        glBindTexture(GL_TEXTURE_2D_ARRAY, surfaces_.texture());
    }
    DrawOpaque(shadowed, textured);
    // DrawOpaque may end on a mirrored batch, with clockwise faces as the front.
    glFrontFace(GL_CCW);
    glDisable(GL_CULL_FACE);
    blobs_.Draw(list_.blobs, viewProjection);
    if (!list_.blobs.empty()) ++drawCalls_;
    sky_.Draw(sky, viewProjection, view->position, sun.toSun, sun.color);
    ++drawCalls_;
    glActiveTexture(GL_TEXTURE0 + kSurfacesUnit);
    glBindTexture(GL_TEXTURE_2D_ARRAY, 0);
    glActiveTexture(GL_TEXTURE0 + kShadowMapUnit);
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glDisable(GL_DEPTH_TEST);
}

void SceneRenderer::SetFrameUniforms(const Program& program, const Sky& sky, const Sun& sun,
                                     const Lamps& lamps, const View& view, const Mat4& viewProjection) {
    const Uniforms& u = program.uniforms;
    // glUniform calls write to the program in use. It stays in use on return, which DrawScene
    // relies on when it sets the shadow matrix next.
    glUseProgram(program.shader.id());
    glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    SetVec3(u.toSun, sun.toSun);
    SetVec3(u.sunColor, sun.color);
    SetVec3(u.ambientAbove, sky.ambientAbove);
    SetVec3(u.ambientBelow, sky.ambientBelow);
    SetVec3(u.cameraPosition, view.position);
    SetVec3(u.fogColor, sky.horizonColor * sky.exposure);
    glUniform2f(u.fogRange, sky.fogStart, sky.fogEnd);
    glUniform1f(u.exposure, sky.exposure);
    glUniform1i(u.shadowMap, kShadowMapUnit);
    glUniform1i(u.surfaces, kSurfacesUnit);
    glUniform1i(u.lampCount, lamps.count);
    // Sends kMaxLamps entries whatever the count; lampCount tells how many NearestLamps filled.
    glUniform4fv(u.lampPlaces, kMaxLamps, glm::value_ptr(lamps.places[0]));
    glUniform3fv(u.lampColors, kMaxLamps, glm::value_ptr(lamps.colors[0]));
}

SceneRenderer::Lamps SceneRenderer::NearestLamps(const Vec3& eye, float exposure) {
    std::vector<const PointLight*> lit;
    for (const PointLight* lamp : PointLight::Live()) {
        // A range of 0 would divide by zero below, and a lamp without intensity would take a place
        // from one that shines.
        if (lamp->range > 0.0f && lamp->intensity > 0.0f) lit.push_back(lamp);
    }
    // Ranks by distance to the edge of a lamp's reach, not to its centre: a lamp 10 m away with
    // range 6 scores 4 and beats one 7 m away with range 2, which scores 5. A negative score means
    // the eye is within range.
    const auto distance = [&eye](const PointLight* lamp) {
        return glm::length(lamp->object().position() - eye) - lamp->range;
    };
    const std::size_t count = std::min<std::size_t>(lit.size(), kMaxLamps);
    // Only the first count places are put in order; the lamps after them are dropped.
    std::partial_sort(lit.begin(), lit.begin() + static_cast<std::ptrdiff_t>(count), lit.end(),
                      [&](const PointLight* a, const PointLight* b) { return distance(a) < distance(b); });
    Lamps lamps;
    lamps.count = static_cast<int>(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The fourth component is one over the squared range: 6 m gives 1/36, about 0.028.
        lamps.places[i] = Vec4(lit[i]->object().position(), 1.0f / (lit[i]->range * lit[i]->range));
        // An intensity of 1 at exposure 2 is stored as 0.5; the floor of 0.01 keeps an exposure of
        // 0 from dividing by zero.
        lamps.colors[i] = lit[i]->color * (lit[i]->intensity / std::max(exposure, 0.01f));
    }
    return lamps;
}

void SceneRenderer::DrawOpaque(bool shadowed, bool textured) {
    bool mirrored = false;
    glFrontFace(GL_CCW);
    const Program* current = nullptr;
    for (const DrawBatch& batch : list_.batches) {
        const GpuMesh& gpu = meshes_.Get(batch.mesh);
        // Skipped before any state changes, and left out of both counters.
        if (gpu.indexCount == 0) continue;
        if (batch.mirrored != mirrored) {
            // Mirroring reverses the winding of triangles, so with back faces culled the visible
            // side would vanish unless clockwise counts as the front.
            mirrored = batch.mirrored;
            glFrontFace(mirrored ? GL_CW : GL_CCW);
        }
        const bool withTexture = textured && batch.surface != Surface::None;
        const Program& program = ProgramFor(shadowed, withTexture);
        // Programs are switched only when the next batch needs the other one.
        if (&program != current) {
            glUseProgram(program.shader.id());
            current = &program;
        }
        if (withTexture) {
            glUniform1f(program.uniforms.surfaceScale, batch.surfaceScale);
            glUniform1f(program.uniforms.surfaceLayer, static_cast<float>(static_cast<int>(batch.surface)));
        } else {
            // Without its texture a surface is drawn in its average colour, so surfaces can still
            // be told apart at Low quality.
            SetVec3(program.uniforms.surfaceTint, surfaces_.AverageColor(batch.surface));
        }
        instances_.Draw(batch, gpu);
        drawnMeshes_ += batch.instanceCount;
        ++drawCalls_;
    }
    // Unbound so that a later index buffer binding doesn't end up in the last mesh's vertex array.
    glBindVertexArray(0);
}

}  // namespace rt
