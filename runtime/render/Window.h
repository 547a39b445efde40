#pragma once
// The game window and its OpenGL context (SDL2). The context is OpenGL 3.3 core, or OpenGL ES 3.0 when
// asked; the renderer keeps to what both offer. The window keeps rt::Screen at its drawable size.

#include <functional>
#include <memory>
#include <string>

#include "runtime/core/Result.h"

union SDL_Event;

namespace rt {

struct WindowOptions {
    std::string title = "Store";
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
    bool gles = false;    // an OpenGL ES 3.0 context instead of OpenGL 3.3 core
    bool vsync = true;    // off for frame-time measurements
    int msaaSamples = 0;  // 0: no multisampling
};

// Receives each window event, valid during the call only.
using WindowEventListener = std::function<void(const SDL_Event& event)>;

class Window {
public:
    Window();
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its context current. Failure names what SDL refused.
    Status Open(const WindowOptions& options);
    bool isOpen() const;
    const WindowOptions& options() const;

    // Takes every pending event: resizes, the fullscreen keys (F11, Alt+Enter) and the close request are
    // handled here, then each event goes to `listener`.
    void PollEvents(const WindowEventListener& listener);
    // Whether the user asked to close the window (since it opened).
    bool closeRequested() const;

    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    bool minimized() const;
    // Drawable size in pixels (equals rt::Screen's size).
    int drawableWidth() const;
    int drawableHeight() const;
    // Shows the frame drawn since the last call.
    void Present();

    // The GL_RENDERER string of the open context ("llvmpipe (LLVM 15.0.6, 256 bits)"); empty before Open.
    const std::string& glRenderer() const;
    // The SDL_Window and SDL_GLContext, for the renderer's own SDL and ImGui calls.
    void* nativeWindow() const;
    void* nativeContext() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace rt
