/*
 * Picks the laptop guidance from the saved step and from whether the dealer is still about. Only
 * the welcome has to wait, so it runs as a sequence.
 */
#include "flow/LaptopTutorial.h"

#include "saved/Data.h"
#include "store/OnlineStoreManager.h"

namespace {

// The steps of "IsTutorial".
constexpr int kNotBegun = 0;
constexpr int kOverlayShown = 1;

}  // namespace

void LaptopTutorial::OnFirstFrame() {
    auto* laptop = object().Get<OnlineStoreManager>();
    if (!laptop) return;
    const int step = Data::IsTutorial();
    if (step == kNotBegun && dealer && dealer->activeInTree()) {
        StartSequence(Welcome());
    } else if (step == kNotBegun) {
        laptop->OnWelcomeOK();
    } else if (step == kOverlayShown && laptop->tutorialCanvas) {
        laptop->tutorialCanvas->SetActive(true);
    }
}

rt::Sequence LaptopTutorial::Welcome() {
    co_await rt::WaitUntil([this] { return !dealer || !dealer->activeInTree(); });
    // The step is read again because it may have moved on during the wait.
    if (welcomePanel && Data::IsTutorial() == kNotBegun) welcomePanel->SetActive(true);
}
