#include "platform/core/Engine.h"

#include <algorithm>
#include <cstring>

#include "platform/core/GameObject.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/random/Random.h"

namespace engine {
namespace {
Engine* gCurrent = nullptr;
}

Engine::Engine() : Engine(Options{}) {}

Engine::Engine(Options options)
    : options_(options),
      input_(std::make_unique<Input>()),
      mainQueue_(std::make_shared<MainThreadQueue>()),
      active_(std::make_unique<Scene>("Untitled", -1, SceneKind::Regular)),
      persistent_(std::make_unique<Scene>("DontDestroyOnLoad", -1, SceneKind::Persistent)),
      templates_(std::make_unique<Scene>("Templates", -1, SceneKind::Templates)),
      previous_(gCurrent) {
    gCurrent = this;
    Random::InitState(options_.seed);
    Screen::SetSize(1080, 1920);
    Screen::SetSafeAreaBottom(0);
}

Engine::~Engine() {
    // Behaviours get their OnDisable / OnDestroy while every service still exists.
    for (Scene* scene : {active_.get(), persistent_.get()}) {
        for (GameObject* root : scene->GetRootGameObjects()) DestroyTree(*root);
        scene->roots_.clear();
    }
    templates_->roots_.clear();
    for (auto& entry : routines_)
        for (auto it = entry->stack.rbegin(); it != entry->stack.rend(); ++it) it->destroy();
    routines_.clear();
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) it->reset();
    services_.clear();
    servicePhases_.clear();
    gCurrent = previous_;
}

Engine& Engine::Current() {
    if (!gCurrent) {
        Log::Error("no Engine exists; construct one before using the object model");
        std::abort();
    }
    return *gCurrent;
}

Engine* Engine::TryCurrent() {
    return gCurrent;
}

void Engine::RunFrames(int frames) {
    for (int i = 0; i < frames; ++i) Step();
}

void Engine::RunSeconds(double realSeconds) {
    const double dt = 1.0 / options_.frameRate;
    const auto frames = static_cast<int64_t>(realSeconds / dt + 0.5);
    for (int64_t i = 0; i < frames; ++i) Step();
}

void Engine::RunServices(FramePhase phase, float dt) {
    const unsigned bit = PhaseBit(phase);
    // By index: a service may create another one.
    for (size_t i = 0; i < services_.size(); ++i) {
        if (!(servicePhases_[i] & bit)) continue;
        EngineService& s = *services_[i];
        s.OnPhase(phase, dt);
        if (s.takesNoPhase_) servicePhases_[i] = 0;
    }
}

void Engine::Rehook(Behaviour& b) {
    if (b.order_ < 0 || static_cast<size_t>(b.order_) >= behaviours_.size() ||
        behaviours_[b.order_] != &b)
        return;
    const uint8_t hooks = HooksOf(b);
    if (hooks_[b.order_] == hooks) return;
    hooks_[b.order_] = hooks;
    ++hooksEpoch_;
}

void Engine::IndexHooks() {
    for (auto& slots : hookSlots_) slots.clear();
    const size_t n = hooks_.size();
    for (size_t i = 0; i < n; ++i) {
        // Most behaviours run none of the hooks: skip them eight at a time.
        uint64_t word = 0;
        while (i + 8 <= n && (std::memcpy(&word, hooks_.data() + i, sizeof word), word == 0))
            i += 8;
        if (i >= n) break;
        for (int bit = 0; bit < 3; ++bit)
            if (hooks_[i] & (1 << bit))
                hookSlots_[bit].push_back({behaviours_[i], static_cast<uint32_t>(i), hooks_[i]});
    }
    hooksIndexed_ = hooksEpoch_;
}

template <class F>
void Engine::ForEachBehaviour(uint8_t hook, F&& f) {
    const size_t n = behaviours_.size();
    if (hooksIndexed_ != hooksEpoch_) IndexHooks();
    const int bit = hook == Behaviour::kSkipFixedUpdate ? 0
                    : hook == Behaviour::kSkipUpdate    ? 1
                                                        : 2;
    const uint64_t epoch = hooksEpoch_;
    // While no slot gains or loses a hook the index is exact; once one does (a call switched a
    // behaviour on or off), the rest of the walk reads the slots themselves, as they are now.
    for (size_t k = 0; k < hookSlots_[bit].size(); ++k) {
        const Hooked h = hookSlots_[bit][k];
        f(*h.behaviour);
        // The call may have found the hook not overridden. While the epoch holds it cannot have
        // destroyed or switched off anything that runs a hook, itself included.
        if (hooksEpoch_ == epoch) {
            if (HooksOf(*h.behaviour) != h.hooks) Rehook(*h.behaviour);
        } else if (behaviours_[h.slot] == h.behaviour && hooks_[h.slot] != HooksOf(*h.behaviour)) {
            Rehook(*h.behaviour);
        }
        if (hooksEpoch_ != epoch) return ScanBehaviours(hook, h.slot + 1, n, f);
    }
}

template <class F>
void Engine::ScanBehaviours(uint8_t hook, size_t from, size_t n, F&& f) {
    const uint64_t lanes = 0x0101010101010101ull * hook;
    for (size_t i = from; i < n; ++i) {
        // Most behaviours run none of the hooks: skip them eight at a time. The list may grow
        // during a call, so its storage is read afresh each time.
        while (i + 8 <= n) {
            uint64_t word;
            std::memcpy(&word, hooks_.data() + i, sizeof word);
            if (word & lanes) break;
            i += 8;
        }
        if (i >= n) break;
        if (!(hooks_[i] & hook)) continue;
        Behaviour* b = behaviours_[i];
        f(*b);
        // The call may have destroyed it, or found the hook not overridden.
        if (behaviours_[i] == b && hooks_[i] != HooksOf(*b)) Rehook(*b);
    }
}

void Engine::Tick(double realSeconds) {
    inFrame_ = true;
    const float realDt = static_cast<float>(std::max(0.0, realSeconds));
    if (applicationPaused_) return TickPaused(realDt);
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    const float scaled = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
    time_.deltaTime = scaled;
    time_.time += scaled;
    ++time_.frameCount;

    // 1
    input_->Sample();
    RunServices(FramePhase::Input, scaled);
    mainQueue_->Drain();

    // 2
    time_.fixedAccumulator += scaled;
    const double fixed = time_.fixedDeltaTime;
    while (fixed > 0 && time_.fixedAccumulator + 1e-7 >= fixed) {
        time_.fixedAccumulator -= fixed;
        time_.fixedTime += fixed;
        ++time_.fixedStepCount;
        time_.inFixedStep = true;
        RunPendingStarts();
        ForEachBehaviour(Behaviour::kSkipFixedUpdate, [](Behaviour& b) { b.FixedUpdate(); });
        RunServices(FramePhase::FixedTweens, time_.fixedDeltaTime);
        RunServices(FramePhase::PhysicsStep, time_.fixedDeltaTime);
        RunServices(FramePhase::Contacts, time_.fixedDeltaTime);
        ResumeRoutines(true);
        time_.inFixedStep = false;
    }
    if (time_.fixedAccumulator < 0) time_.fixedAccumulator = 0;

    // 3, 4
    RunPendingStarts();
    ForEachBehaviour(Behaviour::kSkipUpdate, [](Behaviour& b) { b.Update(); });
    // 5
    ResumeRoutines(false);
    // 6
    RunServices(FramePhase::FrameTweens, scaled);
    // 7
    ForEachBehaviour(Behaviour::kSkipLateUpdate, [](Behaviour& b) { b.LateUpdate(); });
    RunServices(FramePhase::AfterLateUpdate, scaled);
    // 8
    FlushDestroys();
    CompactRoutines();
    if (liveBehaviours_ * 2 < behaviours_.size() && behaviours_.size() > 64) {
        std::erase(behaviours_, nullptr);
        hooks_.assign(behaviours_.size(), 0);
        ++hooksEpoch_;
        for (size_t i = 0; i < behaviours_.size(); ++i) {
            behaviours_[i]->order_ = static_cast<int64_t>(i);
            Rehook(*behaviours_[i]);
        }
    }
    inFrame_ = false;
    if (pendingLoad_ >= 0) {
        const int index = std::exchange(pendingLoad_, -1);
        LoadSceneNow(index);
    }
}

void Engine::RunPendingStarts() {
    while (!pendingStart_.empty()) {
        std::vector<Behaviour*> batch;
        batch.swap(pendingStart_);
        for (Behaviour* b : batch) {
            if (!b || b->started_ || !b->enabledState_) continue;
            b->started_ = true;
            Rehook(*b);
            b->Start();
        }
    }
}

void Engine::TickPaused(float realDt) {
    time_.unscaledDeltaTime = realDt;
    time_.unscaledTime += realDt;
    time_.deltaTime = 0;
    ++time_.frameCount;
    // What reaches the game while it is covered is not meant for it.
    input_->Sample();
    // By index, as RunServices: a service may create another one.
    for (size_t i = 0; i < services_.size(); ++i)
        if (services_[i]->RunsWhilePaused()) services_[i]->OnPhase(FramePhase::Input, 0);
    // The networks' answers go on arriving, in order, as they would on the phone.
    mainQueue_->Drain();
    for (size_t i = 0; i < services_.size(); ++i)
        if (services_[i]->RunsWhilePaused()) services_[i]->OnPhase(FramePhase::AfterLateUpdate, 0);
    inFrame_ = false;
}

void Engine::SetApplicationPaused(bool paused) {
    applicationPaused_ = paused;
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledState_) b->OnApplicationPause(paused);
}

void Engine::SetApplicationFocused(bool focused) {
    const size_t n = behaviours_.size();
    for (size_t i = 0; i < n; ++i)
        if (Behaviour* b = behaviours_[i]; b && b->enabledState_) b->OnApplicationFocus(focused);
}

int Engine::liveBehaviourCount() const {
    return static_cast<int>(liveBehaviours_);
}

float Time::deltaTime() {
    const TimeState& t = Engine::Current().time();
    return t.inFixedStep ? t.fixedDeltaTime : t.deltaTime;
}

void Time::SetTimeScale(float scale) {
    Engine::Current().time().timeScale = std::max(0.0f, scale);
}

}  // namespace engine
