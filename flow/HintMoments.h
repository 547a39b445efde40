#pragma once
// Opens the store's one-time hints (ShowTutorial) at their moments, for what the guidance line does not
// teach: setting a price once a shelf holds stock, the dust bin once an emptied box is in the hands, and
// the day's speed once the store is open. A hint's object is activated the first time its
// moment holds while no other hint's panel is up, so hints come one at a time; one dismissed on an earlier
// day stays hidden (see ShowTutorial).

#include <vector>

#include "flow/ShowTutorial.h"
#include "interaction/Interactor.h"
#include "runtime/core/Component.h"
#include "runtime/core/Ref.h"
#include "saved/SavedKey.h"

class HintMoments : public rt::Component {
    COMPONENT_TYPE(HintMoments)

    // The hints' keys: 1 once dismissed.
    static constexpr SavedKey<int> kPriceHint{"PriceHint", 0, 0, 1};
    static constexpr SavedKey<int> kDustBinHint{"DustBinHint", 0, 0, 1};
    static constexpr SavedKey<int> kSpeedHint{"SpeedHint", 0, 0, 1};

    enum class Moment {
        // A shelf holds stock: its first units placed, or restored from an earlier day.
        ShelfStocked,
        // The player carries an emptied box.
        EmptyBoxInHand,
        // The store is open.
        StoreOpen,
    };

    struct Hint {
        // Its object is inactive until the moment.
        rt::Ref<ShowTutorial> tutorial;
        Moment moment = Moment::StoreOpen;

        template <class V>
        void Fields(V& v) {
            v("tutorial", tutorial);
            v("moment", moment);
        }
    };

    // In the order they are offered when two moments hold at once.
    std::vector<Hint> hints;
    // The player, whose hands the dust bin's hint watches.
    rt::Ref<::Interactor> interactor;

    void ListFields(rt::FieldList& fields) const override {
        fields("hints", hints);
        fields("interactor", interactor);
    }

    void OnFrame() override;

    bool HasCome(Moment moment) const;

private:
    bool AHintIsUp() const;
};
