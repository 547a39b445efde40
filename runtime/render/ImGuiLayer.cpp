/*
 * Sets up an ImGui context with its SDL and OpenGL backends and fonts, then wraps each frame of
 * it. Init comes first; after that events go in through HandleEvent, and everything drawn, by
 * Painter or by ImGui windows, belongs between BeginFrame and EndFrame. Two flags record which
 * backends started, so that the destructor can also undo an Init that failed half way.
 */
#include "runtime/render/ImGuiLayer.h"

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <filesystem>
#include <span>
#include <string>

#include "runtime/core/Log.h"
#include "runtime/render/Window.h"

namespace rt {
namespace {

// Latin-1, dashes, quotes, bullet, ellipsis and the euro sign: what shop labels and prices use.
constexpr ImWchar kGlyphRanges[] = {0x0020, 0x00FF, 0x2013, 0x2014, 0x2018, 0x201E, 0x2022,
                                    0x2022, 0x2026, 0x2026, 0x20AC, 0x20AC, 0};

// The font file at each size, smallest first; none when the file is missing.
std::vector<ImFont*> LoadFontSizes(const char* path, std::span<const float> sizes) {
    std::vector<ImFont*> fonts;
    // ImGui may assert on a font file it cannot open, so a missing one is ruled out first.
    if (!std::filesystem::exists(path)) return fonts;
    ImGuiIO& io = ImGui::GetIO();
    for (const float size : sizes) {
        if (ImFont* font = io.Fonts->AddFontFromFileTTF(path, size, nullptr, kGlyphRanges))
            fonts.push_back(font);
    }
    return fonts;
}

}  // namespace

ImGuiLayer::~ImGuiLayer() {
    if (!context_) return;
    // The shutdown calls act on the current context, and the backends must go before the context
    // they are attached to. The OpenGL one deletes GL objects, so the window's GL context must
    // still be current.
    ImGui::SetCurrentContext(context_);
    if (glBackend_) ImGui_ImplOpenGL3_Shutdown();
    if (sdlBackend_) ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(context_);
}

Status ImGuiLayer::Init(const Window& window) {
    IMGUI_CHECKVERSION();
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // No imgui.ini next to the game: the inspector starts in the same place every run.
    io.IniFilename = nullptr;
    ImGui::StyleColorsDark();
    sdlBackend_ =
        ImGui_ImplSDL2_InitForOpenGL(static_cast<SDL_Window*>(window.nativeWindow()), window.nativeContext());
    if (!sdlBackend_) return Status::Failure("ImGui's SDL backend did not start");
    // The GLSL version has to match the kind of context the window made.
    glBackend_ = ImGui_ImplOpenGL3_Init(window.options().gles ? "#version 300 es" : "#version 330 core");
    if (!glBackend_) return Status::Failure("ImGui's OpenGL backend did not start");
    LoadFonts();
    return Status::Ok();
}

// Leaves fonts_ with at least one entry, while titleFonts_ may stay empty. The UI sizes are loaded
// before the titles because ImGui takes the first font in the atlas as its default.
void ImGuiLayer::LoadFonts() {
    fonts_ = LoadFontSizes(kFontPath, kFontSizes);
    hasUiFont_ = !fonts_.empty();
    if (!hasUiFont_) {
        Log::Info(std::string("UI font ") + kFontPath +
                  " not found (package fonts-dejavu-core); using ImGui's font");
        fonts_.push_back(ImGui::GetIO().Fonts->AddFontDefault());
    }
    titleFonts_ = LoadFontSizes(kTitleFontPath, kTitleFontSizes);
    if (titleFonts_.empty()) {
        Log::Info(std::string("title font ") + kTitleFontPath +
                  " not found (package fonts-comfortaa); titles use the UI font");
    }
}

void ImGuiLayer::HandleEvent(const SDL_Event& event) {
    ImGui_ImplSDL2_ProcessEvent(&event);
}

// The cursor flag is set before the SDL backend's new frame, which reads it when it updates the
// cursor. Both backends run before ImGui::NewFrame, which uses the display size, time and input
// they supply.
void ImGuiLayer::BeginFrame(bool ownCursor) {
    ImGuiIO& io = ImGui::GetIO();
    if (ownCursor) {
        io.ConfigFlags &= ~ImGuiConfigFlags_NoMouseCursorChange;
    } else {
        io.ConfigFlags |= ImGuiConfigFlags_NoMouseCursorChange;
    }
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
}

void ImGuiLayer::EndFrame() {
    // Render closes the frame and produces the draw data that the next line fetches.
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

UiPainter ImGuiLayer::Painter(int drawableWidth) {
    const float units = ImGui::GetIO().DisplaySize.x;
    // Converts drawable pixels to ImGui's units: a window 1280 units wide with 2560 pixels gives
    // 0.5. A width of zero on either side falls back to 1.
    const float pixelsToUnits =
        drawableWidth > 0 && units > 0.0f ? units / static_cast<float>(drawableWidth) : 1.0f;
    return UiPainter(*ImGui::GetBackgroundDrawList(), fonts_, titleFonts_, pixelsToUnits);
}

bool ImGuiLayer::capturesPointer() const {
    // ImGui updates this in NewFrame, so between frames it tells of the latest one.
    return ImGui::GetIO().WantCaptureMouse;
}
bool ImGuiLayer::capturesKeyboard() const {
    return ImGui::GetIO().WantCaptureKeyboard;
}

}  // namespace rt
