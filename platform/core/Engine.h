#pragma once
// The engine: owns the scenes, the templates, the clocks, the services and the frame loop.
// One Engine is current at a time (the most recently constructed); static facades such as
// Time, Input and GameObject::Find read it. Tests construct one per test.
//
// One frame (Tick):
//   1 input sampled, then the main-thread queue drained                      5 waiting routines and
//   delayed calls that are due 2 fixed steps while the accumulator  6 frame tweens
//     holds one: pending Starts,         7 LateUpdate, then after-update services
//     FixedUpdate, fixed tweens,         8 deferred destroys, then a requested scene load
//     physics step, contacts, routines
//     waiting for the physics step
//   3 pending Starts   4 Update
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/EngineService.h"
#include "platform/core/Scene.h"
#include "platform/time/Routine.h"

namespace engine {

class GameObject;
class Transform;
class Input;
class MainThreadQueue;

// A scene of the build list: its name and the code that fills it (content assembly, tests).
struct SceneDefinition {
    std::string name;
    std::function<void(Scene&)> build;
};

struct TimeState {
    double time = 0;          // scaled game seconds since start
    double unscaledTime = 0;  // real seconds since start
    float deltaTime = 0;      // scaled seconds of this frame
    float unscaledDeltaTime = 0;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1;
    float maximumDeltaTime = 1.0f / 3.0f;  // caps a long frame so fixed steps cannot spiral
    double fixedTime = 0;
    double fixedAccumulator = 0;
    int64_t frameCount = 0;
    int64_t fixedStepCount = 0;
    bool inFixedStep = false;
};

class Engine {
  public:
    struct Options {
        uint64_t seed = 1;
        // The virtual clock of headless runs: Step() advances by 1 / frameRate.
        double frameRate = 60.0;
    };

    Engine();
    explicit Engine(Options options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // ---- the frame loop
    // Runs one frame in which `realSeconds` of real time passed.
    void Tick(double realSeconds);
    // One frame of the virtual clock.
    void Step() { Tick(1.0 / options_.frameRate); }
    void RunFrames(int frames);
    void RunSeconds(double realSeconds);
    void SetFrameRate(double framesPerSecond) { options_.frameRate = framesPerSecond; }
    double frameRate() const { return options_.frameRate; }

    TimeState& time() { return time_; }
    const TimeState& time() const { return time_; }
    Input& input() { return *input_; }
    // Callbacks from other threads and from the SDK stand-ins; drained in step 1 of each frame.
    const std::shared_ptr<MainThreadQueue>& mainThreadQueue() const { return mainQueue_; }

    // ---- scenes
    void SetBuildList(std::vector<SceneDefinition> scenes);
    int sceneCountInBuildSettings() const { return static_cast<int>(buildList_.size()); }
    // Loads the scene with this build number at the end of the current frame, replacing every
    // object that does not survive loads. An unknown number is logged and ignored.
    void LoadScene(int buildIndex);
    // Loads at once (start-up, tools, tests). Not to be called from inside a frame.
    void LoadSceneNow(int buildIndex);
    Scene& activeScene() { return *active_; }
    Scene& persistentScene() { return *persistent_; }
    Scene& templates() { return *templates_; }
    // Called after a loaded scene's objects are awake and enabled, before their Start.
    int AddSceneLoadedListener(std::function<void(Scene&)> listener);
    void RemoveSceneLoadedListener(int id);
    // Calls `visit` on each live scene: the persistent scene, then the active scene.
    template <class F>
    void ForEachLiveScene(F&& visit) {
        visit(*persistent_);
        visit(*active_);
    }

    // ---- creation batches: while one is open, newly active behaviours wait to wake until the
    // outermost batch closes, so a whole scene or template exists before any Awake runs.
    class CreationBatch {
      public:
        explicit CreationBatch(Engine& e) : engine_(e) { ++engine_.batchDepth_; }
        ~CreationBatch() { engine_.CloseBatch(); }
        CreationBatch(const CreationBatch&) = delete;
        CreationBatch& operator=(const CreationBatch&) = delete;

      private:
        Engine& engine_;
    };

    // ---- instancing
    // Copies `original` with its subtree (fields copied, references into the copy remapped).
    // The copy keeps the original's name. With a parent it goes under it, keeping its local
    // pose; otherwise it becomes a root of the active scene.
    GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);

    // ---- application events (the window or a test raises them)
    // A paused application runs no game frames, as a phone's does not: its frames only keep
    // the clocks, drop the input and run the services that go on while paused.
    void SetApplicationPaused(bool paused);
    bool applicationPaused() const { return applicationPaused_; }
    void SetApplicationFocused(bool focused);

    // ---- services
    template <class T>
    T& Service() {
        if (T* found = FindService<T>()) return *found;
        auto owned = std::make_unique<T>();
        T* raw = owned.get();
        services_.push_back(std::move(owned));
        servicePhases_.push_back(static_cast<uint8_t>(raw->Phases()));
        serviceIndex_.push_back({ServiceKey<T>(), raw});
        return *raw;
    }
    template <class T>
    T* FindService() {
        const void* key = ServiceKey<T>();
        for (const auto& [k, service] : serviceIndex_)
            if (k == key) return static_cast<T*>(service);
        return nullptr;
    }

    // ---- used by the object model (not by game code)
    void OnActivated(GameObject& root);
    void OnDeactivating(GameObject& root);
    void OnComponentAdded(Component& c);
    void OnBehaviourEnabledChanged(Behaviour& b);
    void RequestDestroy(Object& o, float delaySeconds);
    void DestroyNow(Object& o);
    void MakePersistent(GameObject& go);
    Scene& SceneForNewRoots() { return *active_; }
    int liveBehaviourCount() const;

    // ---- routines (Behaviour forwards here)
    RoutineHandle StartRoutine(Behaviour& owner, Routine routine, bool isInvoke);
    void StopRoutine(RoutineHandle handle);
    void StopRoutinesOf(const Behaviour& owner, bool invokesOnly = false);
    bool HasInvokes(const Behaviour& owner) const;
    int runningRoutineCount() const;

  private:
    struct RoutineEntry {
        uint64_t id;
        Behaviour* owner;
        std::shared_ptr<LifeState> ownerLife;
        std::vector<Routine::Handle> stack;  // innermost awaited routine on top
        bool isInvoke;
        bool stopped = false;
    };
    struct PendingDestroy {
        Object* object;
        std::shared_ptr<LifeState> life;
        double atTime;
    };

    void CloseBatch();
    void Wake(GameObject& root);
    void WakeBehaviour(Behaviour& b);
    void RunPendingStarts();
    template <class F>
    void ForEachBehaviour(uint8_t hook, F&& f);
    template <class F>
    void ScanBehaviours(uint8_t hook, size_t from, size_t n, F&& f);
    void Rehook(Behaviour& b);
    // The frame hooks `b` runs now (Behaviour::kSkip* bits); Rehook files them.
    static uint8_t HooksOf(const Behaviour& b) {
        return b.started_ && b.enabledState_ ? static_cast<uint8_t>(~b.skip_ & 7) : 0;
    }
    void IndexHooks();
    void ResumeRoutines(bool fixedStep);
    bool AdvanceRoutine(RoutineEntry& entry);
    void CompactRoutines();
    void FlushDestroys();
    void DestroyTree(GameObject& go);
    // Takes a destroyed behaviour out of the frame loop and the pending starts.
    void Unlist(Behaviour& b);
    void DetachAndFree(GameObject& go);
    void UnloadActiveScene();
    void RunServices(FramePhase phase, float dt);
    void TickPaused(float realDt);

    Options options_;
    TimeState time_;
    std::unique_ptr<Input> input_;
    std::shared_ptr<MainThreadQueue> mainQueue_;
    std::vector<SceneDefinition> buildList_;
    std::unique_ptr<Scene> active_, persistent_, templates_;
    int pendingLoad_ = -1;
    std::vector<std::pair<int, std::function<void(Scene&)>>> loadedListeners_;
    int nextListenerId_ = 1;

    int batchDepth_ = 0;
    std::vector<Behaviour*> pendingWakeBehaviours_;
    std::vector<std::shared_ptr<LifeState>> pendingWakeLife_;

    std::vector<Behaviour*> behaviours_;  // wake order; null where destroyed
    // Per slot of behaviours_: the frame hooks it runs (Behaviour::kSkip* bits), so the frame
    // loop skips idle behaviours without touching them.
    std::vector<uint8_t> hooks_;
    // The slots that run each of the three frame hooks, in order, as hooks_ stood at
    // hooksIndexed_; hooksEpoch_ moves whenever a slot gains or loses a hook.
    // Each entry keeps the behaviour and its hooks as indexed, so the walk reads neither
    // behaviours_ nor hooks_ (scattered over the whole list) while the index holds.
    struct Hooked {
        Behaviour* behaviour;
        uint32_t slot;
        uint8_t hooks;
    };
    std::vector<Hooked> hookSlots_[3];
    uint64_t hooksEpoch_ = 1;
    uint64_t hooksIndexed_ = 0;
    size_t liveBehaviours_ = 0;
    std::vector<Behaviour*> pendingStart_;

    std::vector<std::unique_ptr<RoutineEntry>> routines_;
    uint64_t nextRoutineId_ = 1;
    RoutineEntry* runningRoutine_ = nullptr;

    std::vector<PendingDestroy> destroyQueue_;
    bool inFrame_ = false;
    bool applicationPaused_ = false;

    std::vector<std::unique_ptr<EngineService>> services_;
    // Per service: the phases it is offered (PhaseBit), so a frame skips the others untouched.
    std::vector<uint8_t> servicePhases_;
    // A handful of services, looked up on per-frame paths: a short list keyed by one address
    // per type beats hashing type names.
    template <class T>
    static const void* ServiceKey() {
        static const char key = 0;
        return &key;
    }
    std::vector<std::pair<const void*, EngineService*>> serviceIndex_;

    Engine* previous_ = nullptr;
};

// Read-only clocks of the current engine, in seconds.
struct Time {
    static float time() { return static_cast<float>(Engine::Current().time().time); }
    static double timeAsDouble() { return Engine::Current().time().time; }
    static float deltaTime();
    static float unscaledTime() {
        return static_cast<float>(Engine::Current().time().unscaledTime);
    }
    static float unscaledDeltaTime() { return Engine::Current().time().unscaledDeltaTime; }
    static float realtimeSinceStartup() { return unscaledTime(); }
    static float fixedDeltaTime() { return Engine::Current().time().fixedDeltaTime; }
    static float timeScale() { return Engine::Current().time().timeScale; }
    // 0 stops game time (and the fixed steps); the unscaled clock goes on.
    static void SetTimeScale(float scale);
    static int64_t frameCount() { return Engine::Current().time().frameCount; }
};

}  // namespace engine
