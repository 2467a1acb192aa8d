#include "core/GameManager.h"
#include "core/Sounds.h"
#include "fight/SomePool.h"

#include "core/Data.h"
#include "core/SceneLoader.h"
#include "core/UIManager.h"
#include "core/Vibration.h"
#include "fight/CameraController.h"
#include "fight/FightLog.h"
#include "monetization/ADSManager.h"
#include "monetization/SDKLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/prefs/PlayerPrefs.h"
#include "rewards/Bonus.h"
#include "rewards/WinPanel.h"
#include "shop/StoreObject.h"

using engine::PlayerPrefs;

void GameManager::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, HitParticlePool);
    FIELD(v, GameType);
}

bool GameManager::BlockAds() {
    return PlayerPrefs::GetInt("BlockAds", 0) == 1;
}

void GameManager::SetBlockAds(bool block) {
    PlayerPrefs::SetInt("BlockAds", block ? 1 : 0);
    PlayerPrefs::Save();
}

void GameManager::Awake() {
    Instance = this;
    CurrentPhase = Phases::BodySelecting;
    FightLog::AtLevelStart();
    if (!GetComponent<Bonus>()) gameObject().AddComponent<Bonus>();
}

void GameManager::Start() {
    craftStartTime = engine::Time::unscaledTime();
    nextClicked = false;
    if (Data::BossWheelPending() >= 0) StartCoroutine(ReopenPendingWheel());
}

engine::Routine GameManager::ReopenPendingWheel() {
    // The opponent picker marks the boss level on its own first frame.
    co_await engine::NextFrame{};
    if (gameEnded) co_return;
    const int pending = Data::BossWheelPending();
    if (pending < 0 || !IsBossLevel) {
        engine::Log::Warning(
            "GameManager: a pending prize wheel outside its boss level is dropped");
        Data::SetBossWheelPending(-1);
        PlayerPrefs::Save();
        co_return;
    }
    gameEnded = true;
    CurrentPhase = Phases::End;
    if (UIManager* ui = UIManager::Instance.Get()) {
        ui->SetBodySelectPanelActive(false);
        ui->SetRestartButtonActive(false);
    }
    // A spin moves the counter on: that wheel was used, and leaving it declined the prize.
    if (PlayerPrefs::GetInt("CurrentWheel_Index", 0) != pending) {
        PlayerPrefs::Transaction counted;
        ShowResult(true);
        AddLevel();
        co_return;
    }
    OpenWheelOffer();
}

void GameManager::ShowResult(bool win) {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    if (WinPanel* panel = ui->Win()) panel->Win(win);
}

void GameManager::GameEnded(bool win) {
    if (gameEnded) return;
    if (UIManager* ui = UIManager::Instance.Get()) ui->SetRestartButtonActive(false);
    gameEnded = true;
    nextClicked = false;
    CurrentPhase = Phases::End;
    // The level's full-screen panels cover the arena from here to the next scene: nothing
    // behind them has to move, and a phone is spared two ragdolls' worth of physics.
    engine::Physics::SetAutoSimulation(false);

    if (!win) {
        SDKLoader::Lose();
        TavoGames::Vibration::Vibrate(TavoGames::TavoGameEvents::Fail, true);
        Sounds::Play(Sfx::Lose);
        ShowResult(false);
        return;
    }

    // Every write of a won level lands in one save: a kill part-way through would otherwise
    // keep the unlocks without the level count, and the replayed win would unlock twice.
    PlayerPrefs::Transaction levelEnd;
    SDKLoader::Win();
    TavoGames::Vibration::Vibrate(TavoGames::TavoGameEvents::Win, true);
    Sounds::Play(Sfx::Win);
    const int wheel = PlayerPrefs::GetInt("CurrentWheel_Index", 0);
    const bool wheelRoad = IsBossLevel && wheel != -1;
    // Marked before the counters change, so the first saved write below makes both durable.
    if (wheelRoad) Data::SetBossWheelPending(wheel);
    const int level = Data::Level();
    const int shown = Data::LevelShow();
    if (level % 2 == 0 && shown <= 41)
        Data::SetCurrentUsableDataIndex(Data::CurrentUsableDataIndex() + 2);
    if (level % 4 == 0 && shown < 38) {
        Data::SetUsableBodyMaxIndex(Data::UsableBodyMaxIndex() + 1);
        Data::SetOpenNewBodyUnlocked(true);
    }
    PlayerPrefs::Save();

    if (wheelRoad) {
        OpenWheelOffer();
        return;
    }
    ShowResult(true);
    AddLevel();
}

void GameManager::OpenWheelOffer() {
    UIManager* ui = UIManager::Instance.Get();
    if (!ui) return;
    engine::Ref<GameManager> self(this);
    ui->OpenWheelAvailablePanel([self](bool reward) {
        if (self) self->CharkEnded(reward);
    });
}

void GameManager::AddLevel() {
    // Cleared in the same save as the level count, so a restart finds exactly one of the two.
    if (Data::BossWheelPending() >= 0) Data::SetBossWheelPending(-1);
    Data::SetLevel(Data::Level() + 1);
    Data::SetLevelShow(Data::LevelShow() + 1);
}

void GameManager::CharkEnded(bool reward) {
    if (reward) {
        if (ADSManager* ads = ADSManager::Instance.Get()) ads->ShowRewardedVideo();
        return;
    }
    PlayerPrefs::Transaction levelEnd;
    ShowResult(true);
    AddLevel();
}

void GameManager::RewardedWatched() {
    // The prize, the blocked interstitial and the level count are one save.
    PlayerPrefs::Transaction claim;
    SetBlockAds(true);
    if (UIManager* ui = UIManager::Instance.Get()) ui->AddFortuneResults();
    SDKLoader::CharkReward(PlayerPrefs::GetInt("CurrentWheel_Index", 0) - 1);
    ShowResult(true);
    AddLevel();
}

void GameManager::RewardedWatchedCraft() {
    StoreObject* slot = storeObject.Get();
    if (!slot) return;
    SDKLoader::CraftReward(slot->SpecialItemIndex());
    slot->RewardedOpenSuccess();
    storeObject.Reset();
}

void GameManager::LoadNewLevel() {
    if (nextClicked) return;
    nextClicked = true;
    // Between levels nothing is being saved: a good moment to cut the -wal back to nothing.
    PlayerPrefs::Checkpoint();
    SceneLoader::Load();
    if (Data::Level() < 3 || BlockAds()) {
        SetBlockAds(false);
        return;
    }
    if (ADSManager* ads = ADSManager::Instance.Get()) ads->ShowInterstitialAndLoadScene();
}

void GameManager::StartFight(engine::Transform* follow) {
    if (CurrentPhase == Phases::Fighting) return;
    CurrentPhase = Phases::Fighting;
    FightLog::Current();  // starts keeping the fight's log from the end of this frame
    if (CameraController* cam = CameraController::Instance.Get()) cam->ChangeCameraToFight(follow);
}

void GameManager::StartRunning() {
    SDKLoader::CraftTime(engine::Time::unscaledTime() - craftStartTime);
    ItemUsed();
}

void GameManager::ItemUsed() {
    if (Bonus* bonus = Bonus::Instance.Get()) {
        bonus->BonusUsed(BonusType::Discount);
        bonus->BonusUsed(BonusType::TotalGold);
    }
}
