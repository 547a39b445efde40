/*
 * Builds the log wording that ad loads share and subscribes an app-open ad's events to the log;
 * the handlers capture nothing, so they depend on no owner.
 */
#include "ads/AdLoads.h"

std::string ErrorText(const std::optional<rt::AdError>& error) {
    return error ? error->Text() : "no ad";
}

void LogAppOpenEvents(rt::AppOpenAd& ad) {
    ad.paid.Subscribe([](const rt::AdValue& value) {
        // The amount is logged unconverted: a value of 2500 with code USD reads "App open ad paid
        // 2500 USD."
        rt::Log::Info("App open ad paid " + std::to_string(value.valueMicros) + " " + value.currencyCode +
                      ".");
    });
    ad.impressionRecorded.Subscribe([] { rt::Log::Info("App open ad recorded an impression."); });
    ad.clicked.Subscribe([] { rt::Log::Info("App open ad was clicked."); });
    ad.opened.Subscribe([] { rt::Log::Info("App open ad full screen content opened."); });
    ad.closed.Subscribe([] { rt::Log::Info("App open ad full screen content closed."); });
    ad.failedToOpen.Subscribe([](const rt::AdError& error) {
        rt::Log::Error("App open ad failed to open full screen content with error : " + error.Text());
    });
}
