#pragma once
// A window that slides in from a screen edge each time it is activated: it jumps one screen off in the
// slide direction (from wherever it is, so a second activation before it has settled starts further off)
// and then covers, every frame, the share 3s² - 2s³ of what is left to its rest position, s being
// `smooth`. The slide slows down towards the end, its speed follows the frame rate, and with smooth 0 the
// window stays off screen. While the component is live it writes the element's position every frame.
//
// "One screen" is the screen's size in the element's reference pixels (the screen in pixels divided by
// its canvas's scale), and FromBottom starts below the screen, in the y-down coordinates of UiRect.
//
// Within kSettleDistance of its rest position the window snaps to it and has settled. While it slides its
// controls take no presses: a transparent hit target, the child "SlideShield" kept above everything else
// in the window, covers it, so a tap then does nothing rather than land on a control passing under the
// finger. Automated clicks wait for IsSettled.

#include <string_view>

#include "runtime/core/Component.h"
#include "runtime/core/Math.h"
#include "runtime/core/Ref.h"
#include "runtime/ui/UiRect.h"

enum class SlideType { FromBottom, FromTop, FromLeft, FromRight };

class UISlideIn : public rt::Component {
    COMPONENT_TYPE(UISlideIn)

    SlideType slideType = SlideType::FromBottom;
    // The element's rectangle on this object, found when created.
    rt::Ref<rt::UiRect> rectObject;
    // The rest position, as the element stood when created.
    rt::Vec2 anchoredPosition{0.0f};
    // The position now, written to the element every frame.
    rt::Vec2 startingPosition{0.0f};
    // The smoothing factor s, from 0 (no motion) to 1 (at rest in one frame).
    float smooth = 0;
    // A spare position, kept for the scenes that list it; nothing uses it.
    rt::Vec2 tempPosition{0.0f};

    void ListFields(rt::FieldList& fields) const override {
        fields("slideType", slideType);
        fields("rectObject", rectObject);
        fields("anchoredPosition", anchoredPosition);
        fields("startingPosition", startingPosition);
        fields("smooth", smooth);
        fields("tempPosition", tempPosition);
    }

    // Reference pixels from the rest position below which the window snaps to it.
    static constexpr float kSettleDistance = 0.5f;
    // The smoothing of the game's panels: at 60 frames a second they settle in about a quarter second.
    static constexpr float kPanelSmooth = 0.45f;
    static constexpr std::string_view kShieldName = "SlideShield";

    void OnCreated() override;
    void OnActivated() override { OpenWindow(); }
    void OnFrame() override;

    // Moves the element one screen off towards its edge, from where it slides back.
    void OpenWindow();

    // Live and not yet at its rest position.
    bool IsSliding() const;
    // False while `widget` or a window it sits on is sliding.
    static bool IsSettled(const rt::SceneObject& widget);
    // Adds a slide of that kind to `window`, whose rectangle is already placed at its rest position.
    static UISlideIn& AddTo(rt::SceneObject& window, SlideType type, float smooth = kPanelSmooth);

    // from + (to - from) * (3t² - 2t³), with t clamped to [0, 1].
    static float SmoothStep(float from, float to, float t);

private:
    bool Vertical() const { return slideType == SlideType::FromBottom || slideType == SlideType::FromTop; }
    rt::Vec2 ScreenInReferencePixels() const;
    // Shows the shield above the window's other children (also those added since), making it on the first
    // call.
    void RaiseShield();
    void LowerShield();
    // A transparent hit target over the whole window, its last child.
    rt::SceneObject& MakeShield();
    // Snaps to the rest position once within kSettleDistance of it.
    void SettleWhenClose();
};
