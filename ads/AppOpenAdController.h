#pragma once
// A stand-alone keeper of one app-open ad of the primary network: it initialises the network itself,
// loads an ad, and shows it when the scene asks (ShowAppOpenAd and IsAdAvailable are bound in the scene).
// It tracks no running ad and has no foreground rule; a held ad never expires on its side.

#include <memory>
#include <optional>
#include <string>

#include "ads/Owned.h"
#include "runtime/ads/PrimaryAdNetwork.h"
#include "runtime/core/Component.h"

class AppOpenAdController : public rt::Component {
    COMPONENT_TYPE(AppOpenAdController)

    std::string _adUnitId = "ca-app-pub-3940256099942544/9257395921";
    Owned<rt::AppOpenAd> appOpenAd;

    void ListFields(rt::FieldList& fields) const override {
        fields("_adUnitId", _adUnitId);
        fields("appOpenAd", appOpenAd != nullptr);
    }

    // Initialises the primary network; the first load follows its completion.
    void OnFirstFrame() override;

    // An ad is held, whether or not the network would still show it.
    bool IsAdAvailable() const { return appOpenAd != nullptr; }
    // Replaces the held ad by a freshly loaded one.
    void LoadAppOpenAd();
    void ShowAppOpenAd();

private:
    rt::PrimaryAdNetwork& Primary() const;
    void AppOpenLoaded(std::unique_ptr<rt::AppOpenAd> ad, const std::optional<rt::AdError>& error);
};
