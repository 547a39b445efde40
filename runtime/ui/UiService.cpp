/*
 * Flattens the live canvases into one list of nodes in drawing order, and serves both the draw
 * list and hit testing from it. OnInput lays out afresh, then routes each pointer: a press leaves
 * a capture naming the receiving object and the nearest scroll list, and later drags and the
 * release follow that capture, not what lies under the pointer. Handlers may change the tree, so a
 * delivery marks the layout stale and the next FindHit rebuilds it. Node pointers therefore hold
 * only until the next layout, while captures keep Refs.
 */
#include "runtime/ui/UiService.h"

#include <algorithm>

#include "runtime/core/FieldList.h"
#include "runtime/core/Screen.h"
#include "runtime/input/InputService.h"
#include "runtime/ui/Button.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Image.h"
#include "runtime/ui/PointerReceiver.h"
#include "runtime/ui/ScrollList.h"
#include "runtime/ui/Slider.h"
#include "runtime/ui/Text.h"
#include "runtime/ui/UiRect.h"

namespace rt {
namespace {

// Resizes the rectangle while its pivot point stays put: x 100, width 200, pivot 0.5 and factor
// 0.5 give width 100 at x 100 + (200 - 100) * 0.5 = 150, so the centre remains 200. A negative
// factor collapses it to zero size at the pivot.
ScreenRect ScaledAboutPivot(const ScreenRect& rect, const Vec2& pivot, const Vec2& factor) {
    if (factor == Vec2(1.0f)) return rect;
    const Vec2 size = glm::max(Vec2(0.0f), rect.size() * factor);
    const Vec2 corner = rect.min() + (rect.size() - size) * pivot;
    return {corner.x, corner.y, size.x, size.y};
}

// The widget components of one object, found in one pass. Exact types are compared by name: it is far
// cheaper than a cast per type, and the layout asks every object of every canvas each frame.
struct Parts {
    // Set by a disabled Canvas too, unlike the widget slots below, so that its objects are not
    // laid out with the canvas above.
    bool canvas = false;
    UiRect* rect = nullptr;
    Slider* slider = nullptr;
    Image* image = nullptr;
    Text* text = nullptr;
    ScrollList* list = nullptr;
    Button* button = nullptr;
};

// Keeps the first live component of a type. The static_cast relies on the caller having matched
// the exact type name, so a new branch in PartsOf must pair name and slot correctly.
template <class T>
void Take(Component& component, T*& slot) {
    if (!slot && component.IsLive()) slot = static_cast<T*>(&component);
}

Parts PartsOf(const SceneObject& object) {
    Parts parts;
    for (const auto& component : object.components()) {
        if (component->IsDestroyed()) continue;
        const std::string_view type = component->TypeName();
        if (type == UiRect::StaticTypeName()) {
            // Taken even when not live: a disabled UiRect still positions its object.
            if (!parts.rect) parts.rect = static_cast<UiRect*>(component.get());
        } else if (type == Image::StaticTypeName()) {
            Take(*component, parts.image);
        } else if (type == Text::StaticTypeName()) {
            Take(*component, parts.text);
        } else if (type == Button::StaticTypeName()) {
            Take(*component, parts.button);
        } else if (type == Slider::StaticTypeName()) {
            Take(*component, parts.slider);
        } else if (type == ScrollList::StaticTypeName()) {
            Take(*component, parts.list);
        } else if (type == Canvas::StaticTypeName()) {
            parts.canvas = true;
        }
    }
    return parts;
}

// The Ref tells whether the component still exists; the raw pointer is another base of that same
// object and may be used only after the Ref has been checked.
struct Receiver {
    Ref<Component> component;
    PointerReceiver* receiver;
};

std::vector<Receiver> ReceiversOn(const SceneObject& object) {
    std::vector<Receiver> found;
    for (const auto& component : object.components()) {
        if (!component->IsLive()) continue;
        // A cast across to the second base, so any component class that implements PointerReceiver
        // is found, not just the widgets PartsOf knows by name.
        if (auto* receiver = dynamic_cast<PointerReceiver*>(component.get())) {
            found.push_back({Ref<Component>(*component), receiver});
        }
    }
    return found;
}

bool Related(const SceneObject& a, const SceneObject& b) {
    return &a == &b || a.IsDescendantOf(b) || b.IsDescendantOf(a);
}

}  // namespace

UiService::UiService(Runtime& runtime) : input_(InputService::Of(runtime)) {}

UiService& UiService::Of(Runtime& runtime) {
    if (auto* ui = runtime.GetService<UiService>()) return *ui;
    return runtime.AddService<UiService>(runtime);
}

void UiService::Register(Canvas& canvas) {
    canvases_.emplace_back(canvas);
    layoutStale_ = true;
}

void UiService::Unregister(Canvas& canvas) {
    // Also drops entries whose canvas is already gone.
    std::erase_if(canvases_, [&](const Ref<Canvas>& entry) { return !entry || entry.get() == &canvas; });
    layoutStale_ = true;
    // Widgets of a disabled canvas stay live but will see no release: their presses end here.
    const SceneObject& root = canvas.object();
    auto under = [&root](const SceneObject* object) {
        return object && (object == &root || object->IsDescendantOf(root));
    };
    std::vector<Ref<SceneObject>> ended;
    // A capture ends if either its pressed object or its list lies on this canvas. One that was
    // already scrolling sent its cancel when the list took over, so it is removed without a second
    // one.
    std::erase_if(captures_, [&](const Capture& capture) {
        const ScrollList* list = capture.list.get();
        if (!under(capture.pressed.get()) && !(list && under(&list->object()))) return false;
        if (!capture.scrolling) ended.push_back(capture.pressed);
        return true;
    });
    // Runs after the captures are erased, because a handler may come back into this service and
    // change captures_.
    for (const Ref<SceneObject>& pressed : ended) {
        Deliver(pressed.get(), [](PointerReceiver& receiver) { receiver.OnPointerCancelled(); });
    }
}

// ---- layout ---------------------------------------------------------------------------------------------

void UiService::Layout() {
    nodes_.clear();
    std::vector<Canvas*> order;
    for (const Ref<Canvas>& canvas : canvases_) {
        if (canvas && canvas->IsLive()) order.push_back(canvas.get());
    }
    // Stable, so canvases with equal sortOrder keep their registration order and the one
    // registered later lies on top.
    std::ranges::stable_sort(order, {}, [](const Canvas* canvas) { return canvas->sortOrder; });
    const Vec2 screenSize(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    const ScreenRect screen{0.0f, 0.0f, screenSize.x, screenSize.y};
    for (Canvas* canvas : order) {
        // The canvas object takes the whole screen as its rectangle, whatever its own UiRect says,
        // and the screen is the outermost clip.
        LayoutObject(canvas->object(), screen, screen, canvas->ScaleFor(screenSize), *canvas, true);
    }
    layoutStale_ = false;
}

void UiService::LayoutObject(SceneObject& object, const ScreenRect& parent, const ScreenRect& clip,
                             float scale, const Canvas& canvas, bool isCanvas) {
    const Parts parts = PartsOf(object);
    // A canvas below another is laid out on its own (and a disabled one hides its objects).
    if (!isCanvas && parts.canvas) return;
    // A widget's own scale (a press or a pop animates it) shrinks or grows it about its pivot, with all
    // it holds.
    const Vec2 ownScale = isCanvas || !parts.rect ? Vec2(1.0f) : Vec2(object.localScale());
    const ScreenRect rect = isCanvas || !parts.rect ? parent
                                                    : ScaledAboutPivot(parts.rect->Compute(parent, scale),
                                                                       parts.rect->pivot, ownScale);
    // Content below gets one scale for both axes, the average: an own scale of 1.0 by 0.5
    // multiplies it by 0.75.
    scale *= 0.5f * (ownScale.x + ownScale.y);
    if (parts.rect) parts.rect->SetScreenRect(rect);
    // Must come before the children are visited: it writes the anchors from which the fill and
    // handle, when they lie below the slider, are computed in this same pass.
    if (parts.slider) parts.slider->PlaceParts();
    if (parts.image || parts.text) {
        // Added before the children, so they draw over their parent and win the hit test. The clip
        // is the one from outside; a list's own area limits only what it holds.
        nodes_.push_back(
            {&object, &canvas.object(), &canvas, parts.image, parts.text, parts.button, rect, clip, scale});
    }

    ScreenRect inner = clip;
    if (parts.list) {
        // The rectangle is in pixels and rows are in reference pixels: 600 pixels at scale 2 are a
        // visible height of 300. Rows are arranged before the loop below computes their
        // rectangles.
        parts.list->ArrangeRows(rect.height / scale);
        // Intersecting keeps nested lists inside all the lists around them.
        inner = clip.Intersect(rect);
    }
    for (const auto& child : object.children()) {
        if (child->activeInTree() && !child->IsDestroyed())
            LayoutObject(*child, rect, inner, scale, canvas, false);
    }
}

const std::vector<UiDrawItem>& UiService::BuildDrawList() {
    Layout();
    drawList_.clear();
    for (const Node& node : nodes_) {
        if (node.image) {
            Vec4 color = node.image->color;
            // Tints the copied colour, so the image's own colour is left alone; a text on the same
            // object is not tinted.
            if (node.button && node.button->IsLive()) color *= node.button->Tint();
            drawList_.push_back({node.canvas, node.image, nullptr, node.rect, node.clip, color, node.scale});
        }
        // Follows the image, so an object that has both draws its text on top.
        if (node.text) {
            drawList_.push_back(
                {node.canvas, nullptr, node.text, node.rect, node.clip, node.text->color, node.scale});
        }
    }
    return drawList_;
}

// ---- hit testing ----------------------------------------------------------------------------------------

const UiService::Node* UiService::FindHit(const Vec2& pixel) {
    // May rebuild nodes_, so a node returned by an earlier call must not be used after this one.
    if (layoutStale_) Layout();
    // Canvases are laid out bottom first and each in drawing order: the last node that takes the point is
    // the one on top.
    for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
        const Node& node = *it;
        // Objects can be deactivated or destroyed after the layout without marking it stale, so
        // their state is checked again here.
        if (node.object->IsDestroyed() || !node.object->activeInTree()) continue;
        const bool target = (node.image && node.image->IsLive() && node.image->raycastTarget) ||
                            (node.text && node.text->IsLive() && node.text->raycastTarget);
        // The clip test keeps a row that has scrolled out of its list from taking presses.
        if (target && node.rect.Contains(pixel) && node.clip.Contains(pixel)) return &node;
    }
    return nullptr;
}

SceneObject* UiService::PressTargetOf(const Node* hit) {
    if (!hit) return nullptr;
    for (SceneObject* object = hit->object; object; object = object->parent()) {
        if (!ReceiversOn(*object).empty()) return object;
        // Tested after the canvas object itself had its turn, so a receiver on it still counts,
        // while objects above the canvas do not.
        if (object == hit->canvasObject) break;
    }
    return nullptr;
}

ScrollList* UiService::ScrollListOf(const Node* hit) {
    if (!hit) return nullptr;
    for (SceneObject* object = hit->object; object; object = object->parent()) {
        // Climbing from the hit object makes the innermost of nested lists the one that scrolls.
        if (ScrollList* list = PartsOf(*object).list) return list;
        if (object == hit->canvasObject) break;
    }
    return nullptr;
}

SceneObject* UiService::HitTest(const Vec2& pixel) {
    Layout();
    const Node* hit = FindHit(pixel);
    return hit ? hit->object : nullptr;
}

SceneObject* UiService::PressTargetAt(const Vec2& pixel) {
    Layout();
    return PressTargetOf(FindHit(pixel));
}

// ---- pointer routing ------------------------------------------------------------------------------------

void UiService::OnInput() {
    Layout();
    bool primaryConsumed = false;
    bool primaryCaptured = false;
    const std::vector<PointerState>& pointers = input_.pointers();
    for (const PointerState& pointer : pointers) {
        // Down and released are tested apart, so a tap that begins and ends within one update gets
        // both its press and its release, in that order.
        if (pointer.wentDown) {
            Press(pointer);
        } else if (pointer.held) {
            Drag(pointer);
        }
        // Read between the press and the release, so the update in which the pointer goes up still
        // counts as captured by the interface.
        const bool captured = CaptureOf(pointer.id) != nullptr;
        if (pointer.id == 0) {
            primaryCaptured = captured;
            primaryConsumed = pointer.wentDown && captured;
        }
        if (pointer.released) Release(pointer);
    }
    // A press whose pointer is gone without a release (its finger vanished) has nothing left to route.
    std::erase_if(captures_, [&](const Capture& capture) {
        return std::ranges::none_of(pointers,
                                    [&](const PointerState& p) { return p.id == capture.pointer && p.held; });
    });
    const PointerState& primary = input_.Pointer();
    if (input_.ScrollDelta() != 0.0f) Scroll(primary.position, input_.ScrollDelta());
    // Tested again instead of reusing a hit from above, since handlers may have opened or closed
    // what lies under the pointer.
    input_.SetUiPointerState(FindHit(primary.position) != nullptr, primaryConsumed, primaryCaptured);
}

UiService::Capture* UiService::CaptureOf(int pointer) {
    auto it =
        std::ranges::find_if(captures_, [&](const Capture& capture) { return capture.pointer == pointer; });
    return it == captures_.end() ? nullptr : &*it;
}

void UiService::Press(const PointerState& pointer) {
    const Node* hit = FindHit(pointer.position);
    if (!hit) return;
    SceneObject* pressed = PressTargetOf(hit);
    // Captured even when no receiver was found: the press then belongs to the interface, and it
    // can still drag the list.
    Capture& capture = captures_.emplace_back(Capture{pointer.id, Ref<SceneObject>(pressed),
                                                      Ref<ScrollList>(ScrollListOf(hit)), pointer.position,
                                                      pointer.position, hit->scale});
    // Built before the delivery because a handler may change captures_, after which the reference
    // to the entry is no longer valid.
    const PointerEvent event{pointer.id, pointer.position, pointer.position, Vec2(0.0f), capture.scale};
    Deliver(pressed, [&](PointerReceiver& receiver) { receiver.OnPointerPressed(event); });
}

void UiService::Drag(const PointerState& pointer) {
    Capture* capture = CaptureOf(pointer.id);
    // A pointer that has not moved since its last event sends no drag.
    if (!capture || pointer.position == capture->last) return;
    const PointerEvent event{pointer.id, pointer.position, capture->pressPosition,
                             pointer.position - capture->last, capture->scale};
    capture->last = pointer.position;
    ScrollList* list = capture->list.get();
    if (capture->scrolling) {
        // Moving up lowers y and must raise the offset: a delta of -30 pixels at scale 2 scrolls
        // by 15 reference pixels.
        if (list) list->ScrollBy(-event.delta.y / event.scale);
        return;
    }
    const float moved = glm::length(pointer.position - capture->pressPosition);
    SceneObject* pressed = capture->pressed.get();
    // The distance counts in any direction, and the threshold grows with the canvas scale so that
    // it stays the same in reference pixels.
    if (list && list->IsLive() && !HoldsDrag(pressed) && moved > kScrollThreshold * capture->scale) {
        capture->scrolling = true;
        // Scrolls by the whole way since the press, not just the last delta, so the content
        // catches up with the pointer instead of lagging by the threshold.
        list->ScrollBy(-(pointer.position.y - capture->pressPosition.y) / event.scale);
        Deliver(pressed, [](PointerReceiver& receiver) { receiver.OnPointerCancelled(); });
        return;
    }
    Deliver(pressed, [&](PointerReceiver& receiver) { receiver.OnPointerDragged(event); });
}

void UiService::Release(const PointerState& pointer) {
    Capture* found = CaptureOf(pointer.id);
    if (!found) return;
    // Copied and then erased before anything is delivered, so a handler finds the press already
    // over and cannot invalidate the data used below.
    const Capture capture = *found;
    std::erase_if(captures_, [&](const Capture& c) { return c.pointer == pointer.id; });
    SceneObject* pressed = capture.pressed.get();
    if (capture.scrolling || !pressed) return;
    // Compares press targets, not hit objects: going up over a label inside the pressed button
    // still counts as over it.
    const bool over = PressTargetOf(FindHit(pointer.position)) == pressed;
    const PointerEvent event{pointer.id, pointer.position, capture.pressPosition,
                             pointer.position - capture.last, capture.scale};
    Deliver(pressed, [&](PointerReceiver& receiver) { receiver.OnPointerReleased(event, over); });
}

void UiService::Scroll(const Vec2& pixel, float notches) {
    // Positive notches move back toward the first row: one notch with a step of 80 lowers the
    // offset by 80.
    if (ScrollList* list = ScrollListOf(FindHit(pixel))) list->ScrollBy(-notches * list->wheelStep);
}

bool UiService::HoldsDrag(SceneObject* object) {
    if (!object) return false;
    // One receiver that holds its drag keeps the press for all receivers on the object.
    return std::ranges::any_of(ReceiversOn(*object),
                               [](const Receiver& r) { return r.receiver->HoldsDrag(); });
}

template <class F>
void UiService::Deliver(SceneObject* object, F&& call) {
    // The object was captured earlier and may have been destroyed or deactivated since; then no
    // call is made.
    if (!object || object->IsDestroyed() || !object->activeInTree()) return;
    // Handlers may add or remove components and objects: collect first, and skip what went away.
    for (const Receiver& entry : ReceiversOn(*object)) {
        if (entry.component && entry.component->IsLive()) call(*entry.receiver);
    }
    // Set even if the handlers changed nothing, as that cannot be told from here; the cost is one
    // more layout at the next hit test.
    layoutStale_ = true;
}

// ---- automation -----------------------------------------------------------------------------------------

Result<Vec2> UiService::ClickPoint(const SceneObject& widget) {
    const std::string path = ObjectPath(widget);
    if (!widget.activeInTree()) return Result<Vec2>::Failure("\"" + path + "\" is inactive");
    const Canvas* canvas = widget.GetInParents<Canvas>();
    if (!canvas || !canvas->IsLive()) return Result<Vec2>::Failure("\"" + path + "\" is on no live canvas");
    Layout();
    // The nearest rectangle at or above the widget, matching the layout, where an object without a
    // UiRect covers its parent's.
    const UiRect* area = widget.GetInParents<UiRect>();
    const Vec2 centre =
        area ? area->screenRect().centre()
             : Vec2(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())) * 0.5f;
    const Node* hit = FindHit(centre);
    if (!hit) return Result<Vec2>::Failure("nothing takes a press at the centre of \"" + path + "\"");
    const SceneObject* pressed = PressTargetOf(hit);
    // Accepts a hit on a part of the widget or on something that holds it. The press target covers
    // siblings: if the widget is a button's icon and its label is hit, both lie under the button.
    if (Related(*hit->object, widget) || (pressed && Related(*pressed, widget))) return centre;
    return Result<Vec2>::Failure("\"" + path + "\" is covered by \"" + ObjectPath(*hit->object) + "\"");
}

Status UiService::Click(const SceneObject& widget) {
    const Result<Vec2> point = ClickPoint(widget);
    if (!point) return Status::Failure(point.error());
    // Goes through the input service instead of calling the receivers, so the tap is routed like a
    // real pointer.
    input_.Tap(point.value());
    return Status::Ok();
}

}  // namespace rt
