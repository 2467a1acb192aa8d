/*
 * Checks how the connection controller behaves when it cannot read its settings and when a second
 * controller appears. Tests subscribe to its status event, call the check and look at the events
 * raised, the log and the analytics events. The network is set to unreachable throughout, so a
 * "connected" answer can come only from the check being switched off. Reachability and the SDK's
 * static state are shared by the whole process, so the fixture resets them after each test.
 */
#include <gtest/gtest.h>

#include "monetization/ads/CorvelSDKBehaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "platform/sdk/ServiceEventLog.h"
#include "services/InternetConnectionController.h"

namespace Corvel {
namespace {

using engine::NetworkReachability;
using engine::Reachability;

class ControllerTest : public ::testing::Test {
  protected:
    ControllerTest() { Reachability::Set(NetworkReachability::NotReachable); }
    ~ControllerTest() override {
        // This body runs before engine_ and log_ are destroyed, so the static state is cleared
        // while the engine still exists.
        CorvelSDKBehaviour::ClearStaticState();
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }
    // Adds up both announcements, so a sum of 0 proves that neither was sent.
    static int Announced() {
        auto& log = engine::sdk::ServiceEventLog::Current();
        return log.Count("attribution", "InternetConnection_PanelDisplayed") +
               log.Count("attribution", "InternetConnection_Regained");
    }
    engine::Engine engine_;
    engine::LogCapture log_;
};

TEST_F(ControllerTest, WithoutTheSdkObjectTheCheckIsLoggedAndSkipped) {
    // The first call creates the controller on an object of its own, and later calls return the
    // same one.
    InternetConnectionController* c = InternetConnectionController::Instance();
    int raised = 0;
    c->OnInternetConnectionStatusChanged.Add([&](bool) { ++raised; });
    c->CheckInternetConnection();
    EXPECT_TRUE(
        log_.Contains(engine::LogLevel::Error, "Settings or CorvelSDKBehaviour Instance is null"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(c->gameObject().name, "InternetConnectionController (Singleton)");
    EXPECT_EQ(InternetConnectionController::Instance(), c);
}

// An SDK object whose test group never came: no switches to read, so the check is off.
TEST_F(ControllerTest, BeforeTheTestGroupIsKnownTheCheckCountsAsOff) {
    // Adding the component sets Instance at once, which is why it can be used on the next line
    // without running a frame.
    engine::GameObject::Create("CorvelSDK")->AddComponent<CorvelSDKBehaviour>();
    ASSERT_FALSE(CorvelSDKBehaviour::Instance->testGroupKnown());
    InternetConnectionController* c = InternetConnectionController::Instance();
    std::vector<bool> raised;
    c->OnInternetConnectionStatusChanged.Add([&](bool connected) { raised.push_back(connected); });
    c->CheckInternetConnection();
    c->CheckInternetOnInitialization();
    // The two checks together raise a single event, and it says connected although the network is
    // unreachable. The last known status stays empty, because nothing was actually measured.
    EXPECT_EQ(raised, std::vector<bool>{true});
    EXPECT_TRUE(c->IsInternetConnected());
    EXPECT_FALSE(c->lastKnownConnectionStatus().has_value());
    EXPECT_EQ(Announced(), 0);
}

TEST_F(ControllerTest, ASecondControllerRemovesItself) {
    InternetConnectionController* first = InternetConnectionController::Instance();
    engine::GameObject* second = engine::GameObject::Create("Another");
    second->AddComponent<InternetConnectionController>();
    // The removal takes effect when a frame runs. The whole object goes, not just the extra
    // component, and the first controller stays in charge.
    engine_.Step();
    EXPECT_EQ(InternetConnectionController::Instance(), first);
    EXPECT_EQ(engine::GameObject::Find("Another"), nullptr);
}

}  // namespace
}  // namespace Corvel
