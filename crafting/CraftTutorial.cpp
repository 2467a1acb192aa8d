/*
 * Runs the crafting hints of level 1 as a step counter that only moves forward. Start puts the
 * hint panels away and, on level 1, hides both buttons and takes the first step; each later
 * NextPart call swaps the panels and may fade a button in. The same counter decides what
 * AcceptablePoint and AcceptablePart let through, so panels and placement rules change together.
 */
#include "crafting/CraftTutorial.h"

#include <algorithm>

#include "core/Data.h"
#include "platform/ui/UiTweens.h"

namespace {

void Show(const std::vector<engine::Ref<engine::GameObject>>& objects, bool on) {
    for (const auto& o : objects)
        if (o) o->SetActive(on);
}

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void CraftTutorial::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, craftTutorial);
    FIELD(v, fightButton);
    FIELD(v, nextButton);
    FIELD(v, scrollRect);
    FIELD(v, part_0);
    FIELD(v, part_01);
    FIELD(v, part_1);
    FIELD(v, part_2);
    FIELD(v, part_3);
    FIELD(v, part_4);
    FIELD(v, firstLegPointIndex);
    FIELD(v, secondLegPointIndex);
    FIELD(v, headPointIndex);
}

void CraftTutorial::Start() {
    // part_01 stays as authored: the next button's hint may already be part of the body panel.
    Show(part_0, false);
    Show(part_1, false);
    Show(part_2, false);
    Show(part_3, false);
    Show(part_4, false);
    // On other levels the counter stays at -2, and NextPart returns early unless craftTutorial was
    // already set.
    if (Data::LevelShow() != 1) return;
    craftTutorial = true;
    Hide(fightButton.Get());
    Hide(nextButton.Get());
    // Moves the counter from -2 to -1, the body-picking step. craftTutorial must be set first, or
    // the call would do nothing.
    NextPart();
}

void CraftTutorial::Hide(engine::CanvasGroup* group) {
    if (!group) return;
    group->SetAlpha(0);
    // Transparency and input are separate settings, so an invisible button has to be switched off
    // for input as well.
    group->SetInteractable(false);
    group->SetBlocksRaycasts(false);
}

void CraftTutorial::Reveal(engine::CanvasGroup* group) {
    if (!group) return;
    // The callback runs half a second later, when the group may be gone, so it holds a Ref and
    // tests it. Input stays off until the fade ends.
    engine::Ref<engine::CanvasGroup> ref(group);
    engine::UiTweens::Fade(*group, 1, 0.5f).OnComplete([ref] {
        if (!ref) return;
        ref->SetInteractable(true);
        ref->SetBlocksRaycasts(true);
    });
}

void CraftTutorial::NextPart() {
    if (!craftTutorial) return;
    currentPart += 1;
    // Each step locks vertical scrolling again, and no step here unlocks it.
    for (const auto& view : scrollRect)
        if (view) view->SetVertical(false);
    switch (currentPart) {
        case -1:
            Hide(fightButton.Get());
            Hide(nextButton.Get());
            Show(part_0, true);
            break;
        case 0:
            Show(part_0, false);
            Show(part_01, true);
            Reveal(nextButton.Get());
            break;
        case 1:
            Show(part_01, false);
            Show(part_1, true);
            break;
        case 2:
            Show(part_1, false);
            Show(part_2, true);
            break;
        case 3:
            Show(part_2, false);
            Show(part_3, true);
            break;
        case 4:
            Show(part_4, true);
            Show(part_3, false);
            Reveal(fightButton.Get());
            break;
        // Calls past step 4 still raise the counter but leave the panels as they are.
        default:
            break;
    }
}

// Looks the point up in the list of the current step. With firstLegPointIndex {2, 5}, step 1
// accepts 5 and refuses 3; an empty list refuses every point. Outside steps 1 to 3 the answer is
// false, even when no tutorial runs.
bool CraftTutorial::AcceptablePoint(int point) const {
    switch (currentPart) {
        case 1:
            return Contains(firstLegPointIndex, point);
        case 2:
            return Contains(secondLegPointIndex, point);
        case 3:
            return Contains(headPointIndex, point);
        default:
            return false;
    }
}

bool CraftTutorial::AcceptablePart(PartTypes kind) const {
    switch (currentPart) {
        case 1:
        case 2:
            return kind == PartTypes::Legs;
        case 3:
            return kind == PartTypes::Head;
        default:
            return false;
    }
}
