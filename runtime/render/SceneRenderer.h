#pragma once
// Draws the live mesh renderers of a runtime from the active camera: Lambert light from the scene's
// sun, ambient light and linear fog toward the sky colour. Needs a current context.

#include "runtime/core/Math.h"
#include "runtime/core/Result.h"
#include "runtime/render/GpuMeshCache.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/ShaderProgram.h"

namespace rt {

class Runtime;

class SceneRenderer {
public:
    // Builds the shader for the context's flavour.
    Status Init(bool gles);
    // Clears to the sky and draws the scene into a viewport of `width` x `height` pixels. With no active
    // camera the scene is drawn from where the last active camera of this runtime looked (a panel that
    // switches the player's rig off keeps the world behind it); with none ever, only the sky shows.
    void Draw(const Runtime& runtime, const RenderSettings& settings, int width, int height);
    // Meshes drawn by the last Draw.
    int drawnMeshes() const { return drawnMeshes_; }
    GpuMeshCache& meshes() { return meshes_; }

private:
    struct Uniforms {
        int model, normalMatrix, viewProjection, color, emissive, toLight, lightColor, ambient,
            cameraPosition, fogColor, fogRange;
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
    // The active camera's view, or the last one seen for `runtime`.
    const View* ViewFor(const Runtime& runtime);

    ShaderProgram program_;
    View lastView_;
    Uniforms uniforms_{};
    GpuMeshCache meshes_;
    int drawnMeshes_ = 0;
};

}  // namespace rt
