/*
 * Turns each callback of three listener interfaces into one text entry, appended in the order the
 * calls arrive, so that a test can compare a whole run as a sequence. Error codes are kept at the
 * end of an entry and the message texts are dropped.
 */
#pragma once
// A listener of every secondary network call that writes each one to a journal: "loaded Rewarded",
// "show failed Rewarded 1", "completed Rewarded", "skipped Rewarded"...

#include <string>
#include <vector>

#include "runtime/ads/SecondaryAdNetwork.h"

namespace rt::testing {

class JournalListener : public SecondaryInitializationListener,
                        public SecondaryLoadListener,
                        public SecondaryShowListener {
public:
    // Keeps a reference and not a copy, so the vector must outlive the listener, and its owner may
    // read or clear it in between.
    explicit JournalListener(std::vector<std::string>& journal) : journal_(journal) {}

    void OnInitializationComplete() override { journal_.push_back("initialized"); }
    void OnInitializationFailed(int error, const std::string&) override {
        journal_.push_back("initialization failed " + std::to_string(error));
    }
    void OnPlacementLoaded(const std::string& placement) override {
        journal_.push_back("loaded " + placement);
    }
    void OnPlacementFailedToLoad(const std::string& placement, int error, const std::string&) override {
        journal_.push_back("load failed " + placement + " " + std::to_string(error));
    }
    void OnShowStart(const std::string& placement) override { journal_.push_back("start " + placement); }
    void OnShowClick(const std::string& placement) override { journal_.push_back("click " + placement); }
    void OnShowFailure(const std::string& placement, int error, const std::string&) override {
        journal_.push_back("show failed " + placement + " " + std::to_string(error));
    }
    // Any state other than Completed is written as skipped.
    void OnShowComplete(const std::string& placement, ShowCompletionState state) override {
        journal_.push_back((state == ShowCompletionState::Completed ? "completed " : "skipped ") + placement);
    }

private:
    std::vector<std::string>& journal_;
};

}  // namespace rt::testing
