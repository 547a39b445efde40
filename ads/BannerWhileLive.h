#pragma once
// Shows or hides the ad manager's standard banner while its object is live: the menus show it where it
// covers nothing but the awning, the store hides it so that it never lies over a control of play.

#include "runtime/core/Component.h"

class BannerWhileLive : public rt::Component {
    COMPONENT_TYPE(BannerWhileLive)

    bool showBanner = true;

    void ListFields(rt::FieldList& fields) const override { fields("showBanner", showBanner); }

    void OnActivated() override;
};
