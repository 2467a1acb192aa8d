/*
 * Drives Animator through a running Engine and checks parameters, transitions, clip sampling,
 * events, controller swaps, cloning and loading from content. A typical test builds and registers
 * a controller, gives it to an animator on a "Leg" object with an "Arm" child, steps the engine,
 * then looks at the child's pose, the current state or the captured log. Time moves only when a
 * test steps the engine, so the expected values are frame counts turned into clip time. Event
 * tests add a component that receives the messages, and the content tests at the end replace the
 * real content source with small stubs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

using namespace engine;

namespace {

// Records the animation events it receives, with the frame they arrived in.
class EventRecorder final : public Behaviour {
    COMPONENT(EventRecorder)
  public:
    std::vector<std::pair<std::string, int64_t>> received;
    // HandleMessage returns false for a name outside this list, which leaves that message
    // unhandled.
    std::vector<std::string> accepts = {"Step", "Start"};
    bool HandleMessage(std::string_view message) override {
        for (const auto& a : accepts)
            if (a == message) {
                // Stores a copy of the text, because a string_view does not keep the sender's
                // characters alive.
                received.emplace_back(std::string(message), Time::frameCount());
                return true;
            }
        return false;
    }
    int Count(std::string_view message) const {
        int n = 0;
        // The comparison yields 0 or 1, so the sum is the number of matching messages.
        for (const auto& r : received) n += r.first == message;
        return n;
    }
};

// Sends its animator back to the start on "Step"; counts "Start".
class Jumper final : public Behaviour {
    COMPONENT(Jumper)
  public:
    int starts = 0;
    bool HandleMessage(std::string_view m) override {
        // Calls back into the animator while it is still delivering its event, which is the
        // re-entrant case the jump test needs.
        if (m == "Step") GetComponent<Animator>()->Play("Hop", 0);
        if (m == "Start") ++starts;
        return true;
    }
};

// The default of 0 leaves a Bool or Trigger unset; a Float starts at the given value.
AnimatorParameter Param(std::string name, AnimatorParameterType type, float value = 0) {
    return {std::move(name), type, value};
}

// Turns the object at `path` from 0° to 90° about y between key 0 and key 1. The interpolation of
// the first key shapes the whole stretch; the last key's mode has no stretch after it. The path is
// relative to the animator's object, with "/" between levels.
AnimationClip TurnClip(float length, bool loop, KeyInterpolation interpolation,
                       std::string path = "Arm") {
    AnimationClip clip;
    clip.name = "Turn";
    clip.length = length;
    clip.loop = loop;
    clip.tracks.push_back(
        {std::move(path),
         TrackProperty::LocalRotation,
         {{0, {0, 0, 0}, interpolation}, {1, {0, 90, 0}, KeyInterpolation::Linear}}});
    return clip;
}

// 8 frames a second, so a clip one second long advances exactly 0.125 a frame.
class AnimatorTest : public ::testing::Test {
  protected:
    // Clears the log after the frame rate is set, so that tests can demand an empty or exact list
    // of messages.
    AnimatorTest() {
        engine_.SetFrameRate(8);
        log_.lines.clear();
    }

    // Builds the child before the controller is set, so the track path "Arm" has something to
    // find. Each call makes a new pair and points root_ and arm_ at it; objects from earlier calls
    // stay in the engine, which matters to tests that call this in a loop.
    Animator* MakeAnimated(std::shared_ptr<const AnimatorController> controller) {
        root_ = GameObject::Create("Leg");
        arm_ = GameObject::Create("Arm", &root_->transform());
        auto* animator = root_->AddComponent<Animator>();
        animator->SetController(std::move(controller));
        return animator;
    }

    float ArmYaw() const { return arm_->transform().localEulerAngles().y; }

    // Declared first, so it is built before the log capture and outlives it. The object pointers
    // below are not deleted by the fixture.
    Engine engine_;
    LogCapture log_;
    GameObject* root_ = nullptr;
    GameObject* arm_ = nullptr;
};

// Idle moves to Attack only when the trigger and `armed` hold together. The way back has no
// conditions and waits for the end of the clip instead, so Attack lasts as long as its 0.5 s clip.
std::shared_ptr<const AnimatorController> AttackController() {
    auto c = std::make_shared<AnimatorController>();
    c->name = "Head";
    c->parameters = {Param("Attack", AnimatorParameterType::Trigger),
                     Param("armed", AnimatorParameterType::Bool),
                     Param("Speed", AnimatorParameterType::Float, 1)};
    AnimatorState idle{"Idle", TurnClip(1, true, KeyInterpolation::Linear), 1, "", {}};
    idle.transitions.push_back(
        {"Attack", {{ConditionMode::If, "Attack", 0}, {ConditionMode::If, "armed", 0}}, false, 1});
    AnimatorState attack{"Attack", TurnClip(0.5f, false, KeyInterpolation::Linear), 1, "", {}};
    attack.transitions.push_back({"Idle", {}, true, 1});
    c->states = {idle, attack};
    return AnimatorController::Register(c);
}

TEST_F(AnimatorTest, ParametersStartAtTheControllersDefaultsAndKeepWhatIsSet) {
    Animator* a = MakeAnimated(AttackController());
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);
    EXPECT_FALSE(a->GetBool("armed"));
    a->SetFloat("Speed", -2.5f);
    // The controller does not declare "Lane"; setting it creates it on this animator, and
    // HasParameter then finds it. "Missing" is never set, so it is absent and reads as 0.
    a->SetInteger("Lane", 3);
    a->SetBool("armed", true);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), -2.5f);
    EXPECT_EQ(a->GetInteger("Lane"), 3);
    EXPECT_TRUE(a->GetBool("armed"));
    EXPECT_TRUE(a->HasParameter("Lane"));
    EXPECT_FALSE(a->HasParameter("Missing"));
    EXPECT_FLOAT_EQ(a->GetFloat("Missing"), 0);
}

// A parameter the controller does not declare still works, but warns once per controller and
// name, however many animators play that controller and however often it is used.
TEST_F(AnimatorTest, UndeclaredParameterWarnsOncePerControllerAndName) {
    auto controller = AttackController();
    Animator* first = MakeAnimated(controller);
    GameObject* other = GameObject::Create("Tail");
    // The clip animates "Arm". Without this child the second animator could add a missing-track
    // warning and upset the exact message list.
    GameObject::Create("Arm", &other->transform());
    Animator* second = other->AddComponent<Animator>();
    second->SetController(controller);

    first->SetFloat("Speed", 2);
    first->SetTrigger("Attack");
    EXPECT_FALSE(first->GetBool("armed"));
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.lines.empty()) << log_.Messages().front();

    first->SetFloat("FrogSpeed", 1);
    // Same controller and same name, so no second warning appears. The value belongs to the second
    // animator alone, which is why the first still reads 1 below.
    second->SetFloat("FrogSpeed", 0);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(first->GetFloat("FrogSpeed"), 1);
    first->SetBool("useEvent", true);
    EXPECT_FLOAT_EQ(second->GetFloat("Curve"), 0);
    const std::vector<std::string> expected = {
        "Animator on 'Leg': controller \"Head\" declares no parameter \"FrogSpeed\"",
        "Animator on 'Leg': controller \"Head\" declares no parameter \"useEvent\"",
        "Animator on 'Tail': controller \"Head\" declares no parameter \"Curve\""};
    // Six uses of "FrogSpeed" or "useEvent" and one of "Curve" leave three lines, each naming the
    // animator that used the name first.
    EXPECT_EQ(log_.Messages(), expected);

    // Another controller keeps its own count.
    auto wing = std::make_shared<AnimatorController>();
    wing->name = "Wing";
    wing->states = {{"Flap", TurnClip(1, true, KeyInterpolation::Linear), 1, "", {}}};
    second->SetController(AnimatorController::Register(wing));
    second->SetFloat("FrogSpeed", 1);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Animator on 'Tail': controller \"Wing\" declares no parameter "
                              "\"FrogSpeed\""));
    // The three earlier lines plus one for "Wing": the same name warns again because the
    // controller is a different one.
    EXPECT_EQ(log_.lines.size(), 4u);
}

TEST_F(AnimatorTest, TriggerWaitsForItsTransitionAndIsConsumedByIt) {
    Animator* a = MakeAnimated(AttackController());
    engine_.Step();
    a->SetTrigger("Attack");
    engine_.RunFrames(3);
    // The other condition fails: the trigger stays set and nothing moves on.
    EXPECT_TRUE(a->IsInState("Idle"));
    // GetBool on a trigger tells whether it is still pending; reading it does not consume it.
    EXPECT_TRUE(a->GetBool("Attack"));

    a->SetBool("armed", true);
    engine_.Step();
    EXPECT_TRUE(a->IsInState("Attack"));
    EXPECT_FALSE(a->GetBool("Attack"));

    // The attack clip (0.5 s, no loop) ends after 4 frames; its exit transition follows.
    engine_.RunFrames(3);
    EXPECT_TRUE(a->IsInState("Attack"));
    engine_.RunFrames(2);
    EXPECT_TRUE(a->IsInState("Idle"));
    // Without a new trigger it stays idle even though `armed` still holds.
    engine_.RunFrames(4);
    EXPECT_TRUE(a->IsInState("Idle"));

    a->SetTrigger("Attack");
    // The reset comes before the next frame tests the conditions, so the trigger has no effect
    // although `armed` is still true.
    a->ResetTrigger("Attack");
    engine_.Step();
    EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, NumericConditionsCompareWithTheirThreshold) {
    struct Case {
        ConditionMode mode;
        float threshold;
        float value;
        bool moves;
    };
    // The rows that sit on the threshold show that Greater and Less are strict: 0.5 against 0.5
    // passes neither. IfNot treats the number as a truth value, so 0 moves on and 1 does not.
    const Case cases[] = {
        {ConditionMode::Greater, 0.5f, 0.6f, true}, {ConditionMode::Greater, 0.5f, 0.5f, false},
        {ConditionMode::Less, 0.5f, 0.4f, true},    {ConditionMode::Less, 0.5f, 0.5f, false},
        {ConditionMode::Equals, 2, 2, true},        {ConditionMode::Equals, 2, 3, false},
        {ConditionMode::NotEqual, 2, 3, true},      {ConditionMode::NotEqual, 2, 2, false},
        {ConditionMode::IfNot, 0, 0, true},         {ConditionMode::IfNot, 0, 1, false},
    };
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Numeric";
        AnimatorState from{"From", TurnClip(1, true, KeyInterpolation::Linear), 1, "", {}};
        from.transitions.push_back({"To", {{c.mode, "x", c.threshold}}, false, 1});
        controller->states = {from, {"To", {}, 1, "", {}}};
        Animator* a = MakeAnimated(AnimatorController::Register(controller));
        // "x" is not declared by the controller, so it works with a warning that this test does
        // not check.
        a->SetFloat("x", c.value);
        // One frame is enough, because the transition has a condition but does not wait for the
        // clip to end.
        engine_.Step();
        EXPECT_EQ(a->IsInState("To"), c.moves)
            << "mode " << static_cast<int>(c.mode) << " value " << c.value;
    }
}

// Checks sampled angles against hand-worked values. For Smooth after 2 frames, t is 0.25, so 3 ×
// 0.0625 − 2 × 0.015625 = 0.15625 and the yaw is about 14.06°, behind the 22.5° of Linear. At t =
// 0.5 both give 45°.
TEST_F(AnimatorTest, ClipTurnsTheChildAtKnownNormalizedTimes) {
    struct Case {
        KeyInterpolation interpolation;
        int frames;
        float yaw;
    };
    // Linear: 90° × t. Smooth: 90° × (3t² − 2t³). One frame is t += 0.125.
    const Case cases[] = {
        {KeyInterpolation::Linear, 2, 22.5f}, {KeyInterpolation::Linear, 4, 45.0f},
        {KeyInterpolation::Linear, 6, 67.5f}, {KeyInterpolation::Smooth, 2, 90.0f * 0.15625f},
        {KeyInterpolation::Smooth, 4, 45.0f}, {KeyInterpolation::Smooth, 6, 90.0f * 0.84375f}};
    for (const Case& c : cases) {
        auto controller = std::make_shared<AnimatorController>();
        controller->name = "Turn";
        // The arm sits two levels down here, so the lookup has to follow the path through "Body"
        // rather than test direct children only.
        controller->states = {{"Turn", TurnClip(1, true, c.interpolation, "Body/Arm"), 1, "", {}}};
        root_ = GameObject::Create("Leg");
        GameObject* body = GameObject::Create("Body", &root_->transform());
        arm_ = GameObject::Create("Arm", &body->transform());
        root_->AddComponent<Animator>()->SetController(AnimatorController::Register(controller));
        engine_.RunFrames(c.frames);
        EXPECT_NEAR(ArmYaw(), c.yaw, 1e-3f) << c.frames << " frames";
        // The animator's own object is not animated by a child track.
        EXPECT_NEAR(root_->transform().localEulerAngles().y, 0.0f, 1e-4f);
    }
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(AnimatorTest, MissingTrackPathIsReportedOnceAndSkipped) {
    auto controller = std::make_shared<AnimatorController>();
    controller->name = "Broken";
    controller->states = {{"Turn", TurnClip(1, true, KeyInterpolation::Linear, "Tail"), 1, "", {}}};
    MakeAnimated(AnimatorController::Register(controller));
    // Ten frames are more than one loop of eight, so a warning repeated every frame or every loop
    // would show up in the count.
    engine_.RunFrames(10);
    EXPECT_EQ(log_.lines.size(), 1u);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Animator on 'Leg': clip \"Turn\" animates "
                              "\"Tail\", which is not below it"));
}

class AnimatorEventTest : public AnimatorTest {
  protected:
    // A one-second looping clip whose playback rate is scaled by the "Speed" parameter. "Curve"
    // rises from 0 to 1 over the clip, so reading it as a parameter gives the position within the
    // loop.
    std::shared_ptr<const AnimatorController> Stepping() {
        auto c = std::make_shared<AnimatorController>();
        c->name = "Hop";
        c->parameters = {Param("Speed", AnimatorParameterType::Float, 1)};
        AnimationClip clip = TurnClip(1, true, KeyInterpolation::Linear);
        clip.curves.push_back({"Curve", {{0, 0}, {1, 1}}});
        clip.events = {{0.5f, "Step"}, {0.0f, "Start"}};  // out of order on purpose
        c->states = {{"Hop", clip, 1, "Speed", {}}};
        return AnimatorController::Register(c);
    }
};

TEST_F(AnimatorEventTest, EventFiresOncePerLoopOnTheAnimatorsObjectOnly) {
    Animator* a = MakeAnimated(Stepping());
    auto* onObject = root_->AddComponent<EventRecorder>();
    auto* onChild = arm_->AddComponent<EventRecorder>();
    // Entering the state fires "Start" in frame 1. The time then grows by 0.125 a frame: 0.5 in
    // frame 4, 1.0 in frame 8 and 3.0 in frame 24, where "Start" fires for the fourth time.
    // normalizedTime keeps counting whole loops instead of wrapping to 0.
    engine_.RunFrames(24);  // three loops
    const std::vector<std::pair<std::string, int64_t>> expected = {
        {"Start", 1},  {"Step", 4},  {"Start", 8}, {"Step", 12},
        {"Start", 16}, {"Step", 20}, {"Start", 24}};
    EXPECT_EQ(onObject->received, expected);
    EXPECT_TRUE(onChild->received.empty());
    EXPECT_NEAR(a->normalizedTime(), 3.0, 1e-9);
    EXPECT_TRUE(log_.lines.empty());
}

TEST_F(AnimatorEventTest, NegativeSpeedPlaysBackwardsAndStillFiresEachEventOncePerLoop) {
    Animator* a = MakeAnimated(Stepping());
    auto* recorder = root_->AddComponent<EventRecorder>();
    a->SetFloat("Speed", -1);
    engine_.RunFrames(2);
    // Two frames at speed −1 bring the time to −0.25, which wraps to 0.75 within the loop: 0.75 ×
    // 90° = 67.5°, and the curve reads 0.75.
    EXPECT_NEAR(ArmYaw(), 67.5f, 1e-3f);
    EXPECT_NEAR(a->GetFloat("Curve"), 0.75f, 1e-6f);
    engine_.RunFrames(14);  // back to -2: two full loops backwards
    // The playhead crosses "Step" at −0.5 and at −1.5.
    EXPECT_EQ(recorder->Count("Step"), 2);
    EXPECT_EQ(recorder->Count("Start"), 3);  // on entry, then at -1 and -2

    // At speed 0 the pose holds and no event repeats, even though frames go on passing.
    a->SetFloat("Speed", 0);
    const float still = ArmYaw();
    engine_.RunFrames(5);
    EXPECT_FLOAT_EQ(ArmYaw(), still);
    EXPECT_EQ(recorder->Count("Step"), 2);
}

TEST_F(AnimatorEventTest, EventWithoutReceiverIsReported) {
    MakeAnimated(Stepping());
    // Four frames reach 0.5, where "Step" fires. No component on the object handles messages here.
    engine_.RunFrames(4);
    EXPECT_TRUE(log_.Contains(LogLevel::Warning,
                              "Animator on 'Leg': animation event \"Step\" has no receiver"));
}

// Jumper calls Play from inside the event, so the rest of that frame's advance must be dropped. If
// the sweep carried on, the time would end at 0.5 instead of 0.
TEST_F(AnimatorEventTest, HandlerThatJumpsStateStopsTheRestOfTheSweep) {
    Animator* a = MakeAnimated(Stepping());
    auto* jumper = root_->AddComponent<Jumper>();
    a->speed = 4;  // half a loop a frame: each frame reaches 0.5, which sends it back to 0
    engine_.RunFrames(3);
    // Every frame starts at 0 (entry: Start fires) and stops at Step's jump.
    EXPECT_EQ(jumper->starts, 3);
    EXPECT_NEAR(a->normalizedTime(), 0.0, 1e-9);
}

TEST_F(AnimatorTest, ControllerSwapRestartsWithTheNewDefaults) {
    Animator* a = MakeAnimated(AttackController());
    a->SetBool("armed", true);
    engine_.RunFrames(2);
    // The yaw the old clip leaves behind, kept to show that a swap does not put the arm back.
    const float yaw = ArmYaw();

    // The same controller again is not a swap.
    a->SetController(a->runtimeAnimatorController());
    EXPECT_TRUE(a->GetBool("armed"));

    auto other = std::make_shared<AnimatorController>();
    other->name = "Wing";
    other->parameters = {Param("WingSpeed", AnimatorParameterType::Float, 0.5f)};
    AnimationClip flap;
    flap.name = "Flap";
    flap.tracks.push_back({"Arm", TrackProperty::LocalPosition, {{0, {0, 0, 0}}, {1, {0, 8, 0}}}});
    other->states = {{"Flap", flap, 1, "WingSpeed", {}}};
    a->SetController(AnimatorController::Register(other));
    // The new controller's state is entered at once, without waiting for a frame.
    EXPECT_TRUE(a->IsInState("Flap"));
    EXPECT_FALSE(a->HasParameter("armed"));
    EXPECT_FLOAT_EQ(a->GetFloat("WingSpeed"), 0.5f);

    engine_.RunFrames(2);  // 2 × 0.125 × 0.5
    // The time is 0.125, and 0.125 of the 8 units of travel is 1.
    EXPECT_NEAR(arm_->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ArmYaw(), yaw);  // the old clip no longer turns it

    // A null controller stops playback: the arm stays where the last clip put it and the state
    // name becomes empty.
    a->SetController(nullptr);
    engine_.RunFrames(2);
    EXPECT_NEAR(arm_->transform().localPosition().y, 1.0f, 1e-5f);
    EXPECT_TRUE(a->currentStateName().empty());
}

TEST_F(AnimatorTest, DisabledOrInactiveAnimatorKeepsItsPose) {
    Animator* a = MakeAnimated(AttackController());
    engine_.RunFrames(2);
    a->SetEnabled(false);
    engine_.RunFrames(3);
    EXPECT_NEAR(ArmYaw(), 22.5f, 1e-3f);
    a->SetEnabled(true);
    // Playback resumes where it stopped. The three disabled frames add nothing, so this counts as
    // the third frame: 3 × 11.25° = 33.75°. Deactivating the object behaves the same, and the
    // fourth counted frame gives 45°.
    engine_.Step();
    EXPECT_NEAR(ArmYaw(), 33.75f, 1e-3f);
    root_->SetActive(false);
    engine_.RunFrames(3);
    root_->SetActive(true);
    engine_.Step();
    EXPECT_NEAR(ArmYaw(), 45.0f, 1e-3f);
}

TEST_F(AnimatorTest, CloneSharesTheControllerAndStartsItsOwnPlayback) {
    Animator* a = MakeAnimated(AttackController());
    a->speed = 2;
    a->SetBool("armed", true);
    engine_.RunFrames(2);
    // The copy takes over the controller and `speed`, but not what happened at run time: `armed`
    // is back at its default and the time starts at 0.
    GameObject* copy = engine_.Instantiate(*root_);
    auto* b = copy->GetComponent<Animator>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->runtimeAnimatorController(), a->runtimeAnimatorController());
    EXPECT_FLOAT_EQ(b->speed, 2);
    EXPECT_FALSE(b->GetBool("armed"));
    EXPECT_NEAR(b->normalizedTime(), 0.0, 1e-9);
    EXPECT_EQ(AnimatorController::Find("Head"), a->runtimeAnimatorController());
    EXPECT_EQ(AnimatorController::Find("Nothing"), nullptr);
}

}  // namespace

namespace {

// Just enough of a content value to read one controller field: a string or null.
class NameReader final : public FieldReader {
  public:
    explicit NameReader(const char* name) : name_(name) {}
    bool IsNull() const override { return name_ == nullptr; }
    bool IsBool() const override { return false; }
    bool IsNumber() const override { return false; }
    bool IsInteger() const override { return false; }
    bool IsString() const override { return name_ != nullptr; }
    bool IsArray() const override { return false; }
    bool IsObject() const override { return false; }
    bool AsBool() const override { return false; }
    double AsNumber() const override { return 0; }
    // Building a std::string from a null pointer is undefined, so null reads as empty text.
    std::string AsString() const override { return name_ ? name_ : ""; }
    size_t Size() const override { return 0; }
    // The interface wants a reference, so it returns itself; Size() is 0, so a reader that
    // respects it does not get here.
    const FieldReader& At(size_t) const override { return *this; }
    const FieldReader* Member(std::string_view) const override { return nullptr; }
    std::vector<std::string> MemberNames() const override { return {}; }

  private:
    // Borrowed, not copied: the text must outlive the reader. The tests pass string literals.
    const char* name_;
};

// Collects the reasons given for failed reads, in order. Deferred references are ignored and their
// callbacks never run, so only fields that resolve at once can be read with it.
class ErrorList final : public FieldReadContext {
  public:
    std::vector<std::string> errors;
    void Error(const FieldReader&, std::string reason) override { errors.push_back(reason); }
    void DeferReference(const FieldReader&, std::string, std::string,
                        std::function<bool(Object*)>) override {}
};

TEST_F(AnimatorTest, ContentNamesARegisteredController) {
    const auto head = AttackController();
    const FieldType& type = FieldTypeOf<std::shared_ptr<const AnimatorController>>();
    std::shared_ptr<const AnimatorController> slot;
    ErrorList ctx;
    type.read(&slot, NameReader("Head"), ctx);
    EXPECT_EQ(slot, head);
    // An unknown name adds an error and leaves the slot as it was. Null is a valid value: it
    // clears the slot and adds no error.
    type.read(&slot, NameReader("Tail"), ctx);
    EXPECT_EQ(slot, head);
    type.read(&slot, NameReader(nullptr), ctx);
    EXPECT_EQ(slot, nullptr);
    EXPECT_EQ(ctx.errors, std::vector<std::string>{"unknown animator controller \"Tail\""});

    // An animator whose field content set before it woke binds on waking.
    GameObject* go = GameObject::Create("Template");
    // Deactivated before the animator is added, so the component does not wake until
    // SetActive(true) below and the field can be filled first.
    go->SetActive(false);
    auto* a = go->AddComponent<Animator>();
    // The way content reaches it: through the listed fields.
    struct SetController final : FieldVisitor {
        ErrorList* ctx;
        void Visit(const char* name, void* field, const FieldType& t) override {
            if (std::string_view(name) == "controller") t.read(field, NameReader("Head"), *ctx);
        }
    } visitor;
    // `ctx` has no initial value, so it must be set before VisitFields reaches Visit.
    visitor.ctx = &ctx;
    a->VisitFields(visitor);
    EXPECT_FLOAT_EQ(a->GetFloat("Speed"), 1);  // the declared default before waking
    go->SetActive(true);
    // Waking enters the first state straight away; no frame has been run.
    EXPECT_TRUE(a->IsInState("Idle"));
}

}  // namespace
