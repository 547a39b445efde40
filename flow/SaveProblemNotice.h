#pragma once
// Tells the player, for as long as it lasts, that progress cannot be saved and why ("the disk is full"):
// the game plays on and keeps what it could not write, and the settings store writes it all once it can.

#include <optional>
#include <string>

#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "runtime/core/SceneObject.h"
#include "runtime/ui/Text.h"

class SaveProblemNotice : public rt::Component {
    COMPONENT_TYPE(SaveProblemNotice)

    // Shown while there is a problem; `message` says what it is.
    rt::Ref<rt::SceneObject> panel;
    rt::Ref<rt::Text> message;

    void ListFields(rt::FieldList& fields) const override {
        fields("panel", panel);
        fields("message", message);
    }

    // "Progress cannot be saved: the disk is full. ..."
    static std::string MessageFor(const std::string& problem);

    void OnFrame() override;

private:
    std::optional<std::string> shown_;
};
