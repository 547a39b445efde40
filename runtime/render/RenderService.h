#pragma once
// The renderer as a stage of the frame loop: its OnRender draws and presents the frame. Only windowed
// runs add it (see WindowedFrontEnd); headless runs never create it.

#include <memory>

#include "runtime/core/Runtime.h"
#include "runtime/render/Renderer.h"

namespace rt {

class RenderService : public Service {
public:
    // Takes an open renderer.
    RenderService(Runtime& runtime, std::unique_ptr<Renderer> renderer)
        : runtime_(runtime), renderer_(std::move(renderer)) {}

    Renderer& renderer() { return *renderer_; }
    void OnRender() override { renderer_->RenderFrame(runtime_); }

private:
    Runtime& runtime_;
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace rt
