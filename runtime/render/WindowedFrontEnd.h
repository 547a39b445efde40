#pragma once
// The windowed front end of a runtime: opens the window, adds the render service, and runs frames with
// the real time between them. Window events reach, in order: the window (resize, fullscreen, close), the
// renderer (ImGui, F1 inspector, F12 screenshot), the game input (unless the inspector holds the pointer or
// the keyboard) and then every added listener.
//
//     rt::WindowedFrontEnd frontEnd(runtime);
//     if (rt::Status opened = frontEnd.Open(options); !opened) { report opened.error(); }
//     while (!runtime.quitRequested()) frontEnd.RunFrame();

#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/Result.h"
#include "runtime/render/Renderer.h"
#include "runtime/render/Window.h"

namespace rt {

class Runtime;
class SdlInput;

class WindowedFrontEnd {
public:
    explicit WindowedFrontEnd(Runtime& runtime);
    ~WindowedFrontEnd();
    WindowedFrontEnd(const WindowedFrontEnd&) = delete;
    WindowedFrontEnd& operator=(const WindowedFrontEnd&) = delete;

    // Whether a window can open here: a desktop display opens (or the driver SDL_VIDEODRIVER names starts)
    // and shows a screen. A failure says what was tried (see StartVideo).
    static Status FindDisplay();

    // Opens the window and adds a RenderService to the runtime; failure says what SDL or GL refused and
    // leaves the runtime without one.
    Status Open(const WindowOptions& options = {});
    bool isOpen() const { return renderer_ != nullptr; }
    // Hears every window event after the game input.
    void AddEventListener(WindowEventListener listener);
    // Takes the pending events, then runs one frame of the runtime with the real seconds since the last
    // one (1/60 s for the first). Closing the window asks the runtime to quit.
    void RunFrame();
    // The open renderer (only after a successful Open).
    Renderer& renderer() { return *renderer_; }

private:
    void HandleEvent(const SDL_Event& event);
    float TakeRealDelta();

    Runtime& runtime_;
    Renderer* renderer_ = nullptr;
    std::unique_ptr<SdlInput> input_;
    std::vector<WindowEventListener> listeners_;
    std::uint64_t lastCounter_ = 0;
};

}  // namespace rt
