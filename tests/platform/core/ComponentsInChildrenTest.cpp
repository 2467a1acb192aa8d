// A list gathered from a tree is kept between frames only while the hierarchy holds still; every
// kind of change to what a walk finds must make the cache walk again.
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using namespace engine;

namespace {

class Marker final : public Behaviour {
    COMPONENT(Marker)
};

// Plain handles to objects living in the current engine; nothing here owns them, and they hold no
// value until Build fills them in.
struct Tree {
    GameObject* root;
    GameObject* a;
    GameObject* b;
    GameObject* outside;
};

// Needs an engine to exist already. Four markers end up under root (root, a, b and the leaf below
// a); the fifth, on outside, is there to be moved in.
Tree Build() {
    Tree t;
    t.root = GameObject::Create("root");
    t.a = GameObject::Create("a", &t.root->transform());
    t.b = GameObject::Create("b", &t.root->transform());
    t.outside = GameObject::Create("outside");
    for (GameObject* go : {t.root, t.a, t.b, t.outside}) go->AddComponent<Marker>();
    GameObject::Create("leaf", &t.a->transform())->AddComponent<Marker>();
    return t;
}

// Each case fills the cache, makes one change and compares the cache with a fresh walk.
TEST(ComponentsInChildren, WalksAgainAfterEveryChangeToWhatAWalkFinds) {
    struct Case {
        const char* what;
        std::function<void(Engine&, Tree&)> change;
    };
    const Case cases[] = {
        {"a component added", [](Engine&, Tree& t) { t.b->AddComponent<Marker>(); }},
        {"a component destroyed",
         [](Engine&, Tree& t) { Object::DestroyImmediate(t.b->GetComponent<Marker>()); }},
        {"a child deactivated", [](Engine&, Tree& t) { t.a->SetActive(false); }},
        {"a child destroyed", [](Engine&, Tree& t) { Object::DestroyImmediate(t.a); }},
        {"a child destroyed at the frame's end",
         [](Engine& e, Tree& t) {
             // Destroy waits for the end of the frame. Without the Step, b would still be found
             // and the list would not have changed.
             Object::Destroy(t.b);
             e.Step();
         }},
        {"a child moved out", [](Engine&, Tree& t) { t.a->transform().SetParent(nullptr); }},
        {"an object moved in",
         [](Engine&, Tree& t) { t.outside->transform().SetParent(&t.b->transform()); }},
        {"children re-ordered", [](Engine&, Tree& t) { t.b->transform().SetAsFirstSibling(); }},
        {"a child created",
         [](Engine&, Tree& t) {
             // The new object needs a Marker, as an object without one leaves the list as it was.
             GameObject::Create("new", &t.b->transform())->AddComponent<Marker>();
         }},
        {"a copy instantiated under it",
         [](Engine& e, Tree& t) { e.Instantiate(*t.a, &t.root->transform()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh engine and tree for each case, so no change carries over into the next.
        Engine engine;
        Tree t = Build();
        ComponentsInChildren<Marker> cache;
        // The first call fills the cache; without it there would be no stale list for the change
        // to expose.
        ASSERT_EQ(cache.Of(*t.root), t.root->GetComponentsInChildren<Marker>());
        // A copy of the list, so it keeps the old contents. After the destroy cases some of its
        // pointers dangle, so they may be compared but not followed.
        const std::vector<Marker*> before = cache.Of(*t.root);
        c.change(engine, t);
        const std::vector<Marker*> now = t.root->GetComponentsInChildren<Marker>();
        EXPECT_NE(now, before);  // the case changes what a walk finds
        EXPECT_EQ(cache.Of(*t.root), now);
    }
}

TEST(ComponentsInChildren, ReactivatingAChildAndSwitchingRootsWalkAgain) {
    Engine engine;
    Tree t = Build();
    ComponentsInChildren<Marker> cache;
    t.a->SetActive(false);
    // Switching a off also hides the leaf below it, leaving the markers on root and b.
    EXPECT_EQ(cache.Of(*t.root).size(), 2u);
    t.a->SetActive(true);
    EXPECT_EQ(cache.Of(*t.root), t.root->GetComponentsInChildren<Marker>());
    EXPECT_EQ(cache.Of(*t.a), t.a->GetComponentsInChildren<Marker>());
    // The cache last answered for a, whose list has two markers, so reusing it for root would come
    // up short of root's four.
    EXPECT_EQ(cache.Of(*t.root, true), t.root->GetComponentsInChildren<Marker>(true));
}

}  // namespace
