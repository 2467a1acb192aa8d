/*
 * Loads two templates that refer to each other and checks where their references lead, both in the
 * templates and in copies made from them. A path inside a template must lead to the matching
 * object of the same copy, while a reference to another template keeps pointing at that template.
 * Both tests write the JSON files, load them through Content and then compare pointers. The
 * templates live in a scene of their own, where their components stay asleep.
 */
#include <gtest/gtest.h>

#include "tests/scenes/ContentFixture.h"

namespace scenes::test {
namespace {

using engine::GameObject;

// A creature whose references run across its own tree in every form the format allows.
constexpr const char* kCreature = R"({
  "name": "Creature", "tag": "Player", "layer": 3,
  "components": [{"type": "Holder", "fields": {"limb": "Body/LeftLeg", "spare": "Body/RightLeg:Limb",
                                               "label": "two legs"}}],
  "children": [{
    "name": "Body", "position": [0, 1, 2], "rotation": [0, 90, 0], "scale": 2,
    "children": [
      {"name": "LeftLeg", "components": [{"type": "Limb", "fields": {
         "length": 0.5, "segments": 3, "partner": "Body/RightLeg", "mirror": "Body/RightLeg",
         "anchor": "Body", "items": ["Body", ".", ""], "prefab": "@template:Claw"}}]},
      {"name": "RightLeg", "active": false, "scale": [1, 2, 3],
       "components": [{"type": "Limb", "enabled": false, "fields": {"mirror": "Body/LeftLeg:Limb"}}]}
    ]}]
})";

// Refers back to Creature: references between templates may form cycles.
constexpr const char* kClaw = R"({
  "name": "Claw",
  "components": [{"type": "Limb", "fields": {"prefab": "@template:Creature"}},
                 {"type": "Holder", "fields": {"limb": "@template:Claw:Limb"}}]
})";

// A path that leads nowhere gives null, so a test can assert on the result instead of crashing
// inside the helper.
GameObject* Child(GameObject& go, const char* path) {
    engine::Transform* t = go.transform().Find(path);
    return t ? &t->gameObject() : nullptr;
}

// Two copies are needed here: a reference that leaked into the template or the other copy could
// look right with one. Both go through the same checks, and afterwards the template is checked for
// side effects.
TEST_F(ContentTest, EachInstanceOfATemplateRefersIntoItsOwnCopy) {
    Write("templates/Creature.json", kCreature);
    Write("templates/parts/Claw.json", kClaw);
    Content content(registry_);
    ASSERT_EQ(content.Load(engine_, root_).Text(), "");
    GameObject* original = content.FindTemplate("Creature");
    ASSERT_NE(original, nullptr);
    EXPECT_EQ(original->scene(), &engine_.templates());

    GameObject* a = engine_.Instantiate(*original);
    GameObject* b = engine_.Instantiate(*original);
    for (GameObject* copy : {a, b}) {
        SCOPED_TRACE(copy == a ? "first copy" : "second copy");
        GameObject* body = Child(*copy, "Body");
        GameObject* left = Child(*copy, "Body/LeftLeg");
        GameObject* right = Child(*copy, "Body/RightLeg");
        ASSERT_TRUE(body && left && right);

        EXPECT_EQ(copy->tag, "Player");
        EXPECT_EQ(copy->layer, 3);
        EXPECT_EQ(body->transform().localPosition(), engine::Vector3(0, 1, 2));
        EXPECT_NEAR(body->transform().localEulerAngles().y, 90, 1e-3);
        // A single number in the file scales all three axes, so 2 becomes (2, 2, 2). The right leg
        // below uses the form with one number per axis.
        EXPECT_EQ(body->transform().localScale(), engine::Vector3(2, 2, 2));
        EXPECT_EQ(right->transform().localScale(), engine::Vector3(1, 2, 3));
        EXPECT_FALSE(right->activeSelf());

        auto* holder = copy->GetComponent<Holder>();
        auto* leftLimb = left->GetComponent<Limb>();
        auto* rightLimb = right->GetComponent<Limb>();
        ASSERT_TRUE(holder && leftLimb && rightLimb);
        EXPECT_EQ(holder->label, "two legs");
        // The path names an object but the field holds a Limb, so the component is looked up on
        // that object. The form "Body/RightLeg:Limb" on the next line names the component
        // outright.
        EXPECT_EQ(holder->limb.Get(), leftLimb);
        EXPECT_EQ(holder->spare.Get(), rightLimb);
        EXPECT_FLOAT_EQ(leftLimb->length, 0.5f);
        EXPECT_EQ(leftLimb->segments, 3);
        // partner and mirror hold the same text, "Body/RightLeg". The type of the field decides
        // what is bound: the object for one, its Limb for the other.
        EXPECT_EQ(leftLimb->partner.Get(), right);
        EXPECT_EQ(leftLimb->mirror.Get(), rightLimb);
        EXPECT_EQ(leftLimb->anchor.Get(), &body->transform());
        ASSERT_EQ(leftLimb->items.size(), 3u);
        EXPECT_EQ(leftLimb->items[0].Get(), body);
        // "." is the root of the copy, although the field sits on LeftLeg two levels below it.
        EXPECT_EQ(leftLimb->items[1].Get(), copy);
        EXPECT_EQ(leftLimb->items[2].Get(), copy);
        // The legs refer to each other, so whichever is built first names an object that does not
        // exist yet. References can be bound only once the tree is complete.
        EXPECT_EQ(rightLimb->mirror.Get(), leftLimb);
        EXPECT_FALSE(rightLimb->enabled());
        // An active copy wakes at once, without a frame being run.
        EXPECT_TRUE(leftLimb->awoken());
        // A template reference is not part of the copied tree: it still names the template.
        EXPECT_EQ(leftLimb->prefab.Get(), content.FindTemplate("Claw"));
    }
    EXPECT_NE(Child(*a, "Body/LeftLeg"), Child(*b, "Body/LeftLeg"));
    // The template itself stays asleep, and bound to its own tree.
    auto* templateLimb = Child(*original, "Body/LeftLeg")->GetComponent<Limb>();
    // Checked after both copies were made: instantiating must neither wake the template nor
    // redirect its references.
    EXPECT_FALSE(templateLimb->awoken());
    EXPECT_EQ(templateLimb->partner.Get(), Child(*original, "Body/RightLeg"));
}

// Creature names Claw and Claw names Creature, so no loading order has every target ready. Both
// templates have to be built before their references are bound.
TEST_F(ContentTest, TemplatesReferToOtherTemplatesRoots) {
    Write("templates/Creature.json", kCreature);
    Write("templates/parts/Claw.json", kClaw);
    Content content(registry_);
    ASSERT_EQ(content.Load(engine_, root_).Text(), "");
    GameObject* creature = content.FindTemplate("Creature");
    GameObject* claw = content.FindTemplate("Claw");
    ASSERT_TRUE(creature && claw);
    // The names come out alphabetically, and Claw is found although its file lies in a subfolder.
    EXPECT_EQ(content.templateNames(), (std::vector<std::string>{"Claw", "Creature"}));
    EXPECT_EQ(claw->GetComponent<Limb>()->prefab.Get(), creature);
    // A template may also name itself, and with ":Limb" the reference gives the component on its
    // own root.
    EXPECT_EQ(claw->GetComponent<Holder>()->limb.Get(), claw->GetComponent<Limb>());
    EXPECT_EQ(Child(*creature, "Body/LeftLeg")->GetComponent<Limb>()->prefab.Get(), claw);
    // Two roots for two templates: following the cycle made no extra copies.
    EXPECT_EQ(engine_.templates().rootCount(), 2);
}

}  // namespace
}  // namespace scenes::test
