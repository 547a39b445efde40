/*
 * Owns the tree of scene objects and drives it frame by frame: input, first-frame calls, physics
 * steps, component updates, sequences, service stages, then the end of the frame. Destroy and
 * LoadScene only queue their request, which EndFrame carries out; DestroyNow and LoadSceneNow act
 * at once. Components that go live are listed in live_ and leave a null gap when they go, which
 * EndFrame closes. A Construction holds new objects back until the outermost one ends, so that a
 * copy or a scene goes live complete.
 */
#include "runtime/core/Runtime.h"

#include <algorithm>
#include <string>

#include "runtime/core/CopyContext.h"
#include "runtime/core/Log.h"

namespace rt {
namespace {

Runtime* current = nullptr;

// Reads `memory`, not `target`: an object waiting for destruction has lost its target but must
// still be reachable here. Null once the object is freed.
SceneObject* ObjectIn(const std::shared_ptr<RefAnchor>& anchor) {
    return static_cast<SceneObject*>(anchor->memory);
}

}  // namespace

// Runtimes nest like a stack: the new one becomes current and its destructor brings the previous
// one back, so they must be destroyed in reverse order of creation.
Runtime::Runtime() : previous_(current) {
    current = this;
}

Runtime::~Runtime() {
    // Objects go before the services and before `current` is restored, so that their last hooks
    // can still reach both.
    DestroyAllObjects(true);
    services_.clear();
    current = previous_;
}

// Needs a living Runtime; HasCurrent tells whether there is one.
Runtime& Runtime::Current() {
    return *current;
}
bool Runtime::HasCurrent() {
    return current != nullptr;
}

// ---- objects --------------------------------------------------------------------------------------------

SceneObject& Runtime::CreateObject(std::string name, SceneObject* parent) {
    std::unique_ptr<SceneObject> object(new SceneObject(*this, std::move(name)));
    SceneObject* created = object.get();
    // A parent already marked for destruction would take the new object down with it, so the
    // object becomes a root instead.
    if (parent && !parent->IsDestroyed()) {
        created->parent_ = parent;
        parent->children_.push_back(std::move(object));
    } else {
        AddRoot(std::move(object));
    }
    created->RefreshActivation();
    return *created;
}

SceneObject& Runtime::AddRoot(std::unique_ptr<SceneObject> object) {
    object->parent_ = nullptr;
    roots_.push_back(std::move(object));
    return *roots_.back();
}

// Hands ownership to the caller; dropping the result frees the object with its subtree. The object
// must be in its parent's list, or among the roots when it has no parent, because the search
// result is used unchecked.
std::unique_ptr<SceneObject> Runtime::DetachFromParent(SceneObject& object) {
    auto& siblings = object.parent_ ? object.parent_->children_ : roots_;
    auto it =
        std::find_if(siblings.begin(), siblings.end(), [&](const auto& s) { return s.get() == &object; });
    std::unique_ptr<SceneObject> detached = std::move(*it);
    siblings.erase(it);
    object.parent_ = nullptr;
    return detached;
}

SceneObject& Runtime::Copy(const SceneObject& original, SceneObject* parent) {
    // Declared before the context, so it is destroyed after it: the held objects are refreshed
    // only when the references are remapped and the context is closed.
    Construction construction(*this);
    CopyContext context;
    std::unique_ptr<SceneObject> copy = context.CopyTree(original, *this);
    context.Remap();
    SceneObject* placed = copy.get();
    if (parent && !parent->IsDestroyed()) {
        placed->parent_ = parent;
        parent->children_.push_back(std::move(copy));
    } else {
        // At the root a copy starts where the original is in the world.
        AddRoot(std::move(copy));
        placed->SetPositionAndRotation(original.position(), original.rotation());
        // A root has no parent to scale it, so the original's world scale becomes the local scale.
        placed->SetLocalScale(original.lossyScale());
    }
    placed->MarkWorldDirty();
    placed->RefreshActivation();
    return *placed;
}

SceneObject& Runtime::Copy(const SceneObject& original, SceneObject* parent, const Vec3& position,
                           const Quat& rotation) {
    SceneObject& copy = Copy(original, parent);
    copy.SetPositionAndRotation(position, rotation);
    return copy;
}

void Runtime::Destroy(SceneObject& object) {
    // A second request for the same object stops here, which keeps it from being queued twice.
    if (object.IsDestroyed()) return;
    object.MarkSubtreeDestroyed();
    // The queue holds the anchor and not a pointer: if the object is freed earlier along with an
    // ancestor, FlushDestruction finds null and skips it.
    destroyQueue_.push_back(object.anchor());
}

void Runtime::Destroy(Component& component) {
    if (component.IsDestroyed()) return;
    component.MarkDestroyed();
    componentDestroyQueue_.push_back(component.anchor());
}

// The flag goes on the topmost ancestor because DestroyAllObjects tests roots only; the whole tree
// around the object is kept with it.
void Runtime::KeepAcrossLoads(SceneObject& object) {
    SceneObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->keptAcrossLoads_ = true;
}

// Splits off the first name and lets the matching root search for the rest: "a/b/c" looks for
// "b/c" below root "a". Roots may share a name, so one without the rest does not end the search.
SceneObject* Runtime::FindPath(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    const std::string_view rest =
        slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (const auto& root : roots_) {
        if (root->name() != head || root->IsDestroyed()) continue;
        if (SceneObject* found = root->FindPath(rest)) return found;
    }
    return nullptr;
}

std::size_t Runtime::ObjectCount() const {
    std::size_t count = 0;
    VisitAll(Visit::All, [&count](const SceneObject&) {
        ++count;
        return true;
    });
    return count;
}

Runtime::Construction::Construction(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.constructionDepth_;
}

Runtime::Construction::~Construction() {
    // Only the outermost construction releases the held objects. A Copy made inside a scene
    // builder takes the depth from 2 to 1 and activates nothing; the end of the build takes it to
    // 0.
    if (--runtime_.constructionDepth_ == 0) runtime_.EndConstruction();
}

void Runtime::EndConstruction() {
    // Objects were recorded parent first, so each subtree goes live top down.
    auto held = std::move(constructed_);
    // The list is emptied before the loop because activation may run code that opens and closes
    // another construction, which then fills and drains the list itself.
    constructed_.clear();
    for (const auto& anchor : held) {
        if (SceneObject* object = ObjectIn(anchor)) object->RefreshActivation();
    }
}

// ---- live components ------------------------------------------------------------------------------------

void Runtime::RegisterLive(Component& component) {
    component.liveIndex_ = live_.size();
    live_.push_back(&component);
    // A component that comes back to life after its first frame is not queued again.
    if (!component.firstFrameDone_) awaitingFirstFrame_.push_back(component.anchor());
}

// Leaves a null in place of the component, since a loop over live_ may be running and erasing
// would shift the entries behind it. The identity check ignores an index that no longer belongs to
// this component.
void Runtime::UnregisterLive(Component& component) {
    if (component.liveIndex_ < live_.size() && live_[component.liveIndex_] == &component) {
        live_[component.liveIndex_] = nullptr;
        liveHasGaps_ = true;
    }
}

template <class F>
void Runtime::ForEachLive(F&& call) {
    // Components that go live during the loop are appended and wait for the next round.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = live_[i];
        // A component that went live after this frame's first-frame calls is passed over until it
        // has had its own.
        if (component && component->firstFrameDone_ && !component->IsDestroyed()) call(*component);
    }
}

template <class F>
void Runtime::ForEachService(F&& call) {
    // By index: a stage may add a service (one created on first use), which can move the list.
    for (std::size_t i = 0; i < services_.size(); ++i) call(*services_[i]);
}

// ---- frame loop -----------------------------------------------------------------------------------------

void Runtime::RunFrame(float realSeconds) {
    const int physicsSteps = clock_.BeginFrame(realSeconds);
    ForEachService([](Service& service) { service.OnInput(); });
    // Runs before physics and OnFrame, which both skip components that have not had their
    // first-frame call.
    RunFirstFrameCalls();
    for (int step = 0; step < physicsSteps; ++step) RunPhysicsStep();
    ForEachLive([](Component& component) { component.OnFrame(); });
    sequences_.ResumeDue();
    ForEachService([this](Service& service) { service.OnTweens(clock_.delta); });
    ForEachService([this](Service& service) { service.OnNavigationAndAnimation(clock_.delta); });
    ForEachService([](Service& service) { service.OnRender(); });
    EndFrame();
}

void Runtime::RunFirstFrameCalls() {
    // A first-frame call may bring more components to life; they get theirs in this same step.
    while (!awaitingFirstFrame_.empty()) {
        auto batch = std::move(awaitingFirstFrame_);
        // A moved-from vector has no guaranteed content, so it is cleared explicitly; components
        // that go live during the batch collect here for the next round of the loop.
        awaitingFirstFrame_.clear();
        for (const auto& anchor : batch) {
            auto* component = static_cast<Component*>(anchor->target);
            // Components that were destroyed or are no longer live drop out. One that is merely
            // inactive is queued again by RegisterLive when it returns, as its flag is still
            // false. A component queued twice is caught by the flag.
            if (!component || !component->live_ || component->firstFrameDone_) continue;
            // Set before the call, so that going inactive and live again inside OnFirstFrame does
            // not queue a second one.
            component->firstFrameDone_ = true;
            component->OnFirstFrame();
        }
    }
}

void Runtime::RunPhysicsStep() {
    clock_.inPhysicsStep = true;
    // Components act before the services take the step, and both still read the physics time at
    // which the step starts.
    ForEachLive([](Component& component) { component.OnPhysicsStep(); });
    ForEachService([](Service& service) { service.OnPhysicsStep(FrameClock::kPhysicsStep); });
    clock_.physicsTime += FrameClock::kPhysicsStep;
    clock_.inPhysicsStep = false;
}

void Runtime::EndFrame() {
    sequences_.ResumeEndOfFrame();
    FlushDestruction();
    // Comes before ApplySceneChange, so that a load that becomes ready now changes the scene in
    // this same frame.
    AdvanceAsyncLoads();
    ApplySceneChange();
    if (liveHasGaps_) {
        std::erase(live_, nullptr);
        // Closing the gaps moves entries forward, and UnregisterLive relies on each index matching
        // its position.
        for (std::size_t i = 0; i < live_.size(); ++i) live_[i]->liveIndex_ = i;
        liveHasGaps_ = false;
    }
}

// ---- destruction ----------------------------------------------------------------------------------------

void Runtime::FlushDestruction() {
    // Hooks run here may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // Single components go before whole objects, while the objects that own them still exist.
        auto components = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (const auto& anchor : components) {
            if (auto* component = static_cast<Component*>(anchor->memory)) DestroyComponentNow(*component);
        }
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (const auto& anchor : objects) {
            if (SceneObject* object = ObjectIn(anchor)) DestroyNow(*object);
        }
    }
}

// Works bottom up and last to first: with children A and B, the subtree of B comes first, then
// that of A, then the object's own components. destroyedCalled_ limits the hook to one call, and
// components that were never created get none.
void Runtime::RunDestroyHooks(SceneObject& object) {
    for (std::size_t i = object.children_.size(); i-- > 0;) RunDestroyHooks(*object.children_[i]);
    for (std::size_t i = object.components_.size(); i-- > 0;) {
        Component& component = *object.components_[i];
        if (component.created_ && !component.destroyedCalled_) {
            component.destroyedCalled_ = true;
            component.OnDestroyed();
        }
    }
}

void Runtime::DestroyNow(SceneObject& object) {
    // Leaving the active tree first, with references still valid (unless Destroy emptied them already):
    // a scene unload lets components save from their OnDeactivated. Every OnDeactivated runs before any
    // OnDestroyed.
    object.leavingTree_ = true;
    object.RefreshActivation();
    // Objects that came through Destroy are marked already; in a scene unload this is where
    // references to the subtree go empty.
    object.MarkSubtreeDestroyed();
    RunDestroyHooks(object);
    DetachFromParent(object);  // the returned owner frees the subtree
}

void Runtime::DestroyComponentNow(Component& component) {
    component.Refresh();
    if (component.created_ && !component.destroyedCalled_) {
        component.destroyedCalled_ = true;
        component.OnDestroyed();
    }
    auto& owned = component.object_->components_;
    // Erasing the entry frees the component, so the reference must not be used after this.
    std::erase_if(owned, [&](const auto& c) { return c.get() == &component; });
}

void Runtime::DestroyAllObjects(bool includingKept) {
    FlushDestruction();
    clearingScene_ = true;
    for (std::size_t i = roots_.size(); i-- > 0;) {
        // Hooks of one root may remove others. If the list shrinks from 5 to 3 after index 4,
        // index 3 no longer exists and is skipped.
        if (i >= roots_.size()) continue;
        SceneObject& root = *roots_[i];
        if (includingKept || !root.keptAcrossLoads_) DestroyNow(root);
    }
    // Carries out what the hooks of the destroyed roots asked for, before a new scene is built.
    FlushDestruction();
    clearingScene_ = false;
}

// ---- scenes ---------------------------------------------------------------------------------------------

namespace {

std::string UnknownScene(std::string_view name) {
    return "cannot load scene \"" + std::string(name) + "\": no scene of that name is registered";
}
std::string UnknownScene(int buildIndex) {
    return "cannot load scene " + std::to_string(buildIndex) + ": no scene has that build index";
}

}  // namespace

const SceneEntry* Runtime::FindScene(std::string_view name) const {
    const SceneEntry* entry = scenes_.Find(name);
    if (!entry) Log::Error(UnknownScene(name));
    return entry;
}

const SceneEntry* Runtime::FindScene(int buildIndex) const {
    const SceneEntry* entry = scenes_.Find(buildIndex);
    if (!entry) Log::Error(UnknownScene(buildIndex));
    return entry;
}

// An unknown scene leaves an earlier request standing; among known ones the last request of the
// frame wins. True means queued, not built.
bool Runtime::QueueScene(const SceneEntry* entry) {
    if (entry) pendingScene_ = entry;
    return entry != nullptr;
}

bool Runtime::LoadScene(std::string_view name) {
    return QueueScene(FindScene(name));
}
bool Runtime::LoadScene(int buildIndex) {
    return QueueScene(FindScene(buildIndex));
}

// Changes the scene before returning, so references the caller holds to objects of the old scene
// are dead afterwards unless their root is kept.
Status Runtime::LoadNow(const SceneEntry* entry, const std::string& unknown) {
    // The status is the report: an unknown scene writes no error line here.
    if (!entry) return Status::Failure(unknown);
    // A change queued earlier in this frame is overtaken by this one.
    pendingScene_ = nullptr;
    return ChangeScene(*entry);
}

Status Runtime::LoadSceneNow(std::string_view name) {
    // Asks the registry directly because FindScene would log an error, and here the returned
    // status carries it.
    const SceneEntry* entry = scenes_.Find(name);
    return LoadNow(entry, entry ? std::string() : UnknownScene(name));
}

Status Runtime::LoadSceneNow(int buildIndex) {
    const SceneEntry* entry = scenes_.Find(buildIndex);
    return LoadNow(entry, entry ? std::string() : UnknownScene(buildIndex));
}

std::shared_ptr<AsyncSceneLoad> Runtime::StartAsyncLoad(const SceneEntry* entry) {
    if (!entry) return nullptr;
    // The list shares ownership with the caller, so the load goes on even if the caller drops its
    // handle.
    return asyncLoads_.emplace_back(std::make_shared<AsyncSceneLoad>(*entry));
}

std::shared_ptr<AsyncSceneLoad> Runtime::LoadSceneAsync(std::string_view name) {
    return StartAsyncLoad(FindScene(name));
}
std::shared_ptr<AsyncSceneLoad> Runtime::LoadSceneAsync(int buildIndex) {
    return StartAsyncLoad(FindScene(buildIndex));
}

void Runtime::AdvanceAsyncLoads() {
    // Loading is instant here; the progress climbs over a few frames so screens can show it.
    constexpr float kProgressPerFrame = 0.3f;
    for (auto& load : asyncLoads_) {
        // The minimum lands exactly on the cap, so the comparison below holds once the climb has
        // reached it.
        load->progress_ = std::min(AsyncSceneLoad::kHeldProgress, load->progress_ + kProgressPerFrame);
        // One scene can be pending at a time: a load that finds the place taken, by LoadScene or
        // by a load before it in the list, stays at its held progress and tries again next frame.
        if (load->progress_ >= AsyncSceneLoad::kHeldProgress && load->allowActivation && !pendingScene_) {
            pendingScene_ = load->scene_;
            load->progress_ = 1.0f;
            load->done_ = true;
        }
    }
    std::erase_if(asyncLoads_, [](const auto& load) { return load->done_; });
}

void Runtime::ApplySceneChange() {
    if (!pendingScene_) return;
    const SceneEntry* entry = pendingScene_;
    // Cleared before the change, so that a scene requested by a hook or builder during it survives
    // and is applied in the next frame.
    pendingScene_ = nullptr;
    // Asked for during play, with nobody to hand a status to: a failure ends the run.
    if (Status built = ChangeScene(*entry); !built) EndRunWithError(std::move(built));
}

void Runtime::EndRunWithError(Status error) {
    if (error.ok()) return;
    Log::Error(error.error());
    // The first error is kept as the result of the run; later ones are only logged.
    if (runError_.ok()) runError_ = std::move(error);
    RequestQuit();
}

Status Runtime::ChangeScene(const SceneEntry& entry) {
    // Services hear of the unload while the old scene's objects still exist. Those are gone before
    // the build starts, so a failed build does not bring them back.
    ForEachService([](Service& service) { service.OnSceneUnloading(); });
    DestroyAllObjects(false);
    return BuildScene(entry);
}

Status Runtime::BuildScene(const SceneEntry& entry) {
    // Set before the build so that the builder already sees its own scene as the active one; a
    // failure resets it below.
    activeScene_ = {entry.name, entry.buildIndex};
    Status built = Status::Ok();
    {
        Construction construction(*this);
        // Objects made by the builder are held until it returns; mark the new roots for activation.
        const std::size_t before = roots_.size();
        built = entry.build(*this);
        if (built) {
            // Roots kept from earlier scenes sit in front. With 2 kept and 3 built, indices 2 to 4
            // are held here, and a failed build removes roots from the back until 2 remain.
            for (std::size_t i = before; i < roots_.size(); ++i) HoldUntilConstructed(*roots_[i]);
        } else {
            // None of it went live yet: destroyed inside the construction, no hook of it ever runs.
            while (roots_.size() > before) DestroyNow(*roots_.back());
        }
    }
    if (!built) {
        activeScene_ = {};
        return Status::Failure("scene \"" + entry.name + "\" cannot be built: " + built.error());
    }
    // The construction has closed by now, so lines logged while the scene goes live come before
    // this one.
    Log::Info("scene \"" + entry.name + "\" loaded");
    return Status::Ok();
}

// ---- application notifications --------------------------------------------------------------------------

void Runtime::NotifyAppPaused(bool paused) {
    // The count is fixed up front, so components that go live during the callbacks are not
    // notified. Unlike ForEachLive, this also reaches live components that still await their first
    // frame.
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = live_[i]; component && !component->IsDestroyed()) {
            component->OnAppPaused(paused);
        }
    }
}

void Runtime::NotifyAppQuit() {
    const std::size_t count = live_.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (Component* component = live_[i]; component && !component->IsDestroyed()) component->OnAppQuit();
    }
}

}  // namespace rt
