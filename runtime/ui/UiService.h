#pragma once
// The user interface: lays out the live canvases, routes pointer presses to their widgets and lists what
// to draw.
//
// It runs in the input stage right after the input snapshot: making a UiService makes the runtime's
// InputService first when there is none, so the input is always added, and called, before it.
//
// Presses. A press goes to the topmost hit target under the pointer: canvases from the highest sortOrder
// down, and inside a canvas the object drawn last (later siblings above earlier ones, children above their
// parent). Hit targets are the live Images (and Texts) with raycastTarget set, clipped by the scroll lists
// around them; any of them covers what lies below, so a panel shields the widgets behind it. The press is
// then taken by the nearest object, from the target up to its canvas, that carries a live PointerReceiver
// (Button, PressEvents, Slider, OnScreenButton, OnScreenJoystick, LookArea): every receiver of that object
// gets the press, the drag and the release. A press that moves further than a few pixels inside a scroll
// list goes to the list (receivers that follow drags themselves keep it). A press on any hit target counts
// as consumed by the interface: game code asks Input::PressConsumedByUi() before treating it as a tap on
// the world. Each pointer (touch finger) is routed on its own.
//
// Widget components are recognised by their exact class (a class derived from Image is no image here);
// press receivers by the PointerReceiver interface.

#include <vector>

#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Result.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/ScreenRect.h"

namespace rt {

class Button;
class Canvas;
class Image;
class InputService;
class ScrollList;
class Text;
struct PointerEvent;
struct PointerState;
class PointerReceiver;

// One picture or text to draw, in pixels. Exactly one of `image` and `text` is set; the renderer reads the
// rest of its fields (picture, fill amount, string, alignment, wrapping) from it.
struct UiDrawItem {
    const Canvas* canvas = nullptr;
    const Image* image = nullptr;
    const Text* text = nullptr;
    ScreenRect rect;
    ScreenRect clip;     // draw only inside
    Vec4 color{1.0f};    // the widget's colour, times the tint of a button on the same object
    float scale = 1.0f;  // reference pixels to pixels: a text's height in pixels is fontSize * scale
};

class UiService : public Service {
public:
    // Reference pixels a press moves before a scroll list around it takes it over.
    static constexpr float kScrollThreshold = 12.0f;

    explicit UiService(Runtime& runtime);
    // The runtime's interface service, added when it has none.
    static UiService& Of(Runtime& runtime);

    // Live canvases register themselves.
    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);

    // Lays out every live canvas for the current screen size (the widgets' screenRect).
    void Layout();
    // After a fresh layout: the topmost hit target under a pixel, and the object that a press there would
    // go to (null when none).
    SceneObject* HitTest(const Vec2& pixel);
    SceneObject* PressTargetAt(const Vec2& pixel);
    // Lays out and lists what to draw, bottom first. The list and the widgets it points at stay valid until
    // the end of the frame.
    const std::vector<UiDrawItem>& BuildDrawList();

    // Automation. The pixel a finger taps to press `widget`: the centre of its rectangle. Fails when the
    // widget is not shown on a live canvas, or when something else would take a press there.
    Result<Vec2> ClickPoint(const SceneObject& widget);
    // Taps that point: pressed in the next frame, released in the one after.
    Status Click(const SceneObject& widget);

    void OnInput() override;
    void OnSceneUnloading() override { captures_.clear(); }

private:
    struct Node {
        SceneObject* object;
        const SceneObject* canvasObject;
        const Canvas* canvas;
        Image* image;
        Text* text;
        const Button* button;
        ScreenRect rect;
        ScreenRect clip;
        float scale;
    };
    // A press in progress of one pointer.
    struct Capture {
        int pointer;
        Ref<SceneObject> pressed;
        Ref<ScrollList> list;
        Vec2 pressPosition;
        Vec2 last;
        float scale;
        bool scrolling = false;
    };

    void LayoutObject(SceneObject& object, const ScreenRect& parent, const ScreenRect& clip, float scale,
                      const Canvas& canvas, bool isCanvas);
    const Node* FindHit(const Vec2& pixel);
    static SceneObject* PressTargetOf(const Node* hit);
    static ScrollList* ScrollListOf(const Node* hit);
    void Press(const PointerState& pointer);
    void Drag(const PointerState& pointer);
    void Release(const PointerState& pointer);
    void Scroll(const Vec2& pixel, float notches);
    Capture* CaptureOf(int pointer);
    template <class F>
    void Deliver(SceneObject* object, F&& call);
    static bool HoldsDrag(SceneObject* object);

    InputService& input_;
    std::vector<Ref<Canvas>> canvases_;  // in the order they went live
    std::vector<Node> nodes_;            // objects with a picture or text, in drawing order
    std::vector<UiDrawItem> drawList_;
    std::vector<Capture> captures_;
    bool layoutStale_ = true;
};

}  // namespace rt
