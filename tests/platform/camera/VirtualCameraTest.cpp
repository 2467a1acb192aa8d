/*
 * Runs virtual camera views in a real engine and checks the pose and field of view that reach the
 * main camera. The tests build views with MakeView, switch their game objects on and off and step
 * frames, while CameraBrain decides which view is live. The live view can be read straight after a
 * switch; the main camera's pose is read after stepping frames. Frames last 1/8 s, so blend
 * positions can be worked out exactly.
 */
#include <gtest/gtest.h>

#include "platform/camera/Camera.h"
#include "platform/camera/CameraBrain.h"
#include "platform/camera/VirtualCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

// Compares axis by axis with an absolute tolerance, because blended poses carry float rounding. A
// failure is reported at these lines, not at the caller's.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// 8 frames a second: a blend of one second takes exactly eight frames.
class VirtualCameraTest : public ::testing::Test {
  protected:
    VirtualCameraTest() {
        engine_.SetFrameRate(8);
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        main_ = go->AddComponent<Camera>();
        target_ = GameObject::Create("Fighter");
    }

    // The object is switched on or off before the component is added, so an inactive view stays
    // disabled until the test activates it. An active one is enabled by AddComponent, before
    // blendTime and priority are set here, so the brain has to use the values as they stand later,
    // not those at enabling.
    VirtualCamera* MakeView(const char* name, bool active, float blendTime, int priority = 10) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        auto* view = go->AddComponent<VirtualCamera>();
        view->blendTime = blendTime;
        view->priority = priority;
        return view;
    }

    CameraBrain& brain() { return engine_.Service<CameraBrain>(); }
    Vector3 mainPosition() const { return main_->transform().position(); }

    // Declared first, so the engine exists before the constructor body creates objects in it. The
    // raw pointers below own nothing.
    Engine engine_;
    Camera* main_ = nullptr;
    GameObject* target_ = nullptr;
};

TEST_F(VirtualCameraTest, ActivatedViewGoesLiveBlendsInOverItsBlendTimeThenFollows) {
    VirtualCamera* craft = MakeView("CraftBodySelect", true, 0);
    craft->transform().SetPosition({0, 5, -5});
    craft->fieldOfView = 40;
    engine_.Step();
    // The first view is cut to.
    ExpectNear(mainPosition(), {0, 5, -5});
    EXPECT_FLOAT_EQ(main_->fieldOfView, 40);

    VirtualCamera* fight = MakeView("FightCloseCamera", false, 1);
    fight->follow = &target_->transform();
    fight->followOffset = {0, 2, -8};
    fight->fieldOfView = 60;
    target_->transform().SetPosition({10, 0, 0});
    fight->gameObject().SetActive(true);
    // No frame has run since SetActive, so the change of live view must show at once, even though
    // the picture has yet to blend.
    EXPECT_TRUE(fight->isLive());
    EXPECT_FALSE(craft->isLive());

    // The destination is the target's position plus the offset: {10, 0, 0} + {0, 2, -8}.
    const Vector3 from{0, 5, -5}, to{10, 2, -8};
    struct Checkpoint {
        int frames;   // frames since the activation, this one included
        float eased;  // 3t² − 2t³ at t = frames / 8
    };
    int run = 0;
    for (Checkpoint c : {Checkpoint{1, 0.04296875f}, {4, 0.5f}, {7, 0.95703125f}}) {
        // Runs only the frames missing since the last checkpoint: 1, then 3, then 3. At frame 1, t
        // = 0.125 gives 3/64 - 2/512 = 0.04296875, so x is about 0.43 and the field of view about
        // 40.86.
        engine_.RunFrames(c.frames - run);
        run = c.frames;
        ExpectNear(mainPosition(), Vector3::LerpUnclamped(from, to, c.eased));
        EXPECT_NEAR(main_->fieldOfView, 40 + 20 * c.eased, 1e-3f);
        EXPECT_TRUE(brain().isBlending());
    }
    // The eighth frame brings t to 1, which must both land on the target pose and end the blend.
    engine_.Step();
    ExpectNear(mainPosition(), to);
    EXPECT_FALSE(brain().isBlending());

    // Once live it follows its target every frame.
    target_->transform().SetPosition({-3, 1, 4});
    engine_.Step();
    ExpectNear(mainPosition(), {-3, 3, -4});
}

TEST_F(VirtualCameraTest, TargetMovingDuringTheBlendIsTracked) {
    MakeView("Craft", true, 0)->transform().SetPosition({0, 0, 0});
    engine_.Step();
    VirtualCamera* fight = MakeView("Fight", false, 0.5f);
    fight->follow = &target_->transform();
    fight->followOffset = {0, 0, 0};
    fight->gameObject().SetActive(true);
    // Half a second is four frames, and the target moves one unit before each. A destination fixed
    // at activation would end at x = 0 instead of 4.
    for (int i = 0; i < 4; ++i) {
        target_->transform().Translate({1, 0, 0});
        engine_.Step();
    }
    ExpectNear(mainPosition(), {4, 0, 0});
}

TEST_F(VirtualCameraTest, LookAtTurnsTheViewTowardsItsTarget) {
    VirtualCamera* view = MakeView("Orbit", true, 0);
    view->transform().SetPosition({0, 0, -10});
    view->lookAt = &target_->transform();
    target_->transform().SetPosition({10, 0, 0});
    engine_.Step();
    // From {0, 0, -10} to {10, 0, 0} the direction is {10, 0, 10}, so forward is about {0.707, 0,
    // 0.707}.
    ExpectNear(main_->transform().forward(), Vector3{1, 0, 1}.normalized());
}

TEST_F(VirtualCameraTest, MostRecentActivationWinsAndPriorityOrdersOneFrame) {
    // Enabled in the same frame: the higher priority is live, whatever the order.
    VirtualCamera* high = MakeView("High", true, 0, 20);
    VirtualCamera* low = MakeView("Low", true, 0, 5);
    VirtualCamera* late = MakeView("Late", false, 0, 0);
    engine_.Step();
    EXPECT_EQ(brain().liveCamera(), high);

    // A later activation wins even at a lower priority.
    late->gameObject().SetActive(true);
    EXPECT_EQ(brain().liveCamera(), late);
    // Ends the frame, so that the views enabled below count as later activations than Late's.
    engine_.Step();

    // Switching the live view off falls back to the most recent of the rest.
    late->gameObject().SetActive(false);
    EXPECT_EQ(brain().liveCamera(), high);
    high->gameObject().SetActive(false);
    EXPECT_EQ(brain().liveCamera(), low);

    // Equal priorities in one frame: the one enabled last.
    VirtualCamera* a = MakeView("A", false, 0);
    VirtualCamera* b = MakeView("B", false, 0);
    b->gameObject().SetActive(true);
    a->gameObject().SetActive(true);
    EXPECT_EQ(brain().liveCamera(), a);
}

TEST_F(VirtualCameraTest, SwitchingViewsBackAndForthEachFrameBlendsFromWhereTheCameraIs) {
    VirtualCamera* close = MakeView("Close", true, 1);
    close->transform().SetPosition({0, 0, 0});
    VirtualCamera* away = MakeView("Away", false, 1);
    away->transform().SetPosition({8, 0, 0});
    engine_.Step();
    // For a moment no view is live. The blend to Away must still start from the main camera's
    // pose, x = 0.
    close->gameObject().SetActive(false);
    away->gameObject().SetActive(true);
    engine_.RunFrames(4);  // halfway: x = 4
    ExpectNear(mainPosition(), {4, 0, 0});
    away->gameObject().SetActive(false);
    close->gameObject().SetActive(true);
    // The new blend starts at x = 4, not at Away's own 8, so half of it leaves x = 2. Starting
    // from 8 would give 4 and show as a jump.
    engine_.RunFrames(4);  // halfway back from 4
    ExpectNear(mainPosition(), {2, 0, 0});
    engine_.RunFrames(4);
    ExpectNear(mainPosition(), {0, 0, 0});

    // With no view left, the main camera stays where game code puts it.
    close->gameObject().SetActive(false);
    main_->transform().SetPosition({1, 1, 1});
    engine_.Step();
    ExpectNear(mainPosition(), {1, 1, 1});
}

}  // namespace
