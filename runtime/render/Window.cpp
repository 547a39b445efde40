/*
 * Opens an SDL window with an OpenGL context, feeds its events to a listener and keeps Screen at
 * the drawable size. Open works in a fixed order (video, context attributes, window, context) and
 * records each result in the shared State, from which the destructor releases them in reverse.
 * After that a frame loop calls PollEvents and Present, and reads closeRequested to know when to
 * stop. Size changes reach Screen from Open, from SetFullscreen and from the resize event.
 */
#include "runtime/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <string>

#include "runtime/core/Log.h"
#include "runtime/core/Screen.h"
#include "runtime/render/VideoStart.h"

namespace rt {

// Defined here so that the header needs no SDL types. The null handles and videoStarted tell how
// far Open got.
struct Window::State {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    bool videoStarted = false;
    bool closeRequested = false;
    bool fullscreen = false;
    std::string glRenderer;
};

namespace {

// Must run before SDL_CreateWindow, since SDL chooses the window's pixel format from these
// attributes. The reset first drops values set earlier.
void RequestContext(const WindowOptions& options) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, options.msaaSamples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, options.msaaSamples > 0 ? options.msaaSamples : 0);
}

// Repeats are ignored, or holding the key down would flip the mode back and forth. KMOD_ALT
// matches either Alt key.
bool IsFullscreenKey(const SDL_KeyboardEvent& key) {
    if (key.repeat) return false;
    return key.keysym.sym == SDLK_F11 || (key.keysym.sym == SDLK_RETURN && (key.keysym.mod & KMOD_ALT));
}

std::string GlString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    // glGetString gives null on an error, such as no current context, and a std::string must not
    // be built from null.
    return text ? text : "?";
}

}  // namespace

Window::Window() : state_(std::make_unique<State>()) {}

// The context goes before its window and the window before the video subsystem it depends on. Each
// step is checked because Open may not have run, or may have stopped part-way.
Window::~Window() {
    if (state_->context) SDL_GL_DeleteContext(state_->context);
    if (state_->window) SDL_DestroyWindow(state_->window);
    if (state_->videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

Status Window::Open(const WindowOptions& options) {
    if (isOpen()) return Status::Failure("the window is already open");
    if (Status started = StartVideo(); !started) return started;
    state_->videoStarted = true;
    state_->options = options;
    RequestContext(options);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    state_->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      options.width, options.height, flags);
    // An early return leaves the work done so far in state_ for the destructor to release.
    if (!state_->window) return Status::Failure(std::string("cannot create the window: ") + SDL_GetError());
    state_->context = SDL_GL_CreateContext(state_->window);
    const char* api = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3 core";
    if (!state_->context) {
        return Status::Failure(std::string("cannot create an ") + api + " context: " + SDL_GetError());
    }
    state_->fullscreen = options.fullscreen;
    // Acts on the current context, which SDL_GL_CreateContext has just made current. A refusal is
    // only logged, and Open still succeeds.
    if (SDL_GL_SetSwapInterval(options.vsync ? 1 : 0) != 0 && options.vsync) {
        Log::Info(std::string("vsync is not available: ") + SDL_GetError());
    }
    state_->glRenderer = GlString(GL_RENDERER);
    Log::Info(std::string(api) + " context: " + GlString(GL_VERSION) + " on " + state_->glRenderer);
    // The options give the size in window units, while on a high-density display the drawable can
    // be larger, for example 2560 by 1440 for 1280 by 720.
    Screen::SetSize(drawableWidth(), drawableHeight());
    return Status::Ok();
}

// The context is the last thing Open can fail on, so having one means that Open succeeded.
bool Window::isOpen() const {
    return state_->context != nullptr;
}
const WindowOptions& Window::options() const {
    return state_->options;
}
const std::string& Window::glRenderer() const {
    return state_->glRenderer;
}
bool Window::closeRequested() const {
    return state_->closeRequested;
}
bool Window::fullscreen() const {
    return state_->fullscreen;
}
bool Window::minimized() const {
    return state_->window && (SDL_GetWindowFlags(state_->window) & SDL_WINDOW_MINIMIZED) != 0;
}
void* Window::nativeWindow() const {
    return state_->window;
}
void* Window::nativeContext() const {
    return state_->context;
}

void Window::PollEvents(const WindowEventListener& listener) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Only raises a flag, which stays set; the window remains open until its owner
                // destroys it.
                state_->closeRequested = true;
                break;
            case SDL_WINDOWEVENT:
                // SDL sends this for size changes made by the program as well as by the user,
                // unlike SDL_WINDOWEVENT_RESIZED.
                if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    Screen::SetSize(drawableWidth(), drawableHeight());
                }
                break;
            case SDL_KEYDOWN:
                if (IsFullscreenKey(event.key)) SetFullscreen(!state_->fullscreen);
                break;
            default:
                break;
        }
        // Called after the handling above, so on a resize the listener already finds the new size
        // in Screen. Calling an empty std::function would throw, hence the check.
        if (listener) listener(event);
    }
}

void Window::SetFullscreen(bool fullscreen) {
    if (!state_->window) return;
    // The desktop kind of fullscreen covers the screen without changing the display's mode.
    if (SDL_SetWindowFullscreen(state_->window, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Error(std::string("cannot change the fullscreen mode: ") + SDL_GetError());
        return;
    }
    // Reached only when SDL agreed, so after a refusal the next key press asks for the same change
    // again.
    state_->fullscreen = fullscreen;
    Screen::SetSize(drawableWidth(), drawableHeight());
}

// 0 while there is no window.
int Window::drawableWidth() const {
    int width = 0;
    if (state_->window) SDL_GL_GetDrawableSize(state_->window, &width, nullptr);
    return width;
}

int Window::drawableHeight() const {
    int height = 0;
    if (state_->window) SDL_GL_GetDrawableSize(state_->window, nullptr, &height);
    return height;
}

void Window::Present() {
    if (state_->window) SDL_GL_SwapWindow(state_->window);
}

}  // namespace rt
