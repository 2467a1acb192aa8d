#pragma once
// Typed accessors for the game's global settings-store keys. Bools are stored as int 1 / 0 and
// read as true only for a stored 1. Every setter saves at once except LastSibling, ActiveSiluete
// and BossWheelPending, which become durable with the next saved write.
#include "creature/PartEnums.h"

class Data {
  public:
    static bool Haptic();
    static void SetHaptic(bool on);
    static bool Sound();
    static void SetSound(bool on);
    static int Level();
    static void SetLevel(int level);
    static int LevelShow();
    static void SetLevelShow(int level);
    static float IncomeUpperAmount();
    static void SetIncomeUpperAmount(float v);
    static float IncomeUpperLeftCount();
    static void SetIncomeUpperLeftCount(float v);
    static float IncomeUpperTakenCount();
    static void SetIncomeUpperTakenCount(float v);
    static float ItemDiscountCount();
    static void SetItemDiscountCount(float v);
    static float ItemDiscountValue();
    static void SetItemDiscountValue(float v);
    static float ItemDiscountLastGettedCount();
    static void SetItemDiscountLastGettedCount(float v);
    static bool OpenNewBodyUnlocked();
    static void SetOpenNewBodyUnlocked(bool v);
    static BodyType CurrentBodyType();
    static void SetCurrentBodyType(BodyType v);
    static int CurrentUsableDataIndex();
    static void SetCurrentUsableDataIndex(int v);
    static int UsableBodyMaxIndex();
    static void SetUsableBodyMaxIndex(int v);
    static int LastSibling();
    static void SetLastSibling(int v);  // not saved
    static int ActiveSiluete();
    static void SetActiveSiluete(int v);  // not saved
    // "BossWheelPending": the wheel counter at the win of a boss level whose wheel was still on
    // offer, -1 when none is pending. Its win rules are applied and the level is not counted
    // yet, so a restart must reopen the offer instead of winning the level a second time.
    static int BossWheelPending();
    static void SetBossWheelPending(int wheelIndex);  // not saved: lands with the counter writes
};
