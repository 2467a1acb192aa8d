/*
 * Tracks through trigger events which blockers cover a cell, and turns that into a colour index.
 * Enter and exit keep the cell's list and the blocker's own record of cells in step, while
 * ColorLoop repeats the colour check during crafting. Freeze makes the current list the backup;
 * UnFreeze restores it and starts ReCheck, which drops blockers that no stay event confirms.
 */
#include "crafting/Case2D.h"

#include <algorithm>

#include "core/GameManager.h"
#include "crafting/CaseBlocker2D.h"
#include "platform/core/GameObject.h"
#include "shop/BodyUIController.h"

namespace {

bool Has(const Case2D::BlockerList& list, const CaseBlocker2D* b) {
    return std::any_of(list.begin(), list.end(), [b](const auto& r) { return r.Get() == b; });
}

}  // namespace

CaseBlocker2D* Case2D::BlockerOf(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("BodyPart")) return nullptr;
    return other.gameObject().GetComponent<CaseBlocker2D>();
}

// Counts the blockers that can conflict: vanished ones and those with UseDontDisagree set add
// nothing.
int Case2D::Weight(const BlockerList& list) {
    return static_cast<int>(std::count_if(list.begin(), list.end(),
                                          [](const auto& b) { return b && !b->UseDontDisagree; }));
}

bool Case2D::IsBlocked() const {
    if (_normalBlockers->size() < 2) return false;
    // Two blockers with UseDontDisagree set on one of them weigh 1, so the cell is not blocked.
    return Weight(*_normalBlockers) > 1;
}

void Case2D::Start() {
    if (BodyUIController* hud = BodyUIController::Instance.Get()) _colors = hud->CaseColors;
}

void Case2D::OnEnable() {
    StartCoroutine(ColorLoop());
}

engine::Routine Case2D::ColorLoop() {
    co_await engine::WaitUntil{[] { return static_cast<bool>(GameManager::Instance); }};
    while (BodyUIController::CanCraft) {
        CheckForColor();
        co_await engine::WaitForSeconds{0.1f};
    }
    // Ends the checks once crafting is over; enabling the cell again starts a new loop through
    // OnEnable.
    SetEnabled(false);
}

void Case2D::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!BodyUIController::CanCraft) return;
    CaseBlocker2D* blocker = BlockerOf(other);
    // A blocker already listed is ignored, so repeated enter events neither count twice nor call
    // Add twice.
    if (!blocker || Has(*_normalBlockers, blocker)) return;
    if (!blocker->blockAll) {
        blocker->Add(*this);
        _normalBlockers->push_back(blocker);
    }
    CheckForColor();
}

void Case2D::OnTriggerExit2D(engine::Collider2D& other) {
    if (!BodyUIController::CanCraft) return;
    CaseBlocker2D* blocker = BlockerOf(other);
    if (!blocker || !Has(*_normalBlockers, blocker)) return;
    if (!blocker->blockAll) {
        blocker->Remove(*this);
        std::erase_if(*_normalBlockers, [blocker](const auto& b) { return b.Get() == blocker; });
    }
    CheckForColor();
}

void Case2D::OnTriggerStay2D(engine::Collider2D& other) {
    if (!checkForStays) return;
    CaseBlocker2D* blocker = BlockerOf(other);
    if (blocker && !Has(*_stayBlockers, blocker)) _stayBlockers->push_back(blocker);
}

void Case2D::DropVanished() {
    std::erase_if(*_normalBlockers, [](const auto& b) { return !b; });
}

void Case2D::Freeze() {
    DropVanished();
    // This copies the pointer, not the entries, so a later enter or exit edits the backup too.
    _backUpBlockers = _normalBlockers;
    _Freezed = true;
}

void Case2D::UnFreeze() {
    DropVanished();
    _normalBlockers = _backUpBlockers;
    _Freezed = false;
    StartCoroutine(ReCheck());
}

engine::Routine Case2D::ReCheck() {
    _stayBlockers = std::make_shared<BlockerList>();
    checkForStays = true;
    // Stay events during this wait fill _stayBlockers with what really overlaps the cell now.
    co_await engine::WaitForSeconds{0.1f};
    checkForStays = false;
    // Blockers dropped here also forget this cell, so their covered count stays true.
    for (const auto& b : *_normalBlockers)
        if (b && (_stayBlockers->empty() || !Has(*_stayBlockers, b.Get()))) b->Remove(*this);
    if (_stayBlockers->empty()) {
        // A fresh list leaves the backup's entries alone, whereas the erase below edits the list
        // both pointers share.
        _normalBlockers = std::make_shared<BlockerList>();
    } else {
        std::erase_if(*_normalBlockers,
                      [this](const auto& b) { return !b || !Has(*_stayBlockers, b.Get()); });
    }
    CheckForColor();
}

void Case2D::CheckForColor() {
    const BlockerList& list = _Freezed ? *_backUpBlockers : *_normalBlockers;
    if (list.size() <= 1) {
        const bool any = std::any_of(list.begin(), list.end(), [](const auto& b) { return !!b; });
        ChangeColor(any ? 1 : 0);
    } else {
        // Two entries of which only one has weight give 1, covered; two with weight give 2,
        // conflicting.
        ChangeColor(Weight(list) >= 2 ? 2 : 1);
    }
}

void Case2D::ChangeColor(int id) {
    // The loop asks about ten times a second, so an unchanged index returns before touching the
    // image.
    if (id == lastColorIndex) return;
    lastColorIndex = id;
    // Challenge colours follow the first three entries: id 2 becomes index 5. An index past the
    // end paints nothing.
    const size_t index = static_cast<size_t>(useChallengeColor ? id + 3 : id);
    if (_image && index < _colors.size()) _image->SetColor(_colors[index]);
}
