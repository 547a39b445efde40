/*
 * Runs one frame from the scene to the screen. RenderFrame draws the scene, turns the UI service's
 * draw list into painter calls and adds the inspector; once ImGui's frame has ended, it reads GL
 * errors, captures screenshots and presents the image. Screenshot requests wait in a queue until
 * the end of the next drawn frame. Nothing is drawn, and the queue stays as it is, while the
 * window is not open.
 */
#include "runtime/render/Renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdio>
#include <utility>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/render/Screenshot.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/Pictures.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiService.h"

namespace rt {
namespace {

// Beyond this many logged GL errors the rest are only counted.
constexpr int kLoggedGlErrors = 10;

// A held key keeps sending key-down events; skipping the repeats makes one press toggle the
// inspector once and save one screenshot.
bool IsKeyPress(const SDL_Event& event, SDL_Keycode key) {
    return event.type == SDL_KEYDOWN && !event.key.repeat && event.key.keysym.sym == key;
}

// How dark a plain rectangle's shadow is under it, and how light its highlight.
constexpr float kShadowAlpha = 0.11f;
constexpr float kHighlightAlpha = 0.1f;

// A plain rectangle over its filled part, with its rounding, shadow and highlight scaled with the canvas.
void DrawPlainImage(const Image& image, const UiDrawItem& item, const Vec2& filled, UiPainter& painter) {
    const ScreenRect& rect = item.rect;
    // A corner can't round more than half the shorter side: a 40 x 10 rectangle with a radius of 8
    // at scale 1 gets 5.
    const float radius = std::min(image.cornerRadius * item.scale, 0.5f * std::min(rect.width, rect.height));
    if (image.shadow > 0.0f) {
        // Painted before the fill so that it lies underneath, and faded with the image: at alpha
        // 0.5 the shadow's alpha is 0.055.
        painter.DropShadow(rect.min(), filled, radius, image.shadow * item.scale,
                           kShadowAlpha * item.color.a);
    }
    painter.FillRect(rect.min(), filled, item.color, radius);
    if (image.highlight) painter.Highlight(rect.min(), filled, radius, kHighlightAlpha * item.color.a);
}

// An image over the filled part from the left: its picture when one is defined, else its colour.
void DrawImage(const UiDrawItem& item, UiPainter& painter) {
    const Image& image = *item.image;
    const ScreenRect& rect = item.rect;
    const float fill = image.ClampedFill();
    if (fill <= 0.0f || item.color.a <= 0.0f) return;
    // The fill moves only the right edge: x 100, width 200 and fill 0.25 end at 150.
    const Vec2 filled{rect.x + rect.width * fill, rect.y + rect.height};
    const auto* picture = image.picture.empty() ? nullptr : Pictures::Find(image.picture);
    if (!picture) {
        DrawPlainImage(image, item, filled, painter);
        return;
    }
    // The picture is laid out over the whole rectangle and clipped to the filled part, so a
    // partial fill cuts it off instead of squeezing it.
    painter.PushClip(rect.min(), filled);
    painter.DrawPicture(*picture, {rect.min(), rect.size(), image.viewMin, image.viewMax, image.rotation},
                        item.color);
    painter.PopClip();
}

void DrawText(const UiDrawItem& item, UiPainter& painter) {
    const Text& text = *item.text;
    if (text.text.empty() || item.color.a <= 0.0f) return;
    const Vec2 align{text.align == HorizontalAlign::Left     ? 0.0f
                     : text.align == HorizontalAlign::Center ? 0.5f
                                                             : 1.0f,
                     text.verticalAlign == VerticalAlign::Top      ? 0.0f
                     : text.verticalAlign == VerticalAlign::Middle ? 0.5f
                                                                   : 1.0f};
    painter.SetFace(text.title ? FontFace::Title : FontFace::Body);
    painter.DrawTextInBox(item.rect.min(), item.rect.max(), text.text, text.fontSize * item.scale, item.color,
                          align, text.wrap);
}

}  // namespace

Status Renderer::Open(const WindowOptions& options) {
    // The window comes first because the scene and ImGui need its GL context. The first failure is
    // returned and the later steps don't run.
    if (Status opened = window_.Open(options); !opened) return opened;
    if (Status scene = scene_.Init(options.gles); !scene) return scene;
    return imgui_.Init(window_);
}

void Renderer::HandleEvent(const SDL_Event& event) {
    imgui_.HandleEvent(event);
    if (IsKeyPress(event, SDLK_F1)) inspector_.Toggle();
    if (IsKeyPress(event, SDLK_F12)) RequestScreenshot(Screenshot::TimestampedName());
}

void Renderer::RenderFrame(Runtime& runtime) {
    if (!window_.isOpen()) return;
    const int width = window_.drawableWidth();
    const int height = window_.drawableHeight();
    imgui_.BeginFrame(inspector_.visible());
    scene_.Draw(runtime, settings_, width, height);
    UiPainter painter = imgui_.Painter(width);
    DrawUi(runtime, painter);
    inspector_.Draw(runtime);
    imgui_.EndFrame();
    CheckGlErrors(runtime);
    // Captured before Present, since the back buffer's content is undefined after a swap.
    SavePendingScreenshots();
    window_.Present();
}

void Renderer::RequestScreenshot(std::string path, ScreenshotDone done) {
    screenshots_.push_back({std::move(path), std::move(done)});
}

void Renderer::DrawUi(Runtime& runtime, UiPainter& painter) {
    auto* ui = runtime.GetService<UiService>();
    if (!ui) return;
    for (const UiDrawItem& item : ui->BuildDrawList()) {
        painter.PushClip(item.clip.min(), item.clip.max());
        // An item with both an image and a text gets the text on top, both cut to the same clip.
        if (item.image) DrawImage(item, painter);
        if (item.text) DrawText(item, painter);
        painter.PopClip();
    }
}

void Renderer::CheckGlErrors(const Runtime& runtime) {
    // glGetError hands out one recorded error at a time, so the loop runs until none is left,
    // including those too many to log.
    for (GLenum error = glGetError(); error != GL_NO_ERROR; error = glGetError()) {
        ++glErrors_;
        // The count is raised before this test, so the tenth error is still logged, with the note
        // that ends the logging.
        if (glErrors_ > kLoggedGlErrors) continue;
        char text[96];
        std::snprintf(text, sizeof text, "GL error 0x%04X in frame %llu%s", error,
                      static_cast<unsigned long long>(runtime.clock().frame),
                      glErrors_ == kLoggedGlErrors ? " (further GL errors are only counted)" : "");
        Log::Error(text);
    }
}

void Renderer::SavePendingScreenshots() {
    // The queue is emptied before the loop, so a request made inside a done callback waits for the
    // next frame instead of changing the vector being walked.
    for (PendingScreenshot& request : std::exchange(screenshots_, {})) {
        const Status saved =
            Screenshot::Capture(request.path, window_.drawableWidth(), window_.drawableHeight());
        if (saved) {
            Log::Info("screenshot saved to " + request.path);
        } else {
            Log::Error(saved.error());
        }
        if (request.done) request.done(request.path, saved);
    }
}

}  // namespace rt
