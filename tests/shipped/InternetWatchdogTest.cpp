/*
 * Runs the whole game with a simulated network and checks when the no-connection panel blocks play
 * and when it lets go. Start launches a session in a chosen test group, online or offline; a test
 * then switches Reachability, causes a check by reporting a level, and lets engine time pass so
 * the panel can react. Results are read from the panel, its button and the running totals of
 * attribution events. Reachability is static and outlives a session, so the fixture sets it back
 * after each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/Drive.h"
#include "app/GameSession.h"
#include "monetization/CorvelSDK.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceEventLog.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "services/InternetConnectionChecker.h"
#include "services/InternetConnectionUIManager.h"
#include "shop/BodyUIController.h"
#include "shop/SelectableBody.h"
#include "support/ShippedSession.h"

namespace {

using Corvel::InternetConnectionUIManager;
using Corvel::NoInternetConnectionDetailsPanel;
using engine::NetworkReachability;
using engine::Reachability;

// The shipped game in a test group, on a fresh data folder, with the SDK started.
class Watchdog : public ::testing::Test {
  protected:
    void Start(int testGroup, bool offline = false) {
        session_ = std::make_unique<testing_support::ShippedSession>(1, [&](app::Options& o) {
            o.testGroup = testGroup;
            o.offline = offline;
            o.ads = app::AdsMode::Fill;
        });
        ASSERT_TRUE(session_->started());
        engine().RunSeconds(1);  // the test group arrives after the attribution's latency
    }
    // The session goes first, so no running game sees the network come back; a test that ended
    // offline then leaves nothing behind for the next one.
    void TearDown() override {
        session_.reset();
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    engine::Engine& engine() { return session_->engine(); }
    // Totals since the log began, not since the last call: tests compare with the sum so far.
    static int Events(const char* name) {
        return engine::sdk::ServiceEventLog::Current().Count("attribution", name);
    }
    static void ReportLevel() {
        CorvelSDK::Tracking::TrackProgress(CorvelSDK::Tracking::ProgressEvent::Complete, 1, "");
    }
    // Nothing is checked for null here, so the session must be running with its UI built; the
    // reference is good only as long as that session.
    static engine::Button& ContinueButton() {
        auto* ui = engine::GameObject::FindObjectOfType<InternetConnectionUIManager>(true);
        return *ui->defaultDetailsPanel->continueButton;
    }

    std::unique_ptr<testing_support::ShippedSession> session_;
};

TEST_F(Watchdog, SwitchedOffForTheGroupItIsAlwaysConnectedAndNeverShowsThePanel) {
    Start(1, true);
    // Connected adds 1 and disconnected 100, so a final 1 means exactly one "connected" and no
    // "disconnected"; one of each would give 101. Subscribing after Start leaves the start-up
    // check out of the sum.
    int raised = 0;
    CorvelSDK::InternetConnectionChecker::OnInternetConnectionStatusChanged().Add(
        [&](bool connected) { raised += connected ? 1 : 100; });
    EXPECT_TRUE(CorvelSDK::InternetConnectionChecker::IsInternetConnected());
    ReportLevel();
    CorvelSDK::InternetConnectionChecker::CheckInternetConnection();
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(InternetConnectionUIManager::PanelShown());
    EXPECT_EQ(Events("InternetConnection_PanelDisplayed"), 0);
    EXPECT_EQ(Events("InternetConnection_Regained"), 0);
}

// Group 3 checks at start-up and at every level report: the first check of a run announces
// "connected"; going offline is announced once and blocks the game; the button lights up
// within a second of the network's return, and pressing it lifts the panel.
TEST_F(Watchdog, OfflineAtALevelReportBlocksUntilTheButtonIsPressedOnline) {
    Start(3);
    EXPECT_EQ(Events("InternetConnection_Regained"), 1);
    EXPECT_FALSE(InternetConnectionUIManager::PanelShown());

    Reachability::Set(NetworkReachability::NotReachable);
    ReportLevel();
    EXPECT_EQ(Events("InternetConnection_PanelDisplayed"), 1);
    EXPECT_TRUE(InternetConnectionUIManager::PanelShown());
    // Still offline, so this check finds no change and the total stays at 1.
    ReportLevel();
    EXPECT_EQ(Events("InternetConnection_PanelDisplayed"), 1);

    // Longer than the second the button may take to react, so a dark button here means offline,
    // not too early.
    engine().RunSeconds(1.1);
    engine::Button& button = ContinueButton();
    EXPECT_FALSE(button.interactable());
    button.onClick().Invoke();  // a press that got through would change nothing offline
    EXPECT_TRUE(InternetConnectionUIManager::PanelShown());

    Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
    engine().RunSeconds(1.05);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.colors().normalColor,
              NoInternetConnectionDetailsPanel::InteractableButtonColor);
    EXPECT_EQ(button.colors().disabledColor,
              NoInternetConnectionDetailsPanel::UnInteractableButtonColor);
    ASSERT_TRUE(app::Tap(engine(), button));
    // One from the start-up check and one from this press.
    EXPECT_EQ(Events("InternetConnection_Regained"), 2);
    EXPECT_FALSE(InternetConnectionUIManager::PanelShown());
}

TEST_F(Watchdog, StartingOfflineShowsThePanelOverEverythingWithTheConfiguredTexts) {
    Start(3, true);
    EXPECT_EQ(Events("InternetConnection_PanelDisplayed"), 1);
    // The first check already fails, so there is no "connected" announcement as in an online
    // start.
    EXPECT_EQ(Events("InternetConnection_Regained"), 0);
    ASSERT_TRUE(InternetConnectionUIManager::PanelShown());
    auto* ui = engine::GameObject::FindObjectOfType<InternetConnectionUIManager>(true);
    // The largest signed 16-bit number, so no canvas with a 16-bit order can sort above it.
    EXPECT_EQ(ui->internetConnectionUICanvas->sortingOrder(), 32767);
    EXPECT_EQ(ui->defaultDetailsPanel->titleText->text(), "No Internet Connection");
    EXPECT_EQ(ui->defaultDetailsPanel->descriptionText->text(),
              "Please check your connection and tap continue to keep playing.");

    // A tap on a body goes nowhere while the panel is up; once it lifts, the same tap chooses it.
    auto* body = engine::GameObject::FindObjectOfType<SelectableBody>();
    ASSERT_NE(body, nullptr);
    engine::Transform* next =
        BodyUIController::Instance->cg_BodyPanel->transform().Find("NextButton");
    ASSERT_NE(next, nullptr);
    // The next button's opacity tells whether a body was chosen: below 1 before, full after. It is
    // read afresh at each call, after the same 0.6 s wait both times.
    auto alpha = [&] { return next->GetComponent<engine::CanvasGroup>()->alpha(); };
    app::Tap(engine(), *body);
    app::RunFor(engine(), 0.6);
    EXPECT_LT(alpha(), 1);

    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    app::RunFor(engine(), 1.1);
    ASSERT_TRUE(app::Tap(engine(), ContinueButton()));
    EXPECT_FALSE(InternetConnectionUIManager::PanelShown());
    app::Tap(engine(), *body);
    app::RunFor(engine(), 0.6);
    EXPECT_GE(alpha(), 1);
}

}  // namespace
