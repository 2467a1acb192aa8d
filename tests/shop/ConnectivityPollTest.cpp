// The shop's connectivity poll: from level 5 on it follows the device's reachability once a
// second, and it stops at the fight.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "platform/device/Reachability.h"
#include "shop/StoreObjectController.h"
#include "tests/core/GameFixture.h"

using engine::NetworkReachability;
using engine::Reachability;

namespace {

class ConnectivityPollTest : public GameFixture {
  protected:
    ~ConnectivityPollTest() override {
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    }

    StoreObjectController* Store(int levelShow) {
        Data::SetLevelShow(levelShow);
        auto* store = engine::GameObject::Create("Store")->AddComponent<StoreObjectController>();
        engine.Step();
        return store;
    }
};

TEST_F(ConnectivityPollTest, TheFlagFollowsTheNetworkOnceASecondFromLevelFive) {
    struct Case {
        int levelShow;
        bool polls;
    };
    for (const Case c : {Case{3, false}, Case{4, false}, Case{5, true}, Case{12, true}}) {
        SCOPED_TRACE(c.levelShow);
        Reachability::Set(NetworkReachability::NotReachable);
        StoreObjectController* store = Store(c.levelShow);
        // The first check runs on the first frame.
        EXPECT_EQ(store->IsInternet, !c.polls);

        Reachability::Set(NetworkReachability::ReachableViaCarrierDataNetwork);
        engine.RunSeconds(0.5);
        EXPECT_EQ(store->IsInternet, !c.polls);  // the next turn is a second after the first
        engine.RunSeconds(0.6);
        EXPECT_TRUE(store->IsInternet);

        Reachability::Set(NetworkReachability::NotReachable);
        engine.RunSeconds(1.0);
        EXPECT_EQ(store->IsInternet, !c.polls);

        // The fight ends the poll at its next turn: the flag no longer moves.
        store->IsFight = true;
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        engine.RunSeconds(3);
        EXPECT_EQ(store->IsInternet, !c.polls);
        engine::GameObject::Destroy(&store->gameObject());
        engine.Step();
    }
}

}  // namespace
