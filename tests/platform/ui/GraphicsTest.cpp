/*
 * Checks what ends up on the screen: image fill settings, the flattened draw list, canvas scaling,
 * layout and cloning. Most tests build a small scene with the fixture's helpers, change component
 * fields and then call BuildDrawList, which turns the hierarchy into items in draw order with
 * group alpha, tint, clip and canvas scale already worked out. Positions are in canvas units on a
 * 1080 x 1920 reference, and an element's position is the centre of its rect. Layout runs inside
 * an engine step or through LayoutNow, so its results are read only after one of them.
 */
#include <cmath>
#include <limits>

#include "UiFixture.h"
#include "platform/camera/Camera.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/TextLabel.h"

using namespace engine;
using namespace engine::uitest;

namespace {

TEST_F(UiTest, FillAmountStaysWithinZeroToOne) {
    Image* image = Element("Bar", {100, 100}, {100, 20})->GetComponent<Image>();
    const std::pair<float, float> cases[] = {{-0.5f, 0},
                                             {0, 0},
                                             {0.25f, 0.25f},
                                             {1, 1},
                                             {1.5f, 1},
                                             {std::numeric_limits<float>::infinity(), 1},
                                             {std::numeric_limits<float>::quiet_NaN(), 0}};
    // The range must hold for values that are not finite too: infinity ends at 1, while NaN, which
    // fails every ordered comparison and can slip through a plain clamp, has to become 0.
    for (auto [in, expected] : cases) {
        image->SetFillAmount(in);
        EXPECT_FLOAT_EQ(image->fillAmount(), expected) << in;
    }
}

TEST_F(UiTest, FillOriginFollowsTheMethod) {
    Image* image = Element("Dial", {100, 100}, {100, 100})->GetComponent<Image>();
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(3);
    EXPECT_EQ(image->fillOrigin(), 3);
    image->SetFillMethod(FillMethod::Horizontal);  // has only origins 0 and 1
    // Changing the method resets an origin it does not have to 0. Clamping 3 to the nearest would
    // give 1, which is what SetFillOrigin does with 9 below.
    EXPECT_EQ(image->fillOrigin(), 0);
    image->SetFillOrigin(9);
    EXPECT_EQ(image->fillOrigin(), 1);
}

TEST_F(UiTest, DrawListIsInDrawOrderWithTheFinalColours) {
    GameObject* panel = Element("Panel", {540, 960}, {1000, 1000});
    panel->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    GameObject* bar = Element("Bar", {540, 960}, {400, 40}, panel);
    bar->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    Image* fill = bar->GetComponent<Image>();
    fill->SetSprite("bar_fill");
    fill->SetType(ImageType::Filled);
    fill->SetFillAmount(0.3f);
    fill->SetColor({1, 0, 0, 0.8f});
    TextLabel* label = GameObject::Create("Count", &bar->transform())->AddComponent<TextLabel>();
    label->gameObject().transform().SetPosition({540, 960, 0});
    label->SetText("{0}", 41.9f);
    // Fully transparent, so it must yield no item: the list holds just the panel, the bar and the
    // label.
    Element("Hidden", {100, 100}, {10, 10})->GetComponent<Image>()->SetAlpha(0);

    const auto items = BuildDrawList();
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].source, panel->GetComponent<Image>());
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(items[1].kind, DrawItem::Kind::Image);
    EXPECT_EQ(items[1].sprite, "bar_fill");
    EXPECT_FLOAT_EQ(items[1].fillAmount, 0.3f);
    // The colour's own alpha times both groups above the image: 0.8 * 0.5 * 0.5 = 0.2. The label
    // below has only the groups' 0.25.
    EXPECT_FLOAT_EQ(items[1].color.a, 0.8f * 0.25f);
    // The rect is the whole bar even at fill 0.3, since the fill travels separately in fillAmount.
    // Its corner is the centre less half the size: 540 - 200 = 340 and 960 - 20 = 940.
    EXPECT_EQ(items[1].rect, (Rect{340, 940, 400, 40}));
    EXPECT_EQ(items[2].kind, DrawItem::Kind::Text);
    // 41.9 is cut to 41, not rounded to 42.
    EXPECT_EQ(items[2].text, "41");
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
}

TEST_F(UiTest, MasksClipTheirChildrenAndMayHideTheirOwnGraphic) {
    GameObject* window = Element("Window", {500, 500}, {200, 200});
    Mask* mask = window->AddComponent<Mask>();
    Element("Inside", {500, 600}, {100, 100}, window);
    auto items = BuildDrawList();
    ASSERT_EQ(items.size(), 2u);
    // A mask clips its children but not its own graphic.
    EXPECT_FALSE(items[0].clipped);
    EXPECT_TRUE(items[1].clipped);
    // The clip is the window's rect, 500 - 100 = 400 up to 600. The child spans 550 to 650 in y,
    // so its rect and the clip overlap only in part and the item carries both.
    EXPECT_EQ(items[1].clip, (Rect{400, 400, 200, 200}));

    mask->SetShowMaskGraphic(false);
    items = BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].source, window->transform().GetChild(0)->GetComponent<Image>());
    // Hidden or not, the mask still catches the pointer.
    EXPECT_TRUE(EventSystem::current().IsPointerOverGameObject({420, 420}));
}

TEST_F(UiTest, ButtonTintIsMultipliedIntoTheDrawnColour) {
    int clicks = 0;
    Button* b = MakeButton("B", {200, 200}, {100, 100}, &clicks);
    b->GetComponent<Image>()->SetColor({1, 0.5f, 1, 1});
    b->SetInteractable(false);  // default disabled tint: 0.78 grey at half alpha
    // No step runs after the button is disabled, so the tint has to be in the list at once: green
    // is 0.5 * 0.78 = 0.39.
    const auto items = BuildDrawList();
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].color.g, 0.5f * 0.78f);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
}

TEST(CanvasScale, ExpandKeepsTheReferenceScreenVisible) {
    Engine engine;
    Canvas* canvas = GameObject::Create("Canvas")->AddComponent<Canvas>();
    struct Case {
        int w, h;
        CanvasScaleRule rule;
        float scale;
        Vector2 size;
    };
    // Expand takes the smaller of width / 1080 and height / 1920, so neither side of the canvas
    // falls below the reference. At 1536 x 2048 these are 1.422 and 1.067; 1.067 gives 1440 x 1920
    // units. MatchWidth takes 1.422 there and leaves only 1440 units of height, and MatchHeight at
    // 1080 x 2340 leaves about 886 of width.
    const Case cases[] = {
        {1080, 1920, CanvasScaleRule::Expand, 1, {1080, 1920}},
        {540, 960, CanvasScaleRule::Expand, 0.5f, {1080, 1920}},
        {1080, 2340, CanvasScaleRule::Expand, 1, {1080, 2340}},
        {1536, 2048, CanvasScaleRule::Expand, 2048.f / 1920, {1440, 1920}},
        {1536, 2048, CanvasScaleRule::MatchWidth, 1536.f / 1080, {1080, 2048 * 1080.f / 1536}},
        {1080, 2340, CanvasScaleRule::MatchHeight, 2340.f / 1920, {1920 * 1080.f / 2340, 1920}},
    };
    // One canvas serves all cases, so its scale and size must follow the current screen and rule
    // rather than those it was created with.
    for (const Case& c : cases) {
        Screen::SetSize(c.w, c.h);
        canvas->SetScaleRule(c.rule);
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale) << c.w << "x" << c.h;
        EXPECT_NEAR(canvas->size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(canvas->size().y, c.size.y, 1e-3f);
        const Vector2 p = canvas->ScreenToCanvas({100, 200});
        const Vector2 back = canvas->CanvasToScreen(p);
        EXPECT_NEAR(back.x, 100, 1e-3f);
        EXPECT_NEAR(back.y, 200, 1e-3f);
    }
}

TEST_F(UiTest, LayoutFollowsSiblingOrderAndFitsTheContent) {
    GameObject* bar = GameObject::Create("Bar", &canvasObject->transform());
    RectTransform& barRect = RectTransform::Of(*bar);
    // With the pivot on the left edge the bar grows to the right when it is fitted, so its left
    // side stays at 100 and the expected positions hold.
    barRect.SetPivot({0, 0.5f});
    barRect.SetSize({10, 200});
    bar->transform().SetPosition({100, 500, 0});
    LayoutGroup* layout = bar->AddComponent<LayoutGroup>();
    layout->SetSpacing(10);
    layout->SetPadding({5, 5, 0, 0});
    layout->SetChildAlignment(LayoutAlignment::Center);
    layout->SetFitContent(true);
    GameObject* a = Element("A", {0, 0}, {100, 100}, bar);
    GameObject* b = Element("B", {0, 0}, {50, 60}, bar);
    GameObject* c = Element("C", {0, 0}, {70, 70}, bar);
    // Takes no part in the row: it adds neither width nor spacing and keeps its position.
    c->AddComponent<LayoutElement>()->SetIgnoreLayout(true);

    engine.Step();  // lays out after LateUpdate
    // A starts at 100 + 5 padding = 105, and B at 105 + 100 + 10 spacing = 215. Both are centred
    // on y 500, hence 500 - 50 = 450 and 500 - 30 = 470.
    EXPECT_EQ(a->GetComponent<RectTransform>()->WorldRect(), (Rect{105, 450, 100, 100}));
    EXPECT_EQ(b->GetComponent<RectTransform>()->WorldRect(), (Rect{215, 470, 50, 60}));
    EXPECT_FLOAT_EQ(barRect.size().x, 5 + 100 + 10 + 50 + 5);
    EXPECT_EQ(c->transform().position(), (Vector3{0, 0, 0}));

    b->transform().SetAsFirstSibling();
    layout->LayoutNow();
    // With B first, A starts at 105 + 50 + 10 = 165.
    EXPECT_FLOAT_EQ(b->GetComponent<RectTransform>()->WorldRect().x, 105);
    EXPECT_FLOAT_EQ(a->GetComponent<RectTransform>()->WorldRect().x, 165);
}

TEST_F(UiTest, CloningCopiesSceneDataAndRemapsReferencesButNotListeners) {
    int clicks = 0;
    Button* b = MakeButton("Slot", {200, 200}, {100, 100}, &clicks);
    GameObject* icon = Element("Icon", {200, 200}, {50, 50}, &b->gameObject());
    // Points inside the cloned subtree, so the copy's button must refer to the copy's own icon and
    // not to this one.
    b->SetTargetGraphic(icon->GetComponent<Image>());
    b->colors().pressedColor = Color::red();
    b->GetComponent<Image>()->SetFillAmount(0.4f);
    b->gameObject().AddComponent<CanvasGroup>()->SetAlpha(0.3f);

    GameObject* copy = engine.Instantiate(b->gameObject(), &canvasObject->transform());
    Button* cb = copy->GetComponent<Button>();
    EXPECT_EQ(cb->targetGraphic(), copy->transform().GetChild(0)->GetComponent<Image>());
    EXPECT_EQ(cb->colors().pressedColor, Color::red());
    // The original has the click counter attached; listeners are not scene data and stay behind.
    EXPECT_EQ(cb->onClick().listenerCount(), 0);
    EXPECT_FLOAT_EQ(copy->GetComponent<Image>()->fillAmount(), 0.4f);
    EXPECT_FLOAT_EQ(copy->GetComponent<CanvasGroup>()->alpha(), 0.3f);
    EXPECT_EQ(copy->GetComponent<RectTransform>()->size(), (Vector2{100, 100}));
}

}  // namespace

namespace engine::uitest {

// A sign in the scene: a 1 x 0.2 m bar (100 x 20 units at 0.01 m a unit) on a world-space canvas
// in front of a camera, with the screen canvas' button under the same point.
TEST_F(UiTest, WorldSpaceCanvasesDrawWhereTheCameraSeesThemAndUnderTheScreen) {
    GameObject* eye = GameObject::Create("Main Camera");
    eye->tag = "MainCamera";
    Camera* camera = eye->AddComponent<Camera>();
    camera->fieldOfView = 60;
    int clicks = 0;
    MakeButton("Under", {540, 960}, {300, 300}, &clicks);

    GameObject* sign = GameObject::Create("Sign");
    sign->AddComponent<Canvas>()->SetRenderMode(CanvasRenderMode::WorldSpace);
    sign->transform().SetLocalScale({0.01f, 0.01f, 0.01f});
    GameObject* bar = GameObject::Create("Bar", &sign->transform());
    RectTransform::Of(*bar).SetSize({100, 20});
    bar->AddComponent<Image>();
    TextLabel* label = GameObject::Create("Text", &sign->transform())->AddComponent<TextLabel>();
    RectTransform::Of(label->gameObject()).SetSize({100, 20});
    label->SetFontSize(10);

    struct Case {
        float depth;
    };
    for (const Case c : {Case{5}, Case{10}}) {
        sign->transform().SetPosition({1, 0.5f, c.depth});
        const auto items = BuildDrawList();
        ASSERT_EQ(items.size(), 3u);
        EXPECT_EQ(items[0].source, bar->GetComponent<Image>()) << "signs go under the screen";
        EXPECT_EQ(items[2].source, GameObject::Find("Canvas/Under")->GetComponent<Image>());
        // Item rects are in canvas units; times the item's scale they are screen pixels, which can
        // be compared with the camera's own projection.
        const Rect px{items[0].rect.x * items[0].canvasScale,
                      items[0].rect.y * items[0].canvasScale,
                      items[0].rect.width * items[0].canvasScale,
                      items[0].rect.height * items[0].canvasScale};
        const Vector3 centre = camera->WorldToScreenPoint({1, 0.5f, c.depth});
        EXPECT_NEAR(px.x + px.width / 2, centre.x, 0.5f) << c.depth;
        EXPECT_NEAR(px.y + px.height / 2, centre.y, 0.5f) << c.depth;
        // One metre at depth d spans half the screen height / (d tan 30°) pixels.
        const float perMetre = 1920 / 2 / (c.depth * std::tan(3.14159265f / 6));
        // Half the height is 960 pixels and tan 30° is 0.577, so a metre is about 333 pixels at
        // depth 5 and 166 at depth 10. The bar is one metre wide and a fifth of that high.
        EXPECT_NEAR(px.width, perMetre, 1) << c.depth;
        EXPECT_NEAR(px.height, 0.2f * perMetre, 0.5f) << c.depth;
        // Text keeps its size in the sign's units: 10 units are 0.1 m.
        EXPECT_NEAR(items[1].fontSize * items[1].canvasScale, 0.1f * perMetre, 0.5f) << c.depth;
    }
    // A sign never takes the pointer from the screen's own UI.
    EXPECT_EQ(EventSystem::current().RaycastAll({540, 960}).front().gameObject->name, "Under");

    // Both of the sign's items drop out and only the screen canvas' button is left.
    sign->transform().SetPosition({0, 0, -2});  // behind the camera
    EXPECT_EQ(BuildDrawList().size(), 1u);
}

}  // namespace engine::uitest
