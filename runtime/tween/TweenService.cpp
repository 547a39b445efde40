#include "runtime/tween/TweenService.h"

#include <algorithm>

#include "runtime/tween/TweenNode.h"

namespace rt {
namespace {

// Nodes that went into a sequence are driven by it; finished ones are dropped.
bool LeavesService(const std::shared_ptr<TweenNode>& node) {
    return node->parent() || node->IsFinished();
}

}  // namespace

TweenService::TweenService(Runtime& runtime) : runtime_(runtime) {}

TweenService::~TweenService() = default;

TweenService& TweenService::Of(Runtime& runtime) {
    if (auto* service = runtime.GetService<TweenService>()) return *service;
    return runtime.AddService<TweenService>(runtime);
}

void TweenService::Add(std::shared_ptr<TweenNode> node) {
    nodes_.push_back(std::move(node));
}

void TweenService::OnTweens(float delta) {
    const double realDelta = runtime_.clock().realDelta;
    // Nodes added by callbacks during the pass are appended and wait for the next frame. Nothing is removed
    // until the pass is over, so the raw pointer stays valid while the vector grows.
    const std::size_t count = nodes_.size();
    advancing_ = true;
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* node = nodes_[i].get();
        if (LeavesService(nodes_[i])) continue;
        node->Advance(node->timeKind() == TimeKind::Real ? realDelta : delta);
    }
    advancing_ = false;
    std::erase_if(nodes_, LeavesService);
}

void TweenService::OnSceneUnloading() {
    for (const auto& node : nodes_) {
        if (node->IsFree()) node->Kill();
    }
    // A scene loaded at once from a callback arrives in the middle of the pass, which removes them itself.
    if (!advancing_) std::erase_if(nodes_, LeavesService);
}

int TweenService::KillBoundTo(const RefAnchor& anchor) {
    int killed = 0;
    for (const auto& node : nodes_) {
        if (!node->parent()) killed += node->KillBoundTo(anchor);
    }
    return killed;
}

int TweenService::KillAllOf(const SceneObject& target) {
    return KillBoundTo(*target.anchor());
}

int TweenService::KillAllOf(const Component& owner) {
    return KillBoundTo(*owner.anchor());
}

std::size_t TweenService::PlayingCount() const {
    return std::count_if(nodes_.begin(), nodes_.end(),
                         [](const auto& node) { return !node->parent() && node->IsPlaying(); });
}

}  // namespace rt
