#pragma once
// The first scene's start: when the internet is reachable and the ad manager is in play, it shows the
// visual announcing an ad and leaves the way on to the main menu to the ad manager's start-up. Otherwise it
// shows the plain loading visual and loads the main menu (build index 1) itself after kOfflineSeconds of
// game time.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"

class LoadingScene : public rt::Component {
    COMPONENT_TYPE(LoadingScene)

    static constexpr float kOfflineSeconds = 4;
    static constexpr int kMainMenuBuildIndex = 1;

    rt::Ref<rt::SceneObject> loadingAd;
    rt::Ref<rt::SceneObject> loading;

    void ListFields(rt::FieldList& fields) const override {
        fields("loadingAd", loadingAd);
        fields("loading", loading);
    }

    void OnFirstFrame() override;

private:
    void LoadTheOfflineMainMenu();
};
