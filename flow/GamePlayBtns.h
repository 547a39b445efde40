#pragma once
// The play screen's buttons: Pause (also the back key) stops game time and all sound behind the pause
// panel; Resume brings them back, time at the day's chosen speed; Restart and Main Menu leave through
// their loading screens, with time running again at 1. The pause flag is shared state (state/SharedState.h).

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "state/SharedState.h"

class GamePlayBtns : public rt::Component {
    COMPONENT_TYPE(GamePlayBtns)

    static inline bool& isPaused = sharedState.isPaused;

    rt::Ref<rt::SceneObject> pausePanel;
    rt::Ref<rt::SceneObject> restartLoadScreen;
    rt::Ref<rt::SceneObject> menuLoadScreen;

    void ListFields(rt::FieldList& fields) const override {
        fields("pausePanel", pausePanel);
        fields("restartLoadScreen", restartLoadScreen);
        fields("menuLoadScreen", menuLoadScreen);
    }

    // Every gameplay scene starts unpaused.
    void OnFirstFrame() override;
    // The back key pauses, or resumes while paused; not while a loading screen is up.
    void OnFrame() override;

    void Pause();
    void Resume();
    void Menu();
    void Restart();

private:
    bool Leaving() const;
    // Time runs again, then the loading screen opens.
    void Leave(const rt::Ref<rt::SceneObject>& loadScreen);
};
