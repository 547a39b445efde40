#pragma once
// A loading screen: each time its object is activated it starts loading `sceneToLoad` in the background
// with activation held back, shows the plain loading visual and fills the bar over `timeToLoad` seconds of
// game time. Then it asks the ad manager for an interstitial and lets the loaded scene take over, so the
// switch comes no earlier than `timeToLoad` seconds after the screen opened, however fast the load is.

#include <memory>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/Sequence.h"
#include "runtime/ui/Image.h"

class LoadingScreen : public rt::Component {
    COMPONENT_TYPE(LoadingScreen)

    // The load this screen started; empty before it opens or when the scene is unknown.
    std::shared_ptr<rt::AsyncSceneLoad> loadingOperation;
    float timeToLoad = 4;
    std::string sceneToLoad;
    rt::Ref<rt::SceneObject> loadingAd;
    rt::Ref<rt::SceneObject> loading;
    rt::Ref<rt::Image> loadingBar;
    // Seconds of game time since the screen opened.
    float time = 0;

    void ListFields(rt::FieldList& fields) const override {
        fields("loadingOperation", loadingOperation ? loadingOperation->scene().name : std::string());
        fields("timeToLoad", timeToLoad);
        fields("sceneToLoad", sceneToLoad);
        fields("loadingAd", loadingAd);
        fields("loading", loading);
        fields("loadingBar", loadingBar);
        fields("time", time);
    }

    void OnActivated() override;
    // Fills the bar by the share of `timeToLoad` gone.
    void OnFrame() override;

private:
    rt::Sequence loadScene();
};
