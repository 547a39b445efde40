/*
 * Each frame offers at most one hint: the first in list order whose moment holds and whose object
 * is still inactive. Activating the object also marks the hint as offered, so no separate record
 * is kept.
 */
#include "flow/HintMoments.h"

#include "flow/SceneObjects.h"
#include "interaction/Collectable.h"
#include "store/Store.h"
#include "store/StoreManger.h"

void HintMoments::OnFrame() {
    if (AHintIsUp()) return;
    for (const Hint& hint : hints) {
        if (!hint.tutorial || hint.tutorial->object().activeSelf() || !HasCome(hint.moment)) continue;
        hint.tutorial->object().SetActive(true);
        // Stopping here keeps a second hint from opening in the same frame, before AHintIsUp is
        // asked again.
        return;
    }
}

bool HintMoments::HasCome(Moment moment) const {
    switch (moment) {
        case Moment::ShelfStocked:
            return Store::storeManger && !Store::storeManger->IsStoreEmpty();
        case Moment::EmptyBoxInHand:
            return interactor && interactor->isPicked && interactor->collectedItem &&
                   interactor->collectedItem->ISEmpty();
        case Moment::StoreOpen:
            return Store::GetStoreStatus();
    }
    return false;
}

bool HintMoments::AHintIsUp() const {
    for (const Hint& hint : hints) {
        if (hint.tutorial && IsShown(hint.tutorial->Tutorial)) return true;
    }
    return false;
}
