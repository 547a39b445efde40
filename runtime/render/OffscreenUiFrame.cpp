/*
 * Runs ImGui frames with no window: Begin makes its own context current and returns a painter, End
 * renders that frame and counts its vertices, and the destructor destroys the context.
 */
#include "runtime/render/OffscreenUiFrame.h"

#include <imgui.h>

namespace rt {

OffscreenUiFrame::OffscreenUiFrame(int width, int height) : previous_(ImGui::GetCurrentContext()) {
    context_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(static_cast<float>(width), static_cast<float>(height));
    io.DeltaTime = 1.0f / 60.0f;
    fonts_.push_back(io.Fonts->AddFontDefault());
    // Built here, as a renderer backend would: a frame needs the atlas.
    unsigned char* pixels = nullptr;
    int atlasWidth = 0;
    int atlasHeight = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &atlasWidth, &atlasHeight);
}

OffscreenUiFrame::~OffscreenUiFrame() {
    ImGui::DestroyContext(context_);
    // Comes after the destroy, which leaves ImGui with no current context when that one was
    // current; previous_ may be null.
    ImGui::SetCurrentContext(previous_);
}

UiPainter OffscreenUiFrame::Begin() {
    ImGui::SetCurrentContext(context_);
    ImGui::NewFrame();
    return UiPainter(*ImGui::GetBackgroundDrawList(), fonts_, noTitleFonts_, 1.0f);
}

int OffscreenUiFrame::End() {
    // GetDrawData holds this frame's totals only after Render.
    ImGui::Render();
    return ImGui::GetDrawData()->TotalVtxCount;
}

}  // namespace rt
