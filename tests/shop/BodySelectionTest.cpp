// The body lists: where special bodies sit, and the older selectors that scenes may still use.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Data.h"
#include "core/UIManager.h"
#include "crafting/Body2D.h"
#include "crafting/CraftTutorial.h"
#include "creature/Body.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "shop/Body2DCreator.h"
#include "shop/BodySelectUI.h"
#include "shop/BodySelector.h"
#include "shop/NBodySelector.h"
#include "shop/ParentMaker.h"
#include "shop/SelectableBody.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;

namespace {

// List overwrites content and special, so after a second call they point at the newest list. A
// test that builds two lists must destroy the old panel through content->parent() before it calls
// List again.
class BodySelectionTest : public GameFixture {
  protected:
    // A body list as one scene holds it: regular entries named after `regular`, then one
    // special entry (the mecha shark) at the end; returns the selector, run to its first frame.
    NBodySelector* List(const std::vector<std::string>& regular) {
        auto* panel = GameObject::Create("Panel");
        auto* selector = panel->AddComponent<NBodySelector>();
        // Entries hang under Content and not under the panel itself, so a sibling index read later
        // counts list entries and nothing else.
        content = &GameObject::Create("Content", &panel->transform())->transform();
        for (const auto& name : regular) Entry(*selector, name, false);
        // Added last, so with kSeven the special entry starts at index 7, both in Items and among
        // the children of Content. Regular entries keep Items[i] equal to position i in `regular`,
        // which the tests rely on.
        special = Entry(*selector, "MechaShark", true);
        engine.Step();
        return selector;
    }

    // Builds the child layout that SelectedAlpha reads back: Marker has to be the first child,
    // with Selected and Select below it. Regular entries get the same itemType as the special one,
    // so isSpecialItem is what tells them apart.
    SelectableBody* Entry(NBodySelector& selector, const std::string& name, bool isSpecial) {
        auto* go = GameObject::Create(name, content);
        auto* marker = GameObject::Create("Marker", &go->transform());
        GameObject::Create("Selected", &marker->transform())->AddComponent<engine::CanvasGroup>();
        GameObject::Create("Select", &marker->transform())->AddComponent<engine::CanvasGroup>();
        auto* s = go->AddComponent<SelectableBody>();
        s->BodyName = name;
        s->isSpecialItem = isSpecial;
        s->itemType = SpecialItems::MechaSharkHead;
        selector.Items.push_back(go);
        return s;
    }

    // Follows the path Entry builds, child 0 and then Selected. There is no null check, so an
    // entry of another shape would crash here instead of failing an expectation.
    static float SelectedAlpha(GameObject& entry) {
        return entry.transform()
            .GetChild(0)
            ->Find("Selected")
            ->GetComponent<engine::CanvasGroup>()
            ->alpha();
    }

    // Writes the stored flag directly. Call it before List, because the list decides during its
    // set-up which entries are active.
    void UnlockSpecial() { engine::PlayerPrefs::SetInt("MechaSharkHead_Unlocked", 1); }

    engine::Transform* content = nullptr;
    SelectableBody* special = nullptr;
    // The order carries meaning: positions 0, 1 and 2 match the body types Giraffe, Frog and
    // Shark, and the expected sibling indexes below are positions in this list.
    const std::vector<std::string> kSeven{"Giraffe", "Frog",  "Shark", "Trex",
                                          "Turtle",  "Rhino", "Horse"};
};

TEST_F(BodySelectionTest, FreshInstallOffersTwoBodiesWithTheFrogSelected) {
    NBodySelector* list = List(kSeven);
    // Indexes 0 and 1, Giraffe and Frog, are on; 2 to 6 are off. Nothing was stored beforehand, so
    // this checks the defaults.
    for (size_t i = 0; i < kSeven.size(); ++i) EXPECT_EQ(list->Items[i]->activeSelf(), i < 2) << i;
    EXPECT_FALSE(special->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(SelectedAlpha(*list->Items[1]), 1);
    EXPECT_FLOAT_EQ(SelectedAlpha(*list->Items[0]), 0);
    EXPECT_EQ(special->Next_Item(), "");  // never shown, so never placed
}

TEST_F(BodySelectionTest, ASpecialBodyKeepsThePlaceItWasFirstShownAt) {
    UnlockSpecial();
    // Five usable bodies are indexes 0 to 4, so the last one offered is Turtle at 4. The special
    // entry takes index 4 and Turtle moves one place behind it, which is why Next_Item names
    // Turtle.
    Data::SetUsableBodyMaxIndex(5);
    List(kSeven);
    EXPECT_TRUE(special->gameObject().activeSelf());
    EXPECT_EQ(special->Next_Item(), "Turtle");
    EXPECT_EQ(special->transform().GetSiblingIndex(), 4);

    // A later scene offers two more bodies; the special one stays by the turtle.
    engine::GameObject::Destroy(&content->parent()->gameObject());
    // Lets a frame pass between destroying the old panel and building the next, so the two lists
    // are not set up in the same frame.
    engine.Step();
    // With seven usable bodies a place worked out afresh would be 6, by Horse. Getting 4 again
    // shows that the stored name wins over the new count.
    Data::SetUsableBodyMaxIndex(7);
    List(kSeven);
    EXPECT_EQ(special->Next_Item(), "Turtle");
    EXPECT_EQ(special->transform().GetSiblingIndex(), 4);
}

TEST_F(BodySelectionTest, AStoredPlaceIsLookedUpInTheListThenAmongSpecialBodies) {
    struct Case {
        const char* stored;
        bool secondList;  // the name belongs to a special body outside the list
        int expected;
    };
    // Frog is at 1 in the list itself. Nowhere is in neither list and falls back to 0. Robo is
    // missing from the regular names but is third among the special bodies, which gives 2.
    const Case cases[] = {{"Frog", false, 1}, {"Nowhere", false, 0}, {"Robo", true, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Clears what the previous pass stored, so it has to come before the unlock flag and the
        // place are written.
        engine::PlayerPrefs::DeleteAll();
        UnlockSpecial();
        engine::PlayerPrefs::SetString("MechaSharkHead_sibling_", c.stored);
        Data::SetUsableBodyMaxIndex(3);
        // These bodies live under their own parent and are not in Items, so they do not shift any
        // sibling index inside Content.
        auto* holder = GameObject::Create("Others");
        for (const char* n : {"A", "B", "Robo"}) {
            auto* s = GameObject::Create(n, &holder->transform())->AddComponent<SelectableBody>();
            s->BodyName = n;
            s->isSpecialItem = true;
        }
        NBodySelector* list = List(kSeven);
        if (c.secondList) {
            // Only the special-body list knows "Robo": run the set-up again with it.
            for (auto* s : holder->GetComponentsInChildren<SelectableBody>())
                list->SpecialBodies.push_back(s);
            list->Setup(1);
        }
        EXPECT_EQ(special->transform().GetSiblingIndex(), c.expected);
        // The stored name is kept even when the lookup fails: Nowhere still reads back as Nowhere
        // after the entry was put at 0.
        EXPECT_EQ(special->Next_Item(), c.stored);
        GameObject::Destroy(holder);
        // Both trees go before the next pass, which creates objects with the same names.
        GameObject::Destroy(&content->parent()->gameObject());
        engine.Step();
    }
}

TEST_F(BodySelectionTest, AClickStoresTheBodyMovesTheMarkerAndAdvancesTheTutorialOnce) {
    Data::SetUsableBodyMaxIndex(3);
    // Set before the tutorial is created, so that it wakes up on level 1.
    Data::SetLevelShow(1);
    auto* tutorial = GameObject::Create("Tutorial")->AddComponent<CraftTutorial>();
    NBodySelector* list = List(kSeven);
    // Setting up the list must not move the tutorial by itself; otherwise the 0 expected below
    // would say nothing about the clicks.
    ASSERT_EQ(tutorial->currentStep(), -1);
    list->OnClick(0);
    // The second click still changes the body, to 2, but leaves the tutorial at the step the first
    // click reached.
    list->OnClick(2);
    EXPECT_EQ(tutorial->currentStep(), 0);
    EXPECT_EQ(static_cast<int>(Data::CurrentBodyType()), 2);
    EXPECT_FLOAT_EQ(SelectedAlpha(*list->Items[2]), 1);
    // Item 1 is the frog, the default choice, so this checks that the mark left the entry that had
    // it before the clicks.
    EXPECT_FLOAT_EQ(SelectedAlpha(*list->Items[1]), 0);
    EXPECT_TRUE(list->crafted);
}

// The older panel: markers, locked buttons, the stored choice and the move on to crafting.
TEST_F(BodySelectionTest, TheOlderPanelLocksBodiesBeyondTheUnlockedCount) {
    Data::SetUsableBodyMaxIndex(2);
    Data::SetCurrentBodyType(BodyType::Frog);
    // Filled before it wakes, as a loaded scene does.
    auto* go = GameObject::Create("OldPanel");
    go->SetActive(false);
    auto* panel = go->AddComponent<BodySelectUI>();
    panel->lockedColor = {0.2f, 0.2f, 0.2f, 1};
    for (int i = 0; i < 3; ++i) {
        auto* b = GameObject::Create("Button" + std::to_string(i), &go->transform());
        b->AddComponent<engine::Image>();
        panel->items.push_back(b->AddComponent<engine::Button>());
        panel->usedItemImages.push_back(
            GameObject::Create("Marker", &b->transform())->AddComponent<engine::Image>());
    }
    // Switched on first, so finding the markers off after one frame proves that the panel hid
    // them.
    for (auto& m : panel->usedItemImages) m->gameObject().SetActive(true);
    go->SetActive(true);
    engine.Step();
    for (auto& m : panel->usedItemImages) EXPECT_FALSE(m->gameObject().activeSelf());

    // With two bodies usable and Frog stored, marker 1 comes on, buttons 0 and 1 stay usable, and
    // button 2 is disabled and tinted with lockedColor.
    panel->Initialize();
    EXPECT_TRUE(panel->usedItemImages[1]->gameObject().activeSelf());
    EXPECT_FALSE(panel->usedItemImages[0]->gameObject().activeSelf());
    EXPECT_TRUE(panel->items[1]->interactable());
    EXPECT_FALSE(panel->items[2]->interactable());
    EXPECT_EQ(panel->items[2]->GetComponent<engine::Image>()->color(), panel->lockedColor);
    EXPECT_EQ(panel->items[0]->GetComponent<engine::Image>()->color(), panel->normalColor);

    panel->Clicked(0);
    EXPECT_EQ(Data::CurrentBodyType(), BodyType::Giraffe);
    EXPECT_TRUE(panel->usedItemImages[0]->gameObject().activeSelf());
    EXPECT_FALSE(panel->usedItemImages[1]->gameObject().activeSelf());

    panel->Next();
    EXPECT_EQ(GameManager::CurrentPhase, Phases::Crafting);
}

TEST_F(BodySelectionTest, TheOlderSwitchersShowTheStoredBody) {
    // Stored before either switcher runs; Shark is 2, the index that every expectation below uses.
    Data::SetCurrentBodyType(BodyType::Shark);
    GameObject::Create("GameManager")->AddComponent<GameManager>();
    auto* switcherObject = GameObject::Create("Switcher");
    switcherObject->SetActive(false);
    auto* switcher = switcherObject->AddComponent<BodySelector>();
    auto* creator = GameObject::Create("Creator")->AddComponent<Body2DCreator>();
    std::vector<Body*> bodies;
    for (int i = 0; i < 4; ++i) {
        auto* parent = GameObject::Create("Body" + std::to_string(i));
        // The Body sits on a child of the listed object. GetBody therefore has to return the Torso
        // component, while GetBodyParent returns the transform of the listed object.
        bodies.push_back(GameObject::Create("Torso", &parent->transform())->AddComponent<Body>());
        switcher->Bodies.push_back(parent);
        creator->bodies.push_back(
            GameObject::Create("Flat" + std::to_string(i))->AddComponent<Body2D>());
    }
    engine.Step();
    // The switcher wakes only now, with Bodies filled. The creator has been active from the start,
    // so its choice is asked for through SelectBody.
    switcherObject->SetActive(true);
    creator->SelectBody();
    engine.Step();
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(switcher->Bodies[i]->activeSelf(), i == 2) << i;
        EXPECT_EQ(creator->bodies[i]->gameObject().activeSelf(), i == 2) << i;
    }
    EXPECT_EQ(switcher->SelectedType, 2);
    EXPECT_EQ(switcher->GetBody(), bodies[2]);
    EXPECT_EQ(switcher->GetBodyParent(), &switcher->Bodies[2]->transform());
    EXPECT_EQ(creator->GetBody(), creator->bodies[2].Get());
}

TEST_F(BodySelectionTest, ParentMakerLinesAnImageUpWithAFrameOrAnIcon) {
    auto* maker = GameObject::Create("Maker")->AddComponent<ParentMaker>();
    auto frame = [](const char* name, engine::Vector2 size, engine::Vector3 at) {
        auto* go = GameObject::Create(name);
        engine::RectTransform::Of(*go).SetSize(size);
        go->transform().SetPosition(at);
        return go->AddComponent<engine::Image>();
    };
    // Frame and icon differ in both size and position, so the result shows which of the two was
    // copied.
    maker->storeFrames.push_back(frame("Frame", {200, 300}, {100, 50, 0}));
    maker->icons.push_back(frame("Icon", {120, 120}, {400, 60, 0}));
    engine.Step();
    ASSERT_EQ(ParentMaker::Instance.Get(), maker);
    auto* image = GameObject::Create("Image")->AddComponent<engine::Image>();
    // True takes entry 0 of icons, giving 120 by 120 at (400, 60); false takes entry 0 of
    // storeFrames, giving 200 by 300 at (100, 50).
    ParentMaker::Instance->SetScale(true, *image, 0);
    EXPECT_EQ(engine::RectTransform::Of(image->gameObject()).size(), (engine::Vector2{120, 120}));
    EXPECT_EQ(image->transform().position(), (engine::Vector3{400, 60, 0}));
    ParentMaker::Instance->SetScale(false, *image, 0);
    EXPECT_EQ(engine::RectTransform::Of(image->gameObject()).size(), (engine::Vector2{200, 300}));
    EXPECT_EQ(image->transform().position(), (engine::Vector3{100, 50, 0}));
    // An index without a frame leaves the image as it was.
    ParentMaker::Instance->SetScale(true, *image, 3);
    EXPECT_EQ(image->transform().position(), (engine::Vector3{100, 50, 0}));
}

}  // namespace
