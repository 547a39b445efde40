#pragma once
// An object a component owns, such as an ad handed over by a network. Components are copied from
// templates with their configuration only, so a copy starts holding nothing.

#include <memory>

#include "runtime/ads/PrimaryAdNetwork.h"

template <class T>
class Owned : public std::unique_ptr<T> {
public:
    Owned() = default;
    Owned(const Owned&) : std::unique_ptr<T>() {}
    Owned& operator=(const Owned&) = delete;
    Owned& operator=(std::unique_ptr<T> held) {
        std::unique_ptr<T>::operator=(std::move(held));
        return *this;
    }
};

// Destroys the held ad and lets it go. The object itself is freed during the next frame: the ad may be
// raising the very event (its close) whose handler replaces it.
template <class Ad>
void DestroyAndRelease(Owned<Ad>& held, rt::PrimaryAdNetwork& network) {
    if (!held) return;
    held->Destroy();
    network.RunOnMainThread([freed = std::shared_ptr<Ad>(std::move(held))] {});
}
