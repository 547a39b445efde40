#pragma once
// The look shared by the screens before play (the first scene, the main menu, the mode and level
// selection, the levels scene) and the loading screens of every scene: a warm backdrop under an awning,
// a title, big buttons bound to a component's operations, sound sources, and the closed loading screen
// that a button opens. Laid out in reference pixels of the 1920 x 1080 canvas (UiKit.h).

#include <functional>
#include <string>
#include <string_view>

#include "content/UiKit.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Runtime.h"
#include "runtime/ui/Button.h"

class LoadingScreen;

namespace rt {
class AudioSource;
}

namespace content {

// Runs `action` on `target` at each click of `button` while the target lives: a member function without
// arguments or a callable taking the target.
template <class T, class Action>
void OnClick(rt::Button& button, T& target, Action action) {
    const rt::Ref<T> bound(target);
    button.AddListener([bound, action] {
        if (bound) std::invoke(action, *bound.get());
    });
}

// Each click of `button` shows `panel` (shown true) or closes it.
void ShowOnClick(rt::Button& button, rt::SceneObject& panel, bool shown = true);

class MenuKit {
public:
    // The drawing order of the loading screens' canvas: above every other canvas of a scene.
    static constexpr int kLoadingSortOrder = 30;
    static constexpr std::string_view kCanvasName = "LoadingScreens";
    static constexpr float kWideButton = 520.0f;

    // A canvas for a menu's controls, over the backdrop of the menus on a canvas of its own below: a peach
    // sky, a striped awning along the top and a sand floor band along the bottom.
    static rt::SceneObject& MenuCanvas(rt::Runtime& runtime, std::string name);
    // The screen's title on a sign in the upper middle, hung from the awning (160 pixels from the top to
    // 310).
    static rt::Text& Title(rt::Runtime& runtime, rt::SceneObject& canvas, std::string text);
    // The Back button in the top left corner, below the awning.
    static rt::Button& BackButton(rt::Runtime& runtime, rt::SceneObject& canvas);
    // A sound source with the game's clip `clip`, on a child `name` of `parent`.
    static rt::AudioSource& Sound(rt::Runtime& runtime, rt::SceneObject& parent, std::string name,
                                  std::string_view clip);
    // A closed loading screen of `sceneToLoad` on the canvas kCanvasName, drawn above the rest
    // (made on the first call of a scene): a full-screen cover that takes every press, the plain loading
    // visual with its progress bar and the visual announcing an ad.
    static LoadingScreen& LoadingCover(rt::Runtime& runtime, std::string name, std::string sceneToLoad);
    // The two visuals of a loading cover on `cover`: the plain one ("Loading") with a bar ("Bar/Fill",
    // filled by fraction) and the one announcing an ad ("LoadingAd"); the second starts closed.
    struct Visuals {
        rt::SceneObject* loading = nullptr;
        rt::SceneObject* loadingAd = nullptr;
        rt::Image* bar = nullptr;
    };
    static Visuals LoadingVisuals(rt::Runtime& runtime, rt::SceneObject& cover);
};

}  // namespace content
