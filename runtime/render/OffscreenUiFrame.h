#pragma once
// An ImGui frame with no window behind it, to measure what painting the UI costs: a context of its own
// with ImGui's built-in font, a display of the given size and a painter over each frame's background
// list. Nothing reaches a screen; the frame's vertices are only counted.

#include <vector>

#include "runtime/render/UiPainter.h"

struct ImGuiContext;
struct ImFont;

namespace rt {

class OffscreenUiFrame {
public:
    OffscreenUiFrame(int width, int height);
    ~OffscreenUiFrame();
    OffscreenUiFrame(const OffscreenUiFrame&) = delete;
    OffscreenUiFrame& operator=(const OffscreenUiFrame&) = delete;

    // Starts a frame; the painter is valid until End.
    UiPainter Begin();
    // Ends the frame and returns how many vertices it drew.
    int End();

private:
    ImGuiContext* context_ = nullptr;
    ImGuiContext* previous_ = nullptr;
    std::vector<ImFont*> fonts_;
    std::vector<ImFont*> noTitleFonts_;
};

}  // namespace rt
