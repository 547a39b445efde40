#pragma once
// A stand-in for the interface's hit test: while `active`, every press of the primary pointer counts as
// taken by a widget.

#include "runtime/core/Runtime.h"
#include "runtime/input/InputService.h"

namespace rt::testing {

class PressOnWidget : public Service {
public:
    explicit PressOnWidget(InputService& input) : input_(input) {}
    bool active = false;
    void OnInput() override {
        if (active) input_.SetUiPointerState(true, true, true);
    }

private:
    InputService& input_;
};

}  // namespace rt::testing
