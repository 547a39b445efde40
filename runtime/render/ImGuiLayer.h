#pragma once
// Dear ImGui on the game window: its context, the SDL and OpenGL backends and the fonts. The game UI
// draws through a UiPainter over the background draw list; the inspector uses ImGui windows.

#include <vector>

#include "runtime/core/Result.h"
#include "runtime/render/UiPainter.h"

struct ImGuiContext;
struct ImFont;
union SDL_Event;

namespace rt {

class Window;

class ImGuiLayer {
public:
    // Sizes of the UI font loaded into the atlas, in pixels; the first is the inspector's.
    static constexpr float kFontSizes[] = {16.0f, 24.0f, 36.0f, 54.0f};
    static constexpr const char* kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // The titles' face, a rounded bold, at the sizes titles are drawn.
    static constexpr float kTitleFontSizes[] = {36.0f, 60.0f, 90.0f};
    static constexpr const char* kTitleFontPath = "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf";

    ImGuiLayer() = default;
    ~ImGuiLayer();
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // Needs the window's context current. Without the font file ImGui's own font serves, and without the
    // titles' file titles use the body's face, each with an info line.
    Status Init(const Window& window);
    void HandleEvent(const SDL_Event& event);
    // `ownCursor`: ImGui may set the mouse cursor's shape and visibility (only while its windows show, so
    // it never fights the game over the cursor).
    void BeginFrame(bool ownCursor);
    // Draws everything built since BeginFrame.
    void EndFrame();
    // A painter over the frame's background draw list; valid until EndFrame.
    UiPainter Painter(int drawableWidth);
    // Whether ImGui windows want the pointer or the keyboard (the inspector is under them).
    bool capturesPointer() const;
    bool capturesKeyboard() const;
    // Whether the UI font came from the TTF file.
    bool hasUiFont() const { return hasUiFont_; }
    // Whether titles have a face of their own.
    bool hasTitleFont() const { return !titleFonts_.empty(); }

private:
    void LoadFonts();

    ImGuiContext* context_ = nullptr;
    bool sdlBackend_ = false;
    bool glBackend_ = false;
    bool hasUiFont_ = false;
    std::vector<ImFont*> fonts_;
    std::vector<ImFont*> titleFonts_;
};

}  // namespace rt
