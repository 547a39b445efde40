#pragma once
// Starts the first-time guidance of the laptop ("IsTutorial", see OnlineStoreManager) once the store is
// the player's. When the store is bought during the scene (the dealer still about), the welcome panel
// opens as soon as the dealer's tour of the store is over, and its OK shows the overlay pointing at the
// laptop. A scene that starts with the store already bought skips the welcome: a newcomer who has not seen
// the overlay yet (0) gets it at once, and one who has seen it but never used the laptop (1) gets it again.
// It lives on the laptop (with its OnlineStoreManager), under the store tree, so it starts with the store.

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/core/Sequence.h"

class LaptopTutorial : public rt::Component {
    COMPONENT_TYPE(LaptopTutorial)

    rt::Ref<rt::SceneObject> welcomePanel;
    // The dealer who sells the store; he leaves once his tour is over.
    rt::Ref<rt::SceneObject> dealer;

    void ListFields(rt::FieldList& fields) const override {
        fields("welcomePanel", welcomePanel);
        fields("dealer", dealer);
    }

    void OnFirstFrame() override;

private:
    rt::Sequence Welcome();
};
