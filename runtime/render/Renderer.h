#pragma once
// Everything drawn in the window, once per frame: the scene from the active camera, the game UI over it,
// the inspector (F1) over that; then pending screenshots are saved (F12 asks for one) and the frame is
// presented. GL errors raised during a frame are counted and logged.

#include <functional>
#include <string>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/render/ImGuiLayer.h"
#include "runtime/render/Inspector.h"
#include "runtime/render/RenderSettings.h"
#include "runtime/render/SceneRenderer.h"
#include "runtime/render/Window.h"

namespace rt {

class Runtime;

// Told where a requested screenshot went, or why it failed.
using ScreenshotDone = std::function<void(const std::string& path, const Status& status)>;

class Renderer {
public:
    Renderer() = default;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Opens the window and prepares the scene shader, ImGui and the fonts.
    Status Open(const WindowOptions& options);
    Window& window() { return window_; }
    RenderSettings& settings() { return settings_; }
    Inspector& inspector() { return inspector_; }

    // ImGui sees every event; F1 shows or hides the inspector, F12 saves a timestamped screenshot in the
    // current folder.
    void HandleEvent(const SDL_Event& event);
    // Whether the inspector's windows hold the pointer or the keyboard, so the game should not get them.
    bool capturesPointer() const { return imgui_.capturesPointer(); }
    bool capturesKeyboard() const { return imgui_.capturesKeyboard(); }

    // Draws and presents one frame of `runtime`.
    void RenderFrame(Runtime& runtime);
    // Saves the next frame drawn to a PNG at `path`; the outcome is logged and handed to `done`.
    void RequestScreenshot(std::string path, ScreenshotDone done = {});

    // GL errors raised since the window opened (0 when every frame was clean).
    int glErrorCount() const { return glErrors_; }
    int drawnMeshes() const { return scene_.drawnMeshes(); }
    // GL draw calls of the last frame's scene (batches, the shadow map when redrawn, blob shadows, sky).
    int drawCalls() const { return scene_.drawCalls(); }
    // Times the sun's shadow map was drawn since the window opened.
    int shadowRedraws() const { return scene_.shadowMap().redraws(); }

private:
    struct PendingScreenshot {
        std::string path;
        ScreenshotDone done;
    };

    // The UI service's draw list (images and texts of the live canvases, bottom first), over the scene and
    // under the inspector.
    void DrawUi(Runtime& runtime, UiPainter& painter);
    void CheckGlErrors(const Runtime& runtime);
    void SavePendingScreenshots();

    // Declared first so that it closes last: the members below free GL objects in its context.
    Window window_;
    SceneRenderer scene_;
    ImGuiLayer imgui_;
    Inspector inspector_;
    RenderSettings settings_;
    std::vector<PendingScreenshot> screenshots_;
    int glErrors_ = 0;
};

}  // namespace rt
