/*
 * Turns injected events into one stable snapshot per OnInput call, which the const readers answer
 * from until the next. Key, button and pointer events wait in queue_; OnInput clears the old
 * edges, plays the queue through Apply and puts back events whose channel has already changed.
 * Look and scroll bypass the queue as running sums, and the stick is a kept value added to the
 * keys. The on-screen control calls and SetUiPointerState write into the finished snapshot, so
 * they belong after OnInput, which would otherwise wipe the edges, look movement and consumed
 * press they set.
 */
#include "runtime/input/InputService.h"

#include <algorithm>
#include <cctype>

namespace rt {
namespace {

// Names of different length compare unequal. The casts to unsigned char are needed because
// std::tolower is undefined for negative char values.
bool SameKeyName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Shortens only vectors longer than 1, so a half-pushed stick keeps its strength and a zero vector
// is never divided by its length.
Vec2 ClampToUnit(const Vec2& value) {
    const float length = glm::length(value);
    return length > 1.0f ? value / length : value;
}

}  // namespace

InputService& InputService::Of(Runtime& runtime) {
    if (auto* input = runtime.GetService<InputService>()) return *input;
    return runtime.AddService<InputService>();
}

// ---- injection ------------------------------------------------------------------------------------------

void InputService::Queue(Kind kind, std::string_view name, const Vec2& position, int pointer) {
    queue_.push_back({kind, std::string(name), position, pointer});
}

void InputService::KeyDown(std::string_view name) {
    Queue(Kind::KeyDown, name);
}
void InputService::KeyUp(std::string_view name) {
    Queue(Kind::KeyUp, name);
}
void InputService::KeyTap(std::string_view name) {
    KeyDown(name);
    KeyUp(name);
}
void InputService::ButtonDown(std::string_view name, const Vec2& position) {
    Queue(Kind::ButtonDown, name, position);
}
void InputService::ButtonUp(std::string_view name, const Vec2& position) {
    Queue(Kind::ButtonUp, name, position);
}
void InputService::ButtonTap(std::string_view name) {
    ButtonDown(name);
    ButtonUp(name);
}
void InputService::PointerMove(const Vec2& position, int pointer) {
    Queue(Kind::PointerMove, {}, position, pointer);
}
void InputService::PointerDown(int pointer) {
    Queue(Kind::PointerDown, {}, Vec2(0.0f), pointer);
}
void InputService::PointerUp(int pointer) {
    Queue(Kind::PointerUp, {}, Vec2(0.0f), pointer);
}
// The move goes first because PointerDown carries no position: the press happens wherever the
// pointer stands when it is applied.
void InputService::Tap(const Vec2& position) {
    PointerMove(position);
    PointerDown();
    PointerUp();
}
// Not queued: the value enters the snapshot the next time UpdateJoystick runs.
void InputService::SetJoystick(const Vec2& value) {
    injectedJoystick_ = value;
}
void InputService::AddLook(const Vec2& pixels) {
    pendingLook_ += pixels;
}
void InputService::AddScroll(float notches) {
    pendingScroll_ += notches;
}
void InputService::SetViewCaptured(bool captured) {
    viewCaptured_ = captured;
}
// Queued like any other event so that it keeps its place in the order: a key pressed after it in
// the same batch is not released by it.
void InputService::ReleaseAll() {
    Queue(Kind::ReleaseAll, {});
}

// ---- snapshot -------------------------------------------------------------------------------------------

void InputService::OnInput() {
    for (auto* states : {&keys_, &buttons_}) {
        // Edges last one snapshot, while held carries over until a release is applied.
        for (NamedState& state : *states) state.wentDown = state.released = false;
    }
    // Fingers that are not on the screen are gone (their release was seen last frame); the primary pointer
    // stays.
    std::erase_if(pointers_, [](const PointerState& p) { return p.id != 0 && !p.held; });
    // Positions before the queue is played, index for index with pointers_; taken after the erase
    // so that the indices match.
    std::vector<Vec2> start;
    for (PointerState& pointer : pointers_) {
        pointer.wentDown = pointer.released = false;
        start.push_back(pointer.position);
    }

    // The whole batch is taken out because queue_ is refilled below with the postponed events. The
    // clear gives the moved-from vector a known empty state.
    auto pending = std::move(queue_);
    queue_.clear();
    std::vector<std::string> changed;
    std::vector<Injected> later;
    for (Injected& event : pending) {
        // Handled before Channel is asked, since it touches many channels and not just one.
        if (event.kind == Kind::ReleaseAll) {
            ApplyReleaseAll(changed, later);
            continue;
        }
        std::string channel = Channel(event);
        // Once a channel has changed, the rest of its events wait, moves included, which keeps
        // their order. Two taps at (10,20) and (30,40) take four snapshots: press at (10,20),
        // release there, move and press at (30,40), release. Events that changed nothing leave the
        // channel open, so several moves can pass in one snapshot.
        if (std::ranges::find(changed, channel) != changed.end()) {
            later.push_back(std::move(event));
        } else if (Apply(event)) {
            changed.push_back(std::move(channel));
        }
    }
    // Postponed events are now at the front, ahead of whatever is injected before the next
    // snapshot.
    queue_ = std::move(later);

    for (std::size_t i = 0; i < pointers_.size(); ++i) {
        // Net movement over the snapshot: from (100,50) through (110,50) to (130,60) gives
        // (30,10). Playing the queue only appends pointers, so an index past start is a new one,
        // which has no earlier position and gets zero.
        pointers_[i].delta = i < start.size() ? pointers_[i].position - start[i] : Vec2(0.0f);
    }
    // Assigned, not added: this drops the last frame's look, including what AddControlLook put in,
    // and the sum starts again from zero.
    lookDelta_ = pendingLook_;
    pendingLook_ = Vec2(0.0f);
    scrollDelta_ = pendingScroll_;
    pendingScroll_ = 0.0f;
    // Belongs to one frame's press, so it falls back to false until the user interface reports
    // again through SetUiPointerState.
    pressConsumedByUi_ = false;
    // Runs after the queue is played, so that a key pressed in this snapshot already moves the
    // stick.
    UpdateJoystick();
}

// Names the thing an event acts on, so that events on the same thing can be kept apart in time.
// Key names are lowered to agree with SameKeyName: "Space" and "space" both give "key:space". The
// prefixes keep a key and a button of the same name independent, and a pointer's move, press and
// release share one channel such as "pointer:0".
std::string InputService::Channel(const Injected& event) {
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::KeyUp: {
            std::string channel = "key:" + event.name;
            std::ranges::transform(channel, channel.begin(), [](unsigned char c) { return std::tolower(c); });
            return channel;
        }
        case Kind::ButtonDown:
        case Kind::ButtonUp:
            return "button:" + event.name;
        default:
            return "pointer:" + std::to_string(event.pointer);
    }
}

// The answer decides whether OnInput closes the channel for this snapshot, so true must mean that
// a held state flipped.
bool InputService::Apply(const Injected& event) {
    const bool isKey = event.kind == Kind::KeyDown || event.kind == Kind::KeyUp;
    auto& states = isKey ? keys_ : buttons_;
    switch (event.kind) {
        case Kind::KeyDown:
        case Kind::ButtonDown: {
            NamedState& state = Obtain(states, event.name, isKey);
            // A repeated press, such as key repeat, makes no second edge, keeps the first position
            // and leaves the channel open for a release in the same snapshot.
            if (state.held) return false;
            Press(state);
            state.position = event.position;
            return true;
        }
        case Kind::KeyUp:
        case Kind::ButtonUp: {
            // Uses IndexOf and not Obtain, so a release of an unknown name adds no entry.
            const std::ptrdiff_t index = IndexOf(states, event.name, isKey);
            if (index < 0 || !states[index].held) return false;
            Release(states[index]);
            states[index].position = event.position;
            return true;
        }
        case Kind::PointerMove:
            // The last move wins. It answers false so that a press following in the same snapshot
            // is still applied, at this position.
            PointerSlot(event.pointer).position = event.position;
            return false;
        case Kind::PointerDown: {
            PointerState& pointer = PointerSlot(event.pointer);
            if (pointer.held) return false;
            pointer.held = pointer.wentDown = true;
            return true;
        }
        case Kind::PointerUp: {
            PointerState& pointer = PointerSlot(event.pointer);
            if (!pointer.held) return false;
            pointer.held = false;
            pointer.released = true;
            return true;
        }
        case Kind::ReleaseAll:
            break;
    }
    return false;
}

void InputService::ApplyReleaseAll(std::vector<std::string>& changed, std::vector<Injected>& later) {
    // Releases one held thing, or postpones the release if its channel changed in this snapshot.
    // With KeyDown "W" and then ReleaseAll in one batch, W reads as went-down now, and the KeyUp
    // put into later releases it in the next snapshot.
    auto release = [&](Injected up, bool& held, auto&& releaseNow) {
        if (!held) return;
        std::string channel = Channel(up);
        if (std::ranges::find(changed, channel) != changed.end()) {
            later.push_back(std::move(up));
            return;
        }
        releaseNow();
        // Recorded so that a press later in the batch waits for the next snapshot and the release
        // stays visible for a frame.
        changed.push_back(std::move(channel));
    };
    for (NamedState& key : keys_) {
        release({Kind::KeyUp, key.name}, key.held, [&] { Release(key); });
    }
    for (NamedState& button : buttons_) {
        release({Kind::ButtonUp, button.name}, button.held, [&] { Release(button); });
    }
    for (PointerState& pointer : pointers_) {
        release({Kind::PointerUp, {}, Vec2(0.0f), pointer.id}, pointer.held, [&] {
            pointer.held = false;
            pointer.released = true;
        });
    }
}

void InputService::Press(NamedState& state) {
    if (state.held) return;
    state.held = state.wentDown = true;
}

void InputService::Release(NamedState& state) {
    if (!state.held) return;
    state.held = false;
    state.released = true;
}

std::ptrdiff_t InputService::IndexOf(const std::vector<NamedState>& states, std::string_view name,
                                     bool anyCase) {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (anyCase ? SameKeyName(states[i].name, name) : states[i].name == name) {
            return static_cast<std::ptrdiff_t>(i);
        }
    }
    return -1;
}

// Adds a released entry at position zero when the name is new. The reference is good only until
// the next entry is added, since the vector may then move its elements.
InputService::NamedState& InputService::Obtain(std::vector<NamedState>& states, std::string_view name,
                                               bool anyCase) {
    const std::ptrdiff_t index = IndexOf(states, name, anyCase);
    if (index >= 0) return states[index];
    return states.emplace_back(NamedState{std::string(name)});
}

const InputService::NamedState* InputService::Find(const std::vector<NamedState>& states,
                                                   std::string_view name, bool anyCase) {
    const std::ptrdiff_t index = IndexOf(states, name, anyCase);
    return index < 0 ? nullptr : &states[index];
}

// Like Obtain, the reference lasts only until pointers_ grows. A new pointer starts at position
// zero, so its move has to be applied before its press.
PointerState& InputService::PointerSlot(int id) {
    auto it = std::ranges::find_if(pointers_, [id](const PointerState& p) { return p.id == id; });
    if (it != pointers_.end()) return *it;
    PointerState& added = pointers_.emplace_back();
    added.id = id;
    return added;
}

// Recomputes the stick from three sources and clamps only the sum. Opposite keys cancel, and a
// letter held with its arrow still counts as 1. D and W together give (1,1) of length about 1.41,
// clamped to about (0.71,0.71), so diagonals are no faster.
void InputService::UpdateJoystick() {
    auto axis = [this](std::string_view positive, std::string_view positiveArrow, std::string_view negative,
                       std::string_view negativeArrow) {
        const bool plus = KeyHeld(positive) || KeyHeld(positiveArrow);
        const bool minus = KeyHeld(negative) || KeyHeld(negativeArrow);
        return static_cast<float>(plus) - static_cast<float>(minus);
    };
    const Vec2 keys{axis("D", "Right", "A", "Left"), axis("W", "Up", "S", "Down")};
    joystick_ = ClampToUnit(keys + injectedJoystick_ + controlJoystick_);
}

// ---- reading --------------------------------------------------------------------------------------------

bool InputService::KeyWentDown(std::string_view name) const {
    const NamedState* key = Find(keys_, name, true);
    return key && key->wentDown;
}
bool InputService::KeyHeld(std::string_view name) const {
    const NamedState* key = Find(keys_, name, true);
    return key && key->held;
}
bool InputService::KeyReleased(std::string_view name) const {
    const NamedState* key = Find(keys_, name, true);
    return key && key->released;
}
bool InputService::ButtonWentDown(std::string_view name) const {
    const NamedState* button = Find(buttons_, name, false);
    return button && button->wentDown;
}
bool InputService::ButtonHeld(std::string_view name) const {
    const NamedState* button = Find(buttons_, name, false);
    return button && button->held;
}
bool InputService::ButtonReleased(std::string_view name) const {
    const NamedState* button = Find(buttons_, name, false);
    return button && button->released;
}
Vec2 InputService::ButtonPosition(std::string_view name) const {
    const NamedState* button = Find(buttons_, name, false);
    return button ? button->position : Vec2(0.0f);
}

const PointerState& InputService::Pointer(int id) const {
    auto it = std::ranges::find_if(pointers_, [id](const PointerState& p) { return p.id == id; });
    // An unknown id falls back to pointer 0. front() is valid because the list starts with pointer
    // 0 and OnInput erases only other ids.
    return it == pointers_.end() ? pointers_.front() : *it;
}

void InputService::SetUiPointerState(bool over, bool pressConsumed, bool captured) {
    pointerOverUi_ = over;
    pressConsumedByUi_ = pressConsumed;
    pointerCapturedByUi_ = captured;
}

// ---- on-screen controls ---------------------------------------------------------------------------------

void InputService::PressControl(std::string_view name, const Vec2& position) {
    NamedState& button = Obtain(buttons_, name, false);
    if (button.held) return;
    Press(button);
    button.position = position;
}

void InputService::ReleaseControl(std::string_view name, const Vec2& position) {
    const std::ptrdiff_t index = IndexOf(buttons_, name, false);
    if (index < 0 || !buttons_[index].held) return;
    Release(buttons_[index]);
    buttons_[index].position = position;
}

// The value is kept across snapshots, so the control has to set zero when it is let go. The stick
// is recomputed at once because OnInput has already done so for this frame.
void InputService::SetControlJoystick(const Vec2& value) {
    controlJoystick_ = value;
    UpdateJoystick();
}

void InputService::AddControlLook(const Vec2& pixels) {
    // Goes to lookDelta_ and not pendingLook_, which would delay it by a frame.
    lookDelta_ += pixels;
}

}  // namespace rt
