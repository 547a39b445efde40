#include "effects/TextLooper.h"

#include "runtime/core/Log.h"

void TextLooper::OnActivated() {
    if (looping_) StartSequence(LoopTexts());
}

void TextLooper::OnFirstFrame() {
    if (texts.empty() || !uiText) {
        rt::Log::Error(kNothingToLoop);
        return;
    }
    looping_ = true;
    StartSequence(LoopTexts());
}

rt::Sequence TextLooper::LoopTexts() {
    for (std::size_t shown = 0;; ++shown) {
        // The lines may be changed meanwhile: the count wraps on the list as it is now.
        if (uiText && !texts.empty()) uiText->text = texts[shown % texts.size()];
        co_await rt::WaitSeconds(displayDuration);
    }
}
