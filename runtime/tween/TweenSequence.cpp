/*
 * Plays tweens, pauses and callbacks on one timeline by wrapping them in a node that is itself a
 * tween. The builder calls work out start times and add entries to that node; when it begins, the
 * entries are sorted, and each advance then hands the entries already reached their own local
 * time. Length is measured from the entries, not stored, so it follows what is added. Building has
 * to finish before the node begins, since later additions are refused.
 */
#include "runtime/tween/TweenSequence.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "runtime/core/Log.h"
#include "runtime/core/Runtime.h"
#include "runtime/core/SceneObject.h"
#include "runtime/tween/Tween.h"
#include "runtime/tween/TweenNode.h"
#include "runtime/tween/TweenService.h"

namespace rt {
namespace {

class SequenceNode final : public TweenNode {
public:
    explicit SequenceNode(Ref<Component> owner) : TweenNode(0.0f, {}, std::move(owner)) {
        SetEase(Ease::Linear);
    }

    // Seconds up to the end of the last place, or of a trailing interval.
    double End() const { return std::max(intervalEnd_, PlacesEnd()); }
    double lastStart() const { return lastStart_; }
    void ExtendTo(double seconds) { intervalEnd_ = std::max(intervalEnd_, seconds); }

    // Places `node` at `start`; refused, with an error line, when it cannot go in.
    bool Place(double start, std::shared_ptr<TweenNode> node) {
        if (const char* why = Refusal(*node)) {
            Log::Error(std::string("a tween sequence refused a tween: ") + why);
            return false;
        }
        node->SetParent(this);
        places_.push_back({start, std::move(node)});
        lastStart_ = start;
        return true;
    }

    // A tween that was played keeps the sequence bound to its target too: the callbacks after it may rely
    // on that object.
    bool IsAlive() const override {
        return TweenNode::IsAlive() && std::all_of(places_.begin(), places_.end(), [](const Entry& place) {
                   return place.node->WasKilled() || place.node->IsAlive();
               });
    }

    bool IsFree() const override {
        return TweenNode::IsFree() && std::all_of(places_.begin(), places_.end(),
                                                  [](const Entry& place) { return place.node->IsFree(); });
    }

    void Kill() override {
        TweenNode::Kill();
        for (const auto& place : places_) place.node->Kill();
    }

    // When the sequence itself is bound to the anchor, the base call reaches the Kill() override,
    // which ends the entries too, and the whole counts as 1. Otherwise only matching entries die
    // and the rest plays on, because IsAlive() accepts killed entries.
    int KillBoundTo(const RefAnchor& anchor) override {
        if (TweenNode::KillBoundTo(anchor) > 0) return 1;
        int killed = 0;
        for (const auto& place : places_) killed += place.node->KillBoundTo(anchor);
        return killed;
    }

protected:
    double Length() const override { return End(); }

    void Begin() override {
        // Stable, so entries with equal starts play in the order they were added; Apply() needs
        // the sorted order to stop early.
        std::stable_sort(places_.begin(), places_.end(),
                         [](const Entry& a, const Entry& b) { return a.start < b.start; });
    }

    bool Apply(double time) override {
        for (const auto& place : places_) {
            if (time < place.start) break;  // sorted: the rest is later
            // Entries get the time since their own start, and finished ones return at once. With
            // entries at 0 (0.25 long) and at 0.25, an advance to 0.4 gives the first 0.4, which
            // ends it, then the second 0.15.
            if (place.node->GoTo(time - place.start) == Step::Lost) return false;
            // A callback may have ended the sequence.
            if (IsFinished()) return true;
        }
        return true;
    }

private:
    struct Entry {
        double start;
        std::shared_ptr<TweenNode> node;
    };

    // A killed entry still counts, so its stretch of the timeline remains as a gap.
    double PlacesEnd() const {
        double end = 0.0;
        for (const auto& place : places_) end = std::max(end, place.start + place.node->Span());
        return end;
    }

    const char* Refusal(const TweenNode& node) const {
        if (HasBegun()) return "the sequence is already playing";
        if (node.HasBegun() || node.IsFinished()) return "the tween has already begun";
        if (node.parent()) return "the tween is already in a sequence";
        // Walks up from this sequence: if A sits in B, adding B to A finds B here. Such a loop
        // would make Span() recurse without end.
        for (const TweenNode* up = this; up; up = up->parent()) {
            if (up == &node) return "a sequence cannot go inside itself";
        }
        return nullptr;
    }

    std::vector<Entry> places_;
    double lastStart_ = 0.0;
    double intervalEnd_ = 0.0;
};

// The cast is unchecked; it holds because Create() puts a SequenceNode behind the handle.
SequenceNode* AsSequence(const std::shared_ptr<TweenNode>& node) {
    return static_cast<SequenceNode*>(node.get());
}

}  // namespace

TweenSequence TweenSequence::Create(Ref<Component> owner) {
    Runtime& runtime = owner ? owner->object().runtime() : Runtime::Current();
    auto node = std::make_shared<SequenceNode>(std::move(owner));
    TweenService::Of(runtime).Add(node);
    return TweenSequence(node);
}

TweenSequence& TweenSequence::Place(double start, const TweenHandle& tween, bool join) {
    const auto sequence = node();
    const auto placed = tween.node();
    if (!sequence || !placed) return *this;
    SequenceNode& timeline = *AsSequence(sequence);
    // Join overrides the given start; otherwise a negative one means the current end. After
    // appending tweens of 0.5 and 0.25, Join gives 0.5 and Append 0.75.
    if (join) start = timeline.lastStart();
    if (start < 0.0) start = timeline.End();
    timeline.Place(start, placed);
    return *this;
}

TweenSequence& TweenSequence::Append(const TweenHandle& tween) {
    return Place(-1.0, tween, false);
}

TweenSequence& TweenSequence::Join(const TweenHandle& tween) {
    return Place(-1.0, tween, true);
}

TweenSequence& TweenSequence::Insert(float seconds, const TweenHandle& tween) {
    return Place(std::max(0.0f, seconds), tween, false);
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (const auto sequence = node()) {
        SequenceNode& timeline = *AsSequence(sequence);
        // Measured from the current end, so pauses add up. The last start stays as it was, so a
        // Join after a pause still lines up with the last tween.
        timeline.ExtendTo(timeline.End() + std::max(0.0f, seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    // A call takes no time on the timeline: the next Append gets the same start, and the stable
    // sort keeps this call ahead of it.
    return Append(Tween::DelayedCall(0.0f, std::move(callback)));
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> callback) {
    return Insert(seconds, Tween::DelayedCall(0.0f, std::move(callback)));
}

TweenSequence& TweenSequence::SetDelay(float seconds) {
    if (const auto sequence = node()) sequence->SetDelay(seconds);
    return *this;
}

TweenSequence& TweenSequence::SetTime(TimeKind kind) {
    if (const auto sequence = node()) sequence->SetTimeKind(kind);
    return *this;
}

TweenSequence& TweenSequence::OnComplete(std::function<void()> callback) {
    if (const auto sequence = node()) sequence->SetOnComplete(std::move(callback));
    return *this;
}

float TweenSequence::Duration() const {
    const auto sequence = node();
    return sequence ? static_cast<float>(AsSequence(sequence)->End()) : 0.0f;
}

}  // namespace rt
