// The fight-start hint: shown at least 3 s, faded out and gone a second after the first move.
#include <gtest/gtest.h>

#include "crafting/FingerTutorial.h"
#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "tests/core/GameFixture.h"

namespace {

class FingerTutorialTest : public GameFixture {};

TEST_F(FingerTutorialTest, TheHintClosesASecondAfterATouchAndNeverBeforeThreeSeconds) {
    struct Case {
        double touchAt;  // seconds after the hint appeared; negative: never
        double closedBy;
    };
    const Case cases[] = {{0.5, 4.0}, {2.9, 4.0}, {5.0, 6.0}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.touchAt);
        auto* go = engine::GameObject::Create("FingerHint");
        go->AddComponent<FingerTutorial>();
        engine.Step();
        double t = 0;
        if (c.touchAt >= 0) {
            engine.RunSeconds(c.touchAt);
            t = c.touchAt;
            // A press and release within one frame still counts.
            engine.input().FeedPointerDown({100, 100});
            engine.Step();
            engine.input().FeedPointerUp({100, 100});
            engine.Step();
            t += 2.0 / 60;
            // Stops 0.1 s before the expected close and then runs 0.2 s across it, so the hint
            // must vanish inside that window. The two frames of the press, at 60 per second, are
            // already counted in t.
            engine.RunSeconds(c.closedBy - t - 0.1);
            EXPECT_TRUE(go->activeSelf());
            engine.RunSeconds(0.2);
            EXPECT_FALSE(go->activeSelf());
        } else {
            // Without input the hint stays, so closedBy is unused for this case.
            engine.RunSeconds(10);
            EXPECT_TRUE(go->activeSelf());
        }
        engine::GameObject::Destroy(go);
        engine.Step();
    }
}

TEST_F(FingerTutorialTest, AHeldSteeringKeyFadesTheHintOutOverItsLastSecond) {
    auto* go = engine::GameObject::Create("FingerHint");
    auto* group = go->AddComponent<engine::CanvasGroup>();
    go->AddComponent<FingerTutorial>();
    engine.input().FeedKey(engine::KeyCode::RightArrow, true);
    engine.RunSeconds(3.5);
    EXPECT_TRUE(go->activeSelf());
    // The key is down from the start, so the fade spans 3 to 4 s and alpha is near 0.5 at 3.5 s.
    EXPECT_GT(group->alpha(), 0.2f);
    EXPECT_LT(group->alpha(), 0.8f) << "half way through its fade";
    engine.RunSeconds(0.6);
    EXPECT_FALSE(go->activeSelf());
}

}  // namespace
