#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

namespace {

using engine::Behaviour;
using engine::Component;
using engine::GameObject;

// Two unrelated abstract bases, and more concrete types than the cast cache has slots, so types
// share slots and take them over from each other.
class Marked : public Behaviour {};
class Counted : public Behaviour {};

template <int N>
class Probe final : public std::conditional_t<N % 3 == 0, Marked, Counted> {
    COMPONENT(Probe)
};

template <int... N>
void AddProbes(GameObject& go, std::integer_sequence<int, N...>) {
    (go.AddComponent<Probe<N>>(), ...);
}

// A lookup by a base class finds exactly the components a cast finds, in order, however the
// lookups of different bases interleave and however often they repeat.
TEST(ComponentCast, BaseClassLookupsMatchACastOverManyTypes) {
    engine::Engine e;
    GameObject* go = GameObject::Create("Probes");
    AddProbes(*go, std::make_integer_sequence<int, 150>{});

    std::vector<Marked*> marked;
    std::vector<Counted*> counted;
    for (const auto& c : go->components()) {
        if (auto* m = dynamic_cast<Marked*>(c.get())) marked.push_back(m);
        if (auto* k = dynamic_cast<Counted*>(c.get())) counted.push_back(k);
    }
    ASSERT_EQ(marked.size(), 50u);
    ASSERT_EQ(counted.size(), 100u);
    for (int round = 0; round < 3; ++round) {
        EXPECT_EQ(go->GetComponents<Marked>(), marked) << round;
        EXPECT_EQ(go->GetComponents<Counted>(), counted) << round;
        EXPECT_EQ(go->GetComponent<Marked>(), marked.front()) << round;
        for (const auto& c : go->components()) {
            Component* comp = c.get();
            EXPECT_EQ(engine::ComponentCast<Marked>(comp), dynamic_cast<Marked*>(comp));
            EXPECT_EQ(engine::ComponentCast<Counted>(comp), dynamic_cast<Counted*>(comp));
        }
    }
}

}  // namespace
