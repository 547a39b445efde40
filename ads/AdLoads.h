#pragma once
// What the ad manager and the app-open controller share about primary loads and app-open ads.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/ads/PrimaryAdNetwork.h"
#include "runtime/core/Log.h"
#include "runtime/core/Ref.h"

// The error's text as the log gives it; a load that brought nothing without saying why reads "no ad".
std::string ErrorText(const std::optional<rt::AdError>& error);

// Whether a load brought an ad and no error. Otherwise writes `failureLine` and the error's text as an
// error line, destroying an ad that came with an error.
template <class Ad>
bool LoadFilled(const std::unique_ptr<Ad>& ad, const std::optional<rt::AdError>& error,
                std::string_view failureLine) {
    if (ad && !error) return true;
    if (ad) ad->Destroy();
    rt::Log::Error(std::string(failureLine) + ErrorText(error));
    return false;
}

// A load's completion handler that hands the answer to `owner`; an answer arriving after the owner is
// gone is dropped.
template <class Ad, class Owner>
rt::AdLoaded<Ad> AnswerTo(Owner& owner,
                          void (Owner::*answer)(std::unique_ptr<Ad>, const std::optional<rt::AdError>&)) {
    return [self = rt::Ref<Owner>(owner), answer](std::unique_ptr<Ad> ad, std::optional<rt::AdError> error) {
        if (self) (self.get()->*answer)(std::move(ad), error);
    };
}

// The log lines of an app-open ad's six events.
void LogAppOpenEvents(rt::AppOpenAd& ad);
