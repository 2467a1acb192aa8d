// A button reads the groups above it every frame through a kept chain; after any change of the
// groups' fields or of the hierarchy the chain must fold to what a fresh walk gives.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"

using namespace engine;

namespace {

// Raw pointers into the scene of the current engine; after the case that destroys the middle
// group, middleGroup must not be used again.
struct Tree {
    GameObject* top;
    GameObject* middle;
    GameObject* element;
    CanvasGroup* topGroup;
    CanvasGroup* middleGroup;
};

// Called with an Engine already alive. The element has no group of its own, so its state comes
// from the two above it: alpha 0.5 * 0.7 = 0.35, and not interactable because the top group says
// so.
Tree Build() {
    Tree t;
    t.top = GameObject::Create("top");
    t.middle = GameObject::Create("middle", &t.top->transform());
    t.element = GameObject::Create("element", &t.middle->transform());
    t.topGroup = t.top->AddComponent<CanvasGroup>();
    t.topGroup->SetAlpha(0.5f);
    t.topGroup->SetInteractable(false);
    t.middleGroup = t.middle->AddComponent<CanvasGroup>();
    t.middleGroup->SetAlpha(0.7f);
    return t;
}

// Alpha is compared exactly, so the chain has to multiply the groups in the same order as a fresh
// walk; rounding from another order could fail here.
void ExpectSame(GroupState a, GroupState b) {
    EXPECT_EQ(a.alpha, b.alpha);
    EXPECT_EQ(a.interactable, b.interactable);
    EXPECT_EQ(a.blocksRaycasts, b.blocksRaycasts);
}

TEST(CanvasGroupChain, FoldsAsAFreshWalkAfterEveryChange) {
    struct Case {
        const char* what;
        std::function<void(Tree&)> change;
    };
    const Case cases[] = {
        {"nothing", [](Tree&) {}},
        {"a field of a group", [](Tree& t) { t.topGroup->SetInteractable(true); }},
        {"a group disabled", [](Tree& t) { t.topGroup->SetEnabled(false); }},
        {"a group ignoring its parents",
         [](Tree& t) { t.middleGroup->SetIgnoreParentGroups(true); }},
        {"a group added on the element",
         [](Tree& t) { t.element->AddComponent<CanvasGroup>()->SetBlocksRaycasts(false); }},
        {"a group destroyed", [](Tree& t) { Object::DestroyImmediate(t.middleGroup); }},
        {"the element moved out", [](Tree& t) { t.element->transform().SetParent(nullptr); }},
        {"an object put between",
         [](Tree& t) {
             GameObject* between = GameObject::Create("between", &t.top->transform());
             between->AddComponent<CanvasGroup>()->SetAlpha(0.25f);
             // Only the middle object's parent changes, not the element's, yet the new group
             // counts: 0.5 * 0.25 * 0.7 = 0.0875.
             t.middle->transform().SetParent(&between->transform());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine engine;
        Tree t = Build();
        CanvasGroup::Chain chain;
        // Fills the chain before the change; without this first call the second would have nothing
        // kept that could go stale.
        ExpectSame(chain.Resolve(*t.element), CanvasGroup::Resolve(*t.element));
        c.change(t);
        ExpectSame(chain.Resolve(*t.element), CanvasGroup::Resolve(*t.element));
    }
}

}  // namespace
