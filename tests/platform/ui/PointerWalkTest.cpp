// The pointer's walk skips what lies below a mask that leaves the point outside and the graphics
// that are no targets; what it hits must stay exactly what a walk over every graphic, filtered
// and clipped by hand, hits.
#include <string>
#include <vector>

#include "platform/ui/GraphicWalk.h"
#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

// Names of the targets under the point, top-most first, from the walk over every graphic.
std::vector<std::string> FullWalkHits(Vector2 screen) {
    std::vector<Canvas*> canvases = EventSystem::current().CanvasesInDrawOrder();
    std::vector<std::string> hits;
    WalkGraphics(canvases, [&](const GraphicVisit& v) {
        if (v.canvas->worldSpace()) return;
        if (!v.graphic->raycastTarget() || !v.group.blocksRaycasts) return;
        const Vector2 p = v.canvas->ScreenToCanvas(screen);
        if (!v.rect->ContainsCanvasPoint(p)) return;
        if (v.clipped && !v.clip.Contains(p)) return;
        hits.insert(hits.begin(), v.graphic->gameObject().name);
    });
    return hits;
}

// Every point of a grid over the elements hits what the full walk hits there.
void ExpectSameHitsOverTheGrid() {
    int withHits = 0;
    for (float x = 200; x <= 700; x += 25) {
        for (float y = 200; y <= 850; y += 25) {
            const Vector2 p{x, y};
            const std::vector<std::string> expected = FullWalkHits(p);
            std::vector<std::string> hits;
            for (const RaycastResult& r : EventSystem::current().RaycastAll(p))
                hits.push_back(r.gameObject->name);
            ASSERT_EQ(hits, expected) << "at " << x << ", " << y;
            withHits += !expected.empty();
        }
    }
    EXPECT_GT(withHits, 100);  // the grid really crosses the elements
}

std::vector<std::string> RaycastHits(Vector2 screen) {
    std::vector<std::string> hits;
    for (const RaycastResult& r : EventSystem::current().RaycastAll(screen))
        hits.push_back(r.gameObject->name);
    return hits;
}

TEST_F(UiTest, PointerWalkHitsWhatTheFullWalkHitsAroundNestedMasks) {
    // An outer mask with a spilling child, an inner mask reaching past the outer one, a child
    // of the inner one, elements after each masked subtree, and a second canvas drawn on top.
    GameObject* outer = Element("Outer", {400, 400}, {300, 300});  // 250..550
    outer->AddComponent<Mask>();
    Element("Spill", {400, 600}, {100, 400}, outer);                      // y 400..800
    GameObject* inner = Element("Inner", {500, 500}, {200, 200}, outer);  // 400..600
    inner->AddComponent<Mask>();
    GameObject* deep = Element("Deep", {520, 520}, {150, 150}, inner);
    Element("DeepChild", {560, 560}, {60, 60}, deep);
    Element("AfterInner", {300, 300}, {80, 80}, outer);
    Element("AfterOuter", {420, 420}, {600, 40});

    GameObject* topObject = GameObject::Create("Top");
    Canvas* top = topObject->AddComponent<Canvas>();
    top->SetSortingOrder(5);
    RectTransform::Of(*topObject).SetPivot({0, 0});
    RectTransform::Of(*topObject).SetSize(Canvas::kReferenceResolution);
    GameObject* panel = GameObject::Create("Panel", &topObject->transform());
    panel->transform().SetPosition({450, 450, 0});
    RectTransform::Of(*panel).SetSize({60, 60});
    panel->AddComponent<Mask>();
    panel->AddComponent<Image>();
    GameObject* spot = GameObject::Create("Spot", &panel->transform());
    spot->transform().SetPosition({470, 470, 0});
    RectTransform::Of(*spot).SetSize({100, 100});
    spot->AddComponent<Image>();

    ExpectSameHitsOverTheGrid();

    // Spot points the outer tree leaves out: the mask-limited spill, the inner mask's part
    // outside the outer one, and the element after both.
    EXPECT_EQ(RaycastHits({400, 700}), std::vector<std::string>{});
    EXPECT_EQ(RaycastHits({580, 580}), std::vector<std::string>{});
    EXPECT_EQ(RaycastHits({540, 540}),
              (std::vector<std::string>{"DeepChild", "Deep", "Inner", "Outer"}));
    EXPECT_EQ(RaycastHits({700, 420}), std::vector<std::string>{"AfterOuter"});
    EXPECT_EQ(RaycastHits({460, 460}),
              (std::vector<std::string>{"Spot", "Panel", "Deep", "Inner", "Outer"}));

    // Graphics that stop or start being targets, with nothing else changed in between.
    Image* deepImage = deep->GetComponent<Image>();
    deepImage->SetRaycastTarget(false);
    spot->GetComponent<Image>()->SetRaycastTarget(false);
    GameObject::Create("Elsewhere");  // the walk starts over while they are no targets
    EXPECT_EQ(RaycastHits({460, 460}), (std::vector<std::string>{"Panel", "Inner", "Outer"}));
    ExpectSameHitsOverTheGrid();
    deepImage->SetRaycastTarget(true);
    EXPECT_EQ(RaycastHits({460, 460}),
              (std::vector<std::string>{"Panel", "Deep", "Inner", "Outer"}));
    ExpectSameHitsOverTheGrid();
}

}  // namespace
}  // namespace engine::uitest
