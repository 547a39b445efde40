/*
 * Holds the Interactor in paused_ only if it was enabled at opening, so closing undoes just what
 * this panel changed.
 */
#include "flow/ModalPanel.h"

#include "runtime/core/Runtime.h"

void ModalPanel::OnActivated() {
    auto* hands = object().runtime().FindComponent<Interactor>();
    if (!hands || !hands->enabled()) return;
    paused_ = *hands;
    hands->SetEnabled(false);
}

void ModalPanel::OnDeactivated() {
    if (paused_) paused_->SetEnabled(true);
    paused_.Reset();
}
