/*
 * Keeps the cells an icon covers, with Add listing a cell once, and answers from them whether the
 * icon may be dropped.
 */
#include "crafting/CaseBlocker2D.h"

#include <algorithm>

#include "crafting/Case2D.h"

bool CaseBlocker2D::CanPlaced() const {
    if (DontAllowBuy) return false;
    if (_cases.size() < 2) return false;
    for (const auto& cell : _cases)
        if (cell && cell->IsBlocked()) return false;
    return true;
}

void CaseBlocker2D::Block() {
    blockAll = true;
    for (const auto& cell : _cases)
        if (cell) cell->Freeze();
}

void CaseBlocker2D::UnBlock() {
    blockAll = false;
    // The copy keeps this loop valid should a cell's UnFreeze lead to Add or Remove on this
    // blocker.
    const auto cells = _cases;
    for (const auto& cell : cells)
        if (cell) cell->UnFreeze();
}

void CaseBlocker2D::Add(Case2D& cell) {
    if (std::find(_cases.begin(), _cases.end(), &cell) == _cases.end()) _cases.push_back(&cell);
}

void CaseBlocker2D::Remove(Case2D& cell) {
    std::erase_if(_cases, [&](const engine::Ref<Case2D>& c) { return !c || c.Get() == &cell; });
}
