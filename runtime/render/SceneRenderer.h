#pragma once
// Draws the live mesh renderers of a runtime from the active camera. Each frame: the draw list (what the
// camera sees, batched by mesh and nearest first), the sun's shadow map when it is out of date, the
// opaque batches as instanced draws lit per vertex, the blob shadows, then the sky behind it all. The
// quality level picks the shader variant: textures and shadow-map taps cost per pixel, so low goes
// without. Needs a current context.

#include <array>
#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/render/BlobShadowPass.h"
#include "runtime/render/DrawList.h"
#include "runtime/render/GpuMeshCache.h"
#include "runtime/render/InstanceBuffer.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/ScaledTarget.h"
#include "runtime/render/SceneShaders.h"
#include "runtime/render/ShaderProgram.h"
#include "runtime/render/ShadowMap.h"
#include "runtime/render/SkyPass.h"
#include "runtime/render/SurfaceTextureArray.h"

namespace rt {

class Runtime;
class Sky;

class SceneRenderer {
public:
    // Builds the shaders for the context's flavour.
    Status Init(bool gles);
    // Draws the scene into a viewport of `width` x `height` pixels. With no active camera the scene is
    // drawn from where the last active camera of this runtime looked (a panel that switches the player's
    // rig off keeps the world behind it); with none ever, only the sky's horizon colour shows.
    void Draw(const Runtime& runtime, const RenderSettings& settings, int width, int height);
    // Mesh instances and GL draw calls of the last Draw.
    int drawnMeshes() const { return drawnMeshes_; }
    int drawCalls() const { return drawCalls_; }
    const ShadowMap& shadowMap() const { return shadowMap_; }
    GpuMeshCache& meshes() { return meshes_; }

private:
    struct Uniforms {
        int viewProjection, toSun, sunColor, ambientAbove, ambientBelow, cameraPosition, fogRange, fogColor,
            exposure, lampCount, lampPlaces, lampColors, shadowMatrix, shadowMap, surfaceScale, surfaces,
            surfaceLayer, surfaceTint;
    };
    struct Program {
        ShaderProgram shader;
        Uniforms uniforms{};
    };
    // The pose and lens of a camera, kept from frame to frame.
    struct View {
        const Runtime* runtime = nullptr;
        Mat4 view{1.0f};
        Vec3 position{0.0f};
        float fieldOfView = 60.0f;
        float nearPlane = 0.1f;
        float farPlane = 1000.0f;
    };
    // Toward the sun (unit length), and its light.
    struct Sun {
        Vec3 toSun;
        Vec3 color;
    };
    // The lamps nearest the camera as the scene shaders take them: each one's place with 1 / range², and
    // its colour times its intensity.
    struct Lamps {
        int count = 0;
        std::array<Vec4, kMaxLamps> places{};
        std::array<Vec3, kMaxLamps> colors{};
    };

    // Draws into the bound framebuffer, `width` x `height` pixels.
    void DrawScene(const Runtime& runtime, const RenderSettings& settings, int width, int height);
    // The active camera's view, or the last one seen for `runtime`.
    const View* ViewFor(const Runtime& runtime);
    Program& ProgramFor(bool shadowed, bool textured);
    void SetFrameUniforms(const Program& program, const Sky& sky, const Sun& sun, const Lamps& lamps,
                          const View& view, const Mat4& viewProjection);
    static Lamps NearestLamps(const Vec3& eye, float exposure);
    // The opaque batches, each with the program of its kind: textured where it has a surface and the
    // quality draws textures.
    void DrawOpaque(bool shadowed, bool textured);

    std::array<Program, 4> programs_;
    ScaledTarget scaledTarget_;
    SurfaceTextureArray surfaces_;
    ShadowMap shadowMap_;
    SkyPass sky_;
    BlobShadowPass blobs_;
    InstanceBuffer instances_;
    DrawListBuilder builder_;
    DrawList list_;
    View lastView_;
    GpuMeshCache meshes_;
    int drawnMeshes_ = 0;
    int drawCalls_ = 0;
};

}  // namespace rt
