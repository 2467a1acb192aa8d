#pragma once
// The per-level manager: owns the phase, applies the win rules to the stored progress, routes a
// won boss level through the prize wheel, and asks for the next level.
#include "core/Phases.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"

namespace TavoGames {
class SomePool;
}
using TavoGames::SomePool;
class StoreObject;

class GameManager : public engine::Behaviour {
    COMPONENT(GameManager)
  public:
    static inline engine::Ref<GameManager> Instance;
    static inline Phases CurrentPhase = Phases::BodySelecting;

    engine::Ref<SomePool> HitParticlePool;
    bool IsBossLevel = false;
    ::GameType GameType = ::GameType::ThreeD;
    float craftStartTime = 0;
    engine::Ref<StoreObject> storeObject;

    static void ChangePhase(Phases phase) { CurrentPhase = phase; }
    void GameEnded(bool win);
    void CharkEnded(bool reward);
    void RewardedWatched();
    void RewardedWatchedCraft();
    void LoadNewLevel();
    void StartFight(engine::Transform* follow);
    void StartRunning();
    void SetBossLevel() { IsBossLevel = true; }

    // Backed by the int key "BlockAds"; true skips the next interstitial once.
    static bool BlockAds();
    static void SetBlockAds(bool block);

    bool gameEndedForTests() const { return gameEnded; }

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void AddLevel();
    void OpenWheelOffer();
    // A boss level won before a restart whose wheel never closed: offer it again, or count the
    // level when its spin was already used.
    engine::Routine ReopenPendingWheel();
    void ItemUsed();
    void ShowResult(bool win);

    bool gameEnded = false;
    bool nextClicked = false;
};
