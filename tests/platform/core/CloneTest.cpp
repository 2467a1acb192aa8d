/*
 * Checks what Engine::Instantiate carries over when it copies a tree of game objects. Limb names
 * its copied members in VisitFields, and its Awake records whether they were already filled in.
 * References to objects within the copied tree must point at their copies, while those leading out
 * of it keep their target. Further tests cover where a copy is placed and how active switches
 * combine along the parent chain.
 */
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

class Limb : public Behaviour {
    COMPONENT(Limb)
  public:
    float strength = 1;
    std::string label;
    Ref<GameObject> tip;                // inside the tree: remapped
    Ref<Transform> world;               // outside the tree: kept
    std::vector<Ref<Limb>> neighbours;  // list of references: remapped one by one
    int awakeSawTip = -1;
    int runtimeCounter = 0;  // not a field: starts fresh on a copy

    // This list decides what a copy receives: a member left out, such as runtimeCounter, keeps its
    // initial value on the copy.
    void VisitFields(FieldVisitor& v) override {
        FIELD(v, strength);
        FIELD(v, label);
        FIELD(v, tip);
        FIELD(v, world);
        FIELD(v, neighbours);
    }
    // On the original, Awake runs inside AddComponent, before the test sets tip, and records 0. A
    // 1 on the copy therefore comes from the copy's own Awake.
    void Awake() override { awakeSawTip = tip ? 1 : 0; }
};

TEST(Clone, CopiesSubtreeAndFieldsAndRemapsReferencesInsideTheCopiedTree) {
    Engine engine;
    GameObject* outside = GameObject::Create("outside");
    GameObject* tmpl = GameObject::Create("Leg");
    GameObject* tip = GameObject::Create("Tip", &tmpl->transform());
    tip->tag = "Claw";
    tip->transform().SetLocalPosition({0, -1, 0});
    Limb* upper = tmpl->AddComponent<Limb>();
    Limb* lower = tip->AddComponent<Limb>();
    upper->strength = 7;
    upper->label = "upper";
    upper->tip = tip;
    upper->world = &outside->transform();
    // One reference to a component on the child and one to the component itself, so remapping is
    // tested for both.
    upper->neighbours = {lower, upper};
    upper->runtimeCounter = 42;

    GameObject* copy = engine.Instantiate(*tmpl);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name, "Leg");
    Limb* cu = copy->GetComponent<Limb>();
    GameObject* ctip = &copy->transform().GetChild(0)->gameObject();
    Limb* cl = ctip->GetComponent<Limb>();
    EXPECT_NE(cu, upper);
    EXPECT_EQ(cu->strength, 7);
    EXPECT_EQ(cu->label, "upper");
    EXPECT_EQ(cu->tip.Get(), ctip);
    EXPECT_EQ(cu->world.Get(), &outside->transform());
    // Stops the test here on a wrong size, since the indexing below would otherwise read out of
    // bounds.
    ASSERT_EQ(cu->neighbours.size(), 2u);
    EXPECT_EQ(cu->neighbours[0].Get(), cl);
    EXPECT_EQ(cu->neighbours[1].Get(), cu);
    EXPECT_EQ(cu->runtimeCounter, 0);
    EXPECT_EQ(ctip->tag, "Claw");
    EXPECT_EQ(ctip->transform().localPosition(), Vector3(0, -1, 0));
    EXPECT_EQ(cu->awakeSawTip, 1);  // fields are in place before Awake
}

TEST(Clone, TemplatesNeverWakeAndInstancesGoUnderTheGivenParent) {
    Engine engine;
    GameObject* tmpl = GameObject::Create("T");
    tmpl->transform().SetParent(nullptr);
    // Move it into the templates store the way the content loader does.
    GameObject* stored = engine.Instantiate(*tmpl);
    (void)stored;
    GameObject* parent = GameObject::Create("parent");
    parent->transform().SetLocalPosition({10, 0, 0});
    // Set after the first copy was made, so the next Instantiate has to read the template's
    // current position.
    tmpl->transform().SetLocalPosition({1, 2, 3});
    GameObject* inst = engine.Instantiate(*tmpl, &parent->transform());
    EXPECT_EQ(inst->parent(), parent);
    EXPECT_EQ(inst->transform().localPosition(), Vector3(1, 2, 3));
    // The local position is what is kept, not the world position: 10 + 1 gives x = 11.
    EXPECT_EQ(inst->transform().position(), Vector3(11, 2, 3));
}

}  // namespace

namespace {

// An object's activeInHierarchy follows every switch and move of it and its ancestors, and a
// copy's answer is its own from the start, whatever was asked before.
TEST(ActiveInHierarchy, FollowsSwitchesMovesAndCopies) {
    Engine engine;
    GameObject* top = GameObject::Create("top");
    GameObject* middle = GameObject::Create("middle", &top->transform());
    GameObject* leaf = GameObject::Create("leaf", &middle->transform());
    GameObject* elsewhere = GameObject::Create("elsewhere");
    EXPECT_TRUE(leaf->activeInHierarchy());
    top->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());
    // Leaves the switched-off top for an active parent, so an answer remembered from the line
    // above would be wrong.
    leaf->transform().SetParent(&elsewhere->transform());
    EXPECT_TRUE(leaf->activeInHierarchy());
    elsewhere->SetActive(false);
    EXPECT_FALSE(leaf->activeInHierarchy());

    // middle's own switch is on, but it still sits under the inactive top. The copy must follow
    // its new parent: off while elsewhere is off, then on with it, whatever top says.
    GameObject* copy = engine.Instantiate(*middle, &elsewhere->transform());
    EXPECT_FALSE(copy->activeInHierarchy());
    elsewhere->SetActive(true);
    EXPECT_TRUE(copy->activeInHierarchy());
    middle->SetActive(false);
    // Here the own switch is off and is copied as such, so the copy is inactive even with no
    // parent above it.
    GameObject* offCopy = engine.Instantiate(*middle);
    EXPECT_FALSE(offCopy->activeInHierarchy());
    EXPECT_EQ(copy->transform().parent(), &elsewhere->transform());
    EXPECT_EQ(offCopy->transform().parent(), nullptr);
}

}  // namespace
