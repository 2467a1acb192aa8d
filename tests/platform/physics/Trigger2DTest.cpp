#include <functional>
#include <set>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

TEST(OrientedBox2DTest, SeparatingAxesAreExact) {
    OrientedBox2D square{{0, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
    const float s = 0.70710678f;
    OrientedBox2D diamond{{0, 0}, {s, s}, {-s, s}, {0.5f, 0.5f}};
    struct Case {
        Vector2 at;
        bool overlaps;
    };
    // The diamond's tips reach 0.707 along the axes and 0.354 along the diagonals.
    const Case cases[] = {{{1.2f, 0}, true},       {{1.22f, 0}, false}, {{0.85f, 0.85f}, true},
                          {{0.86f, 0.86f}, false}, {{0, -1.2f}, true},  {{1.0f, 0.0f}, true}};
    for (const Case& c : cases) {
        diamond.center = c.at;
        EXPECT_EQ(OrientedBox2D::Overlap(square, diamond), c.overlaps) << c.at.x << "," << c.at.y;
        EXPECT_EQ(OrientedBox2D::Overlap(diamond, square), c.overlaps) << c.at.x << "," << c.at.y;
    }
    // Edges that only touch do not count.
    OrientedBox2D neighbour{{1, 0}, {1, 0}, {0, 1}, {0.5f, 0.5f}};
    EXPECT_FALSE(OrientedBox2D::Overlap(square, neighbour));
}

TEST_F(PhysicsTest, RotatedIconOverlapsOnlyTheCellsItCovers) {
    // A 5 x 5 grid of 0.9 cells one unit apart, under a scaled canvas.
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->transform().SetLocalScale({2, 2, 1});
    std::vector<ContactRecorder*> cells;
    for (int y = -2; y <= 2; ++y) {
        for (int x = -2; x <= 2; ++x) {
            GameObject* cell = GameObject::Create(
                std::string("Cell").append(std::to_string(x)).append(std::to_string(y)),
                &canvas->transform());
            cell->transform().SetLocalPosition(
                {static_cast<float>(x) * 0.5f, static_cast<float>(y) * 0.5f, 0});
            auto* box = cell->AddComponent<BoxCollider2D>();
            box->size = {0.45f, 0.45f};
            box->isTrigger = true;
            cells.push_back(cell->AddComponent<ContactRecorder>());
        }
    }
    // The icon: a 1.4 square turned 45 degrees, so a diamond reaching 0.99 from its centre.
    GameObject* icon = GameObject::Create("Icon");
    icon->transform().SetEulerAngles({0, 0, 45});
    icon->AddComponent<BoxCollider2D>()->size = {0.7f, 0.7f};
    icon->transform().SetLocalScale({2, 2, 1});
    auto* iconLog = icon->AddComponent<ContactRecorder>();
    Steps(1);

    // The centre cell and its four edge neighbours; the diagonal cells lie inside the icon's
    // bounding box but outside the diamond.
    const std::set<std::string> covered{"Cell00", "Cell10", "Cell-10", "Cell01", "Cell0-1"};
    for (ContactRecorder* cell : cells) {
        const std::string name = cell->gameObject().name;
        const bool expected = covered.count(name) > 0;
        EXPECT_EQ(cell->log,
                  expected ? std::vector<std::string>{"enter2d Icon"} : std::vector<std::string>{})
            << name;
    }
    EXPECT_EQ(iconLog->log.size(), covered.size());

    // Moving the icon away exits every covered cell exactly once.
    icon->transform().SetPosition({20, 0, 0});
    Steps(2);
    for (ContactRecorder* cell : cells) {
        const std::string name = cell->gameObject().name;
        if (covered.count(name)) {
            EXPECT_EQ(cell->log, (std::vector<std::string>{"enter2d Icon", "exit2d Icon"})) << name;
        }
    }
}

TEST_F(PhysicsTest, TwoDimensionalPairsNeedATriggerAndAllowedLayers) {
    GameObject* a = GameObject::Create("A");
    a->AddComponent<BoxCollider2D>();
    auto* aLog = a->AddComponent<ContactRecorder>();
    GameObject* b = GameObject::Create("B");
    b->AddComponent<BoxCollider2D>();
    b->transform().SetPosition({0.5f, 0, 0});
    Steps(2);
    EXPECT_TRUE(aLog->log.empty());  // two solids: no trigger events
    b->GetComponent<BoxCollider2D>()->isTrigger = true;
    b->layer = 8;
    Physics::IgnoreLayerCollision(0, 8, true);
    Steps(2);
    EXPECT_TRUE(aLog->log.empty());
    Physics::IgnoreLayerCollision(0, 8, false);
    Steps(2);
    EXPECT_EQ(aLog->log, std::vector<std::string>{"enter2d B"});
    Object::DestroyImmediate(b);
    Steps(2);
    EXPECT_EQ(aLog->log.size(), 1u);  // a destroyed collider ends silently
}

// A collider's box follows every change that moves it, its own or one above it, on the next
// step: each case takes the box off a trigger at the origin.
TEST_F(PhysicsTest, TheBoxFollowsChangesOnItsObjectAndAboveIt) {
    struct Case {
        const char* what;
        std::function<void(GameObject& parent, BoxCollider2D& box)> change;
    };
    const Case cases[] = {
        {"parent moved",
         [](GameObject& p, BoxCollider2D&) {
             p.transform().SetPosition({5, 0, 0});
         }},
        {"parent scaled",
         [](GameObject& p, BoxCollider2D&) {
             p.transform().SetLocalScale({0.1f, 0.1f, 1});
         }},
        {"parent turned",
         [](GameObject& p, BoxCollider2D&) {
             p.transform().SetEulerAngles({0, 0, 90});
         }},
        {"offset",
         [](GameObject&, BoxCollider2D& b) {
             b.offset = {0, 5};
         }},
        {"size",
         [](GameObject&, BoxCollider2D& b) {
             b.size = {0.1f, 0.1f};
         }},
        {"re-parented",
         [](GameObject&, BoxCollider2D& b) {
             GameObject* far = GameObject::Create("Far");
             far->transform().SetPosition({0, -5, 0});
             b.transform().SetParent(&far->transform(), false);
         }},
    };
    for (const Case& c : cases) {
        GameObject* trigger = GameObject::Create("Trigger");
        auto* area = trigger->AddComponent<BoxCollider2D>();
        area->isTrigger = true;
        area->size = {1, 1};
        auto* log = trigger->AddComponent<ContactRecorder>();
        // The parent a unit to the right, the box reaching back into the trigger by 0.1.
        GameObject* parent = GameObject::Create("Parent");
        parent->transform().SetPosition({1, 0, 0});
        GameObject* child = GameObject::Create("Child", &parent->transform());
        child->transform().SetLocalPosition({-0.4f, 0, 0});
        auto* box = child->AddComponent<BoxCollider2D>();
        box->size = {0.4f, 0.4f};
        Steps(2);
        EXPECT_EQ(log->log, std::vector<std::string>{"enter2d Child"}) << c.what;
        c.change(*parent, *box);
        Steps(1);
        EXPECT_EQ(log->log, (std::vector<std::string>{"enter2d Child", "exit2d Child"})) << c.what;
        Object::DestroyImmediate(trigger);
        Object::DestroyImmediate(parent);
        Steps(1);
    }
}

// The sweep finds every overlapping pair, whether a handful of colliders are sorted along X or
// many: each reported pair against the exact test of every pair, scattered boxes, some turned.
TEST_F(PhysicsTest, TheSweepFindsEveryOverlappingPairFewOrMany) {
    for (const int count : {7, 60}) {
        SCOPED_TRACE(count);
        std::vector<GameObject*> objects;
        std::vector<ContactRecorder*> logs;
        uint32_t seed = 12345u + static_cast<uint32_t>(count);
        auto next = [&seed](float range) {
            seed = seed * 1664525u + 1013904223u;
            return range * static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
        };
        const float spread = count < 10 ? 3.0f : 12.0f;
        for (int i = 0; i < count; ++i) {
            GameObject* go = GameObject::Create("C" + std::to_string(i));
            auto* box = go->AddComponent<BoxCollider2D>();
            box->isTrigger = true;
            box->size = {0.5f + next(1.5f), 0.5f + next(1.5f)};
            go->transform().SetPosition({next(spread), next(spread), 0});
            go->transform().SetEulerAngles({0, 0, i % 3 == 0 ? next(90) : 0.0f});
            objects.push_back(go);
            logs.push_back(go->AddComponent<ContactRecorder>());
        }
        Steps(1);
        std::set<std::string> reported, expected;
        for (int i = 0; i < count; ++i)
            for (const std::string& line : logs[i]->log)
                reported.insert(objects[i]->name + " " + line);
        for (int i = 0; i < count; ++i)
            for (int k = 0; k < count; ++k) {
                if (i == k) continue;
                if (OrientedBox2D::Overlap(objects[i]->GetComponent<BoxCollider2D>()->WorldBox(),
                                           objects[k]->GetComponent<BoxCollider2D>()->WorldBox()))
                    expected.insert(objects[i]->name + " enter2d " + objects[k]->name);
            }
        EXPECT_EQ(reported, expected);
        EXPECT_GT(expected.size(), static_cast<size_t>(count) / 2);  // the boxes do meet
        for (GameObject* go : objects) Object::DestroyImmediate(go);
        Steps(1);
    }
}

}  // namespace
}  // namespace physics_test
