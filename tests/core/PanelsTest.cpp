/*
 * Drives panel switching through a UIManager and checks when each CanvasGroup becomes visible,
 * blocks raycasts and accepts input. A group that is fading in may already be seen and block
 * raycasts while still refusing input, so the tests step the engine to moments inside and after
 * each fade. The wheel test follows a chain from offer to callback to wheel panel, and the last
 * test covers a button whose listener must survive being switched on and off.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "core/Haptic.h"
#include "core/UIManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "rewards/AvailablePanel.h"
#include "shop/StoreObjectController.h"
#include "tests/core/GameFixture.h"

using engine::CanvasGroup;
using engine::GameObject;

namespace {

class PanelsTest : public GameFixture {
  protected:
    // Member initializers run after the GameFixture base is built and before the constructor body,
    // so the panels exist by the time the body wires them to ui.
    UIManager* ui = GameObject::Create("UIManager")->AddComponent<UIManager>();
    CanvasGroup* bodySelect = GameObject::Create("BodySelect")->AddComponent<CanvasGroup>();
    StoreObjectController* craft =
        GameObject::Create("Craft")->AddComponent<StoreObjectController>();

    PanelsTest() {
        ui->_BodySelectPanel = bodySelect;
        ui->CraftPanel = craft;
        craft->gameObject().SetActive(false);
    }
};

TEST_F(PanelsTest, FastBodySelectShowsAtOnceAndTakesInputWhenTheFadeEnds) {
    // The last argument picks the fast opening: two frames are enough here, where the slow one is
    // still fading after 0.2 s.
    ui->OpenClosePanels(PanelType::BodySelect, true, true);
    EXPECT_TRUE(bodySelect->blocksRaycasts());
    EXPECT_FALSE(bodySelect->interactable());
    engine.Step();
    engine.Step();
    EXPECT_FLOAT_EQ(bodySelect->alpha(), 1);
    EXPECT_TRUE(bodySelect->interactable());
}

TEST_F(PanelsTest, SlowBodySelectIgnoresInputWhileFadingIn) {
    ui->OpenClosePanels(PanelType::BodySelect, true, false);
    engine.RunSeconds(0.2);
    EXPECT_GT(bodySelect->alpha(), 0);
    EXPECT_LT(bodySelect->alpha(), 1);
    EXPECT_FALSE(bodySelect->interactable());
    engine.RunSeconds(0.3);
    EXPECT_TRUE(bodySelect->interactable());
}

TEST_F(PanelsTest, CraftingHidesBodySelectAtOnceAndOtherTypesOnlyHideIt) {
    bodySelect->SetAlpha(1);
    ui->OpenClosePanels(PanelType::Crafting, true, false);
    EXPECT_FLOAT_EQ(bodySelect->alpha(), 0);
    EXPECT_FALSE(bodySelect->blocksRaycasts());
    EXPECT_TRUE(craft->gameObject().activeSelf());

    // Alpha is raised again by hand so the second call has something to hide; craft stays active
    // from the first call, which shows that WinLose leaves it alone.
    bodySelect->SetAlpha(1);
    ui->OpenClosePanels(PanelType::WinLose, true, false);
    EXPECT_FLOAT_EQ(bodySelect->alpha(), 0);
    EXPECT_TRUE(craft->gameObject().activeSelf());
}

TEST_F(PanelsTest, WheelOfferIgnoresTapsWhileFadingThenOpensTheWheelPanel) {
    GameObject* offer = GameObject::Create("Offer");
    auto* offerGroup = offer->AddComponent<CanvasGroup>();
    offerGroup->SetAlpha(0);
    auto* available = offer->AddComponent<AvailablePanel>();
    ui->luckyWheelAvailablePanel = available;
    auto* wheel = GameObject::Create("Wheel")->AddComponent<CanvasGroup>();
    ui->_WhellPanel = wheel;
    engine.Step();  // first frame hides the wheel panel

    ui->OpenWheelAvailablePanel([](bool) {});
    engine.RunSeconds(0.3);
    EXPECT_FALSE(offerGroup->interactable());
    // The callback is handed over only once the offer accepts input, so an early tap finds nothing
    // to run.
    EXPECT_FALSE(available->_action);
    engine.RunSeconds(0.3);
    EXPECT_TRUE(offerGroup->interactable());
    ASSERT_TRUE(available->_action);

    available->ButtonClicked();
    engine.RunSeconds(0.3);
    EXPECT_FLOAT_EQ(offerGroup->alpha(), 0);
    engine.RunSeconds(0.5);
    EXPECT_FALSE(wheel->interactable());  // 0.75 s fade still running
    engine.RunSeconds(0.4);
    EXPECT_TRUE(wheel->interactable());
}

TEST_F(PanelsTest, HapticButtonKeepsOneListenerAndShowsTheStoredState) {
    engine::PlayerPrefs::SetInt("Haptic", 0);
    GameObject* go = GameObject::Create("HapticButton");
    go->SetActive(false);
    auto* button = go->AddComponent<engine::Button>();
    auto* on = GameObject::Create("On", &go->transform())->AddComponent<CanvasGroup>();
    auto* off = GameObject::Create("Off", &go->transform())->AddComponent<CanvasGroup>();
    go->AddComponent<Haptic>();
    // Together with the final activation this enables the button four times. If each one added a
    // listener, a click would toggle four times and end at 0 again, failing the check below.
    for (int i = 0; i < 3; ++i) {
        go->SetActive(true);
        go->SetActive(false);
    }
    go->SetActive(true);
    EXPECT_FLOAT_EQ(off->alpha(), 1);
    EXPECT_FLOAT_EQ(on->alpha(), 0);
    button->onClick().Invoke();
    EXPECT_TRUE(Data::Haptic());  // toggled exactly once
    EXPECT_FLOAT_EQ(on->alpha(), 1);
}

}  // namespace
