#pragma once
// The runtime: the scene's objects, the frame loop, sequences, scenes and the services that plug in
// physics, navigation, tweens, input and rendering.
//
// One frame, in this order (RunFrame):
//   1. clock: real delta, capped game delta, time scale
//   2. input snapshot                      (services: OnInput)
//   3. first-frame calls                   OnFirstFrame of components that became live since
//   4. physics steps, as many as the accumulated game time holds, each:
//        OnPhysicsStep of live components, then the world step and its trigger and contact calls
//        (services: OnPhysicsStep)
//   5. OnFrame of live components
//   6. sequences resume                    (waits for game or real seconds, next frame, conditions)
//   7. tweens                              (services: OnTweens)
//   8. navigation and animation            (services: OnNavigationAndAnimation)
//   9. render                              (services: OnRender)
//  10. end of frame: end-of-frame waits, then deferred destruction, then a pending scene change (one that
//      fails to build ends the run: see runError); last, because everything above may still ask for
//      destruction or a scene load during the frame.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/SceneObject.h"
#include "runtime/core/Scenes.h"
#include "runtime/core/Sequence.h"
#include "runtime/core/Time.h"

namespace rt {

// A subsystem that the frame loop calls at its stages. Services are called in the order they were added.
class Service {
public:
    virtual ~Service() = default;
    virtual void OnInput() {}
    virtual void OnPhysicsStep(float /*step*/) {}
    virtual void OnTweens(float /*delta*/) {}
    virtual void OnNavigationAndAnimation(float /*delta*/) {}
    virtual void OnRender() {}
    // Before the objects of a scene are destroyed by a scene load.
    virtual void OnSceneUnloading() {}
};

class Runtime {
public:
    Runtime();
    // Destroys every object (their OnDeactivated and OnDestroyed run), then the services.
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime game code talks to: the most recently created one that still exists.
    static Runtime& Current();
    static bool HasCurrent();

    // Objects. A new object is active; under an active parent (or at the root) it is live at once, unless
    // a construction is open (see Construction).
    SceneObject& CreateObject(std::string name, SceneObject* parent = nullptr);
    // Copies `original` with its subtree and components. Refs inside the copied tree that point into it
    // are remapped to the copy; others keep their target. The copy goes under `parent` (null: a root).
    SceneObject& Copy(const SceneObject& original, SceneObject* parent = nullptr);
    // As above, placed at a world position and rotation.
    SceneObject& Copy(const SceneObject& original, SceneObject* parent, const Vec3& position,
                      const Quat& rotation);
    // Destroys at the end of the frame; Refs to the object, its subtree and their components are empty at
    // once.
    void Destroy(SceneObject& object);
    void Destroy(Component& component);
    // A root object that survives scene loads (an object below a root keeps its root instead).
    void KeepAcrossLoads(SceneObject& object);
    const std::vector<std::unique_ptr<SceneObject>>& roots() const { return roots_; }
    // The object at a path from a root ("Store/Shelves/Shelf1"), active or not; objects kept across loads
    // are searched too.
    SceneObject* FindPath(std::string_view path) const;
    // Objects in the scene, active or not, those kept across loads included; destroyed ones are not
    // counted, even before the end of the frame frees them.
    std::size_t ObjectCount() const;
    // Visits every object of every root (see SceneObject::VisitTree).
    template <class F>
    void VisitAll(Visit visit, F&& visitor) const {
        for (const auto& root : roots_) {
            if (!root->VisitTree(visit, visitor)) return;
        }
    }
    // The first component of type T in the whole scene, in tree order.
    template <class T>
    T* FindComponent(Visit visit = Visit::ActiveOnly) const {
        for (const auto& root : roots_) {
            if (T* found = root->GetInChildren<T>(visit)) return found;
        }
        return nullptr;
    }

    // Holds back the hooks of objects and components created, copied or added while it is open; when the
    // outermost one closes they become live together, so builders can set fields before OnCreated runs.
    class Construction {
    public:
        explicit Construction(Runtime& runtime);
        ~Construction();
        Construction(const Construction&) = delete;
        Construction& operator=(const Construction&) = delete;

    private:
        Runtime& runtime_;
    };

    // Frame loop.
    void RunFrame(float realSeconds);
    const FrameClock& clock() const { return clock_; }
    FrameClock& clock() { return clock_; }
    SequenceScheduler& sequences() { return sequences_; }
    const SequenceScheduler& sequences() const { return sequences_; }

    // Scenes.
    SceneRegistry& scenes() { return scenes_; }
    const SceneRegistry& scenes() const { return scenes_; }
    const SceneInfo& activeScene() const { return activeScene_; }
    // Replaces the scene at the end of this frame. An unknown name or index writes an error line, changes
    // nothing and answers false. A builder that fails then ends the run (see runError).
    bool LoadScene(std::string_view name);
    bool LoadScene(int buildIndex);
    // Builds a scene now, replacing the current one (start-up, scripts between frames, tests). An unknown
    // scene changes nothing. A builder's failure leaves no scene: what it made is destroyed before any of
    // it went live, activeScene() is empty, and the status says why ("scene \"FreeMode\" cannot be built:
    // free_mode.json: store.size: expected 3 numbers").
    Status LoadSceneNow(std::string_view name);
    Status LoadSceneNow(int buildIndex);
    // Starts an asynchronous load with activation held back: its progress stops at 0.9 until
    // allowActivation is set. Null for an unknown scene (with an error line). A builder that fails on
    // activation ends the run (see runError).
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(std::string_view name);
    std::shared_ptr<AsyncSceneLoad> LoadSceneAsync(int buildIndex);
    // The error that ends the run; ok while there is none. A scene change applied at the end of a frame
    // (LoadScene, an asynchronous load's activation) whose builder fails leaves no scene, writes an error
    // line and ends the run with that failure: the first one is kept here and the front end is asked to
    // quit after this frame (quitRequested). The front end reports it and exits 1.
    const Status& runError() const { return runError_; }
    void EndRunWithError(Status error);

    // Application notifications, delivered to live components.
    void NotifyAppPaused(bool paused);
    void NotifyAppQuit();
    // Asks the front end to end the run after this frame.
    void RequestQuit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // True while the scene's objects are being destroyed for a scene change or the runtime's end: their
    // deactivation hooks can tell that from a single object's destruction.
    bool ClearingScene() const { return clearingScene_; }

    // Services.
    template <class T, class... Args>
    T& AddService(Args&&... args) {
        auto service = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *service;
        services_.push_back(std::move(service));
        return added;
    }
    template <class T>
    T* GetService() const {
        for (const auto& service : services_) {
            if (auto* found = dynamic_cast<T*>(service.get())) return found;
        }
        return nullptr;
    }

private:
    friend class SceneObject;
    friend class Component;
    friend class CopyContext;

    SceneObject& AddRoot(std::unique_ptr<SceneObject> object);
    std::unique_ptr<SceneObject> DetachFromParent(SceneObject& object);
    void RegisterLive(Component& component);
    void UnregisterLive(Component& component);
    bool holdingHooks() const { return constructionDepth_ > 0; }
    void HoldUntilConstructed(SceneObject& object) { constructed_.push_back(object.anchor()); }
    void EndConstruction();

    void RunFirstFrameCalls();
    void RunPhysicsStep();
    void RunFrameCalls();
    void EndFrame();
    void FlushDestruction();
    void DestroyNow(SceneObject& object);
    void DestroyComponentNow(Component& component);
    void RunDestroyHooks(SceneObject& object);
    void DestroyAllObjects(bool includingKept);
    // The registered scene, or null with an error line.
    const SceneEntry* FindScene(std::string_view name) const;
    const SceneEntry* FindScene(int buildIndex) const;
    bool QueueScene(const SceneEntry* entry);
    Status LoadNow(const SceneEntry* entry, const std::string& unknown);
    std::shared_ptr<AsyncSceneLoad> StartAsyncLoad(const SceneEntry* entry);
    void AdvanceAsyncLoads();
    void ApplySceneChange();
    Status ChangeScene(const SceneEntry& entry);
    Status BuildScene(const SceneEntry& entry);
    template <class F>
    void ForEachLive(F&& call);
    template <class F>
    void ForEachService(F&& call);

    FrameClock clock_;
    SequenceScheduler sequences_{clock_};
    SceneRegistry scenes_;
    SceneInfo activeScene_;
    const SceneEntry* pendingScene_ = nullptr;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    std::vector<std::unique_ptr<SceneObject>> roots_;
    // Live components in the order they became live; emptied slots are removed at the end of the frame.
    std::vector<Component*> live_;
    bool liveHasGaps_ = false;
    std::vector<std::shared_ptr<RefAnchor>> awaitingFirstFrame_;
    std::vector<std::shared_ptr<RefAnchor>> destroyQueue_;
    std::vector<std::shared_ptr<RefAnchor>> componentDestroyQueue_;
    std::vector<std::shared_ptr<RefAnchor>> constructed_;
    int constructionDepth_ = 0;
    bool quitRequested_ = false;
    Status runError_ = Status::Ok();
    bool clearingScene_ = false;
    std::vector<std::unique_ptr<Service>> services_;
    Runtime* previous_ = nullptr;
};

}  // namespace rt
