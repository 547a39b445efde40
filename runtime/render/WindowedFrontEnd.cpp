/*
 * Drives a Runtime from an SDL window: each frame drains the pending events, then runs the runtime
 * with the seconds that have passed. Open has to succeed first; until then RunFrame returns at
 * once. Open hands the renderer over to the render service and keeps a raw pointer to it, which
 * doubles as the open flag. HandleEvent passes each event on and feeds focus changes into the
 * device's pause state.
 */
#include "runtime/render/WindowedFrontEnd.h"

#include <SDL.h>

#include <string>
#include <utility>

#include "runtime/core/Runtime.h"
#include "runtime/device/Device.h"
#include "runtime/input/InputService.h"
#include "runtime/input/SdlInput.h"
#include "runtime/render/RenderService.h"
#include "runtime/render/VideoStart.h"

namespace rt {
namespace {

constexpr float kFirstFrameSeconds = 1.0f / 60.0f;
// A minimized window presents at once, vsync or not; this pause keeps the loop from spinning.
constexpr Uint32 kMinimizedPauseMs = 10;

// Presses and key downs over the inspector stay with it; moves and releases always reach the game, so
// nothing stays held.
bool KeptByInspector(const SDL_Event& event, const Renderer& renderer) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEWHEEL:
            return renderer.capturesPointer();
        case SDL_KEYDOWN:
        case SDL_TEXTINPUT:
            return renderer.capturesKeyboard();
        default:
            return false;
    }
}

// Focus lost or minimised pauses the application; focus back or restored resumes it.
void ReportAppPause(const SDL_Event& event) {
    // SDL_Event is a union, so event.window may be read only for this type.
    if (event.type != SDL_WINDOWEVENT) return;
    switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
            Device::SetAppPaused(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
            Device::SetAppPaused(false);
            break;
        default:
            break;
    }
}

}  // namespace

WindowedFrontEnd::WindowedFrontEnd(Runtime& runtime) : runtime_(runtime) {}

// Defined here, where SdlInput is a complete type, as the unique_ptr in the header needs to delete
// it.
WindowedFrontEnd::~WindowedFrontEnd() = default;

Status WindowedFrontEnd::FindDisplay() {
    if (Status started = StartVideo(); !started) return started;
    const bool found = SDL_GetNumVideoDisplays() > 0;
    // Copied before the quit below, since SDL names no current driver once video is down.
    const std::string driver = SDL_GetCurrentVideoDriver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    if (!found) return Status::Failure("no display: the " + driver + " video driver shows no screen");
    return Status::Ok();
}

Status WindowedFrontEnd::Open(const WindowOptions& options) {
    if (isOpen()) return Status::Failure("the windowed front end is already open");
    auto renderer = std::make_unique<Renderer>();
    if (Status opened = renderer->Open(options); !opened) return opened;
    // Set only after a successful open, so a failed one can be tried again; taken before the move
    // empties the local pointer.
    renderer_ = renderer.get();
    runtime_.AddService<RenderService>(runtime_, std::move(renderer));
    input_ = std::make_unique<SdlInput>(InputService::Of(runtime_));
    Device::SetLaunchesUrls(true);
    // Zero means no frame yet, so TakeRealDelta does not count the time between opening and the
    // first frame.
    lastCounter_ = 0;
    return Status::Ok();
}

void WindowedFrontEnd::AddEventListener(WindowEventListener listener) {
    listeners_.push_back(std::move(listener));
}

void WindowedFrontEnd::RunFrame() {
    if (!isOpen()) return;
    renderer_->window().PollEvents([this](const SDL_Event& event) { HandleEvent(event); });
    if (renderer_->window().closeRequested()) runtime_.RequestQuit();
    if (renderer_->window().minimized()) SDL_Delay(kMinimizedPauseMs);
    runtime_.RunFrame(TakeRealDelta());
}

void WindowedFrontEnd::HandleEvent(const SDL_Event& event) {
    renderer_->HandleEvent(event);
    ReportAppPause(event);
    if (!KeptByInspector(event, *renderer_)) input_->Handle(event);
    for (const WindowEventListener& listener : listeners_) listener(event);
}

float WindowedFrontEnd::TakeRealDelta() {
    const std::uint64_t now = SDL_GetPerformanceCounter();
    const std::uint64_t last = std::exchange(lastCounter_, now);
    if (last == 0) return kFirstFrameSeconds;
    // Subtracting the integer counters first keeps the small difference exact: at 10,000,000 ticks
    // a second, 160,000 ticks give 0.016.
    return static_cast<float>(static_cast<double>(now - last) /
                              static_cast<double>(SDL_GetPerformanceFrequency()));
}

}  // namespace rt
