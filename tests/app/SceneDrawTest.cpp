// Frames drawn for real from scenes built in code: where the sky, the ground, the meshes and
// the canvas land, and what fills, masks and text put on screen.
#include <gtest/gtest.h>

#include "app/render/SpriteBook.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/TextLabel.h"
#include "tests/app/DrawFixture.h"

using namespace engine;

namespace apptest {
namespace {

// A test composes its scene with these helpers, runs engine.Step() and then Draw(), and reads the
// picture back, mostly through AtCanvas in canvas units of 1080 by 1920.
class SceneDraw : public DrawTest {
  protected:
    GameObject* Camera(Vector3 position, Vector3 euler) {
        GameObject* go = GameObject::Create("Main Camera");
        go->tag = "MainCamera";
        // Inside this class the plain name Camera finds the helper method, so the component type
        // needs its namespace in front.
        go->AddComponent<engine::Camera>();
        go->transform().SetPosition(position);
        go->transform().SetEulerAngles(euler);
        return go;
    }
    MeshRenderer* Mesh(PrimitiveType type, Vector3 position, Vector3 size, Color color) {
        GameObject* go = GameObject::Create("Mesh");
        go->transform().SetPosition(position);
        go->AddComponent<MeshFilter>()->primitive = type;
        go->GetComponent<MeshFilter>()->size = size;
        MeshRenderer* r = go->AddComponent<MeshRenderer>();
        r->color = color;
        return r;
    }
    GameObject* CanvasRoot() {
        GameObject* go = GameObject::Create("Canvas");
        go->AddComponent<Canvas>();
        RectTransform& rt = RectTransform::Of(*go);
        // With the pivot in the lower left corner the root's own position is canvas point (0, 0),
        // so the centre of the 1080 by 1920 canvas is {540, 960} and y grows upward.
        rt.SetPivot({0, 0});
        rt.SetSize(Canvas::kReferenceResolution);
        return go;
    }
    // An element centred at `center` in canvas units.
    GameObject* Element(GameObject* parent, Vector2 center, Vector2 size) {
        GameObject* go = GameObject::Create("Element", &parent->transform());
        // The position is absolute, not an offset from the parent, so nested elements take canvas
        // coordinates too: the mask test gives a mask and its child the same centre, {540, 960}.
        go->transform().SetPosition({center.x, center.y, 0});
        RectTransform::Of(*go).SetSize(size);
        return go;
    }
    Image* ImageAt(GameObject* parent, Vector2 center, Vector2 size, Color color,
                   std::string sprite = "") {
        Image* img = Element(parent, center, size)->AddComponent<Image>();
        img->SetColor(color);
        img->SetSprite(std::move(sprite));
        return img;
    }
    // A level-like stage: a camera above and behind the origin looking down onto a ground.
    void Stage() {
        Camera({0, 4, -9}, {15, 0, 0});
        // The box is 0.2 thick and centred at -0.1, which puts its top face at y = 0. In depth it
        // runs from z = -10 to z = 30, so it starts just behind the camera at z = -9.
        Mesh(PrimitiveType::Box, {0, -0.1f, 10}, {40, 0.2f, 40}, {0.35f, 0.75f, 0.3f, 1});
    }
};

TEST_F(SceneDraw, SkyAboveGroundBelowCanvasOnTop) {
    Stage();
    GameObject* canvas = CanvasRoot();
    ImageAt(canvas, {540, 1800}, {1080, 240}, {0.95f, 0.3f, 0.55f, 1});  // a pink top bar
    engine.Step();
    Draw();

    // The camera looks 15 degrees down, so the horizon is above the middle of the picture. With a
    // half-view tangent of 0.577 it lies near 960 + 960 * 0.268 / 0.577 = 1406: the sample at 1500
    // is just above it, and the one at 200 well below.
    const Pixel bar = AtCanvas(540, 1800), sky = AtCanvas(540, 1500), ground = AtCanvas(540, 200);
    EXPECT_GT(bar.r, 200);
    EXPECT_LT(bar.g, 110);
    EXPECT_GT(sky.b, sky.r) << "sky is blue";
    EXPECT_GT(sky.brightness(), 300);
    EXPECT_GT(ground.g, ground.b) << "ground is green";
    EXPECT_GT(ground.g, ground.r);
    // The sky brightens toward the horizon, 15 degrees above the middle of the view.
    EXPECT_GT(AtCanvas(540, 1410).brightness(), AtCanvas(540, 1650).brightness() + 30);
}

TEST_F(SceneDraw, NothingButUiWithoutACamera) {
    GameObject* canvas = CanvasRoot();
    // The square covers 340 to 740 across and 760 to 1160 up, so the sample at (100, 100) sees
    // what lies behind the canvas.
    ImageAt(canvas, {540, 960}, {400, 400}, {0.1f, 0.2f, 0.9f, 1});
    engine.Step();
    Draw();
    const Pixel centre = AtCanvas(540, 960), outside = AtCanvas(100, 100);
    EXPECT_GT(centre.b, 200);
    EXPECT_LT(centre.r, 60);
    EXPECT_GT(outside.brightness(), 450) << "a plain light backdrop where no camera draws";
}

TEST_F(SceneDraw, EveryPrimitiveShowsItsColourLitFromAbove) {
    // From 6 units away, the front face of a box 2 wide is at distance 5, where half the view's
    // width is 5 * 0.577 * 9 / 16 = 1.62. The face therefore spans about 207 to 873 on the canvas,
    // which leaves x = 60 clear of it.
    Camera({0, 0, -6}, {0, 0, 0});
    const PrimitiveType types[] = {
        PrimitiveType::Box,      PrimitiveType::Sphere,   PrimitiveType::Capsule,
        PrimitiveType::Cylinder, PrimitiveType::Cone,     PrimitiveType::Quad,
        PrimitiveType::Taper,    PrimitiveType::RoundBox, PrimitiveType::Membrane};
    for (PrimitiveType type : types) {
        SCOPED_TRACE(static_cast<int>(type));
        MeshRenderer* m = Mesh(type, {0, 0, 0}, {2, 2, 2}, {0.9f, 0.1f, 0.1f, 1});
        // The membrane lies flat: turn it to face the camera, back side first.
        if (type == PrimitiveType::Membrane) m->gameObject().transform().SetEulerAngles({90, 0, 0});
        engine.Step();
        Draw();
        const Pixel centre = AtCanvas(540, 960);
        EXPECT_GT(centre.r, 120);
        EXPECT_LT(centre.g, 90);
        EXPECT_LT(centre.b, 90);
        // Beyond the unit's edge the sky shows again.
        EXPECT_GT(AtCanvas(60, 960).b, AtCanvas(60, 960).r);
        // The primitives take turns at the same place in the same red. One left behind would
        // colour the centre for the next type and hide that the next type draws nothing, so it is
        // removed, and a step run, before the loop goes on.
        GameObject::Destroy(&m->gameObject());
        engine.Step();
    }
}

TEST_F(SceneDraw, CapsuleCapsStayRoundWhenStretched) {
    Camera({0, 0, -10}, {0, 0, 0});
    Mesh(PrimitiveType::Capsule, {0, 0, 0}, {1, 4, 1}, {0.9f, 0.6f, 0.1f, 1});
    engine.Step();
    Draw();
    // Full width from well below the top to well above the bottom: a stretched sphere would be
    // narrow there already.
    int widest = 0, narrowAtQuarter = 0;
    // Both rows are sampled every 4 canvas units, and a sample counts when it is orange: strong
    // red with little blue, which the blue sky behind does not have.
    for (float x = 0; x < 1080; x += 4) {
        if (AtCanvas(x, 960).r > 150 && AtCanvas(x, 960).b < 80) ++widest;
        // A quarter of the height 4 is 1 world unit above the centre. At distance 10 a world unit
        // is 1920 / (2 * 10 * 0.577) = 166 canvas units, so this row is near y = 1126. The
        // straight part reaches 1.5 units up, while a sphere stretched to this height would have
        // shrunk to 87 per cent of its width here.
        if (AtCanvas(x, 960 + 0.25f * 4 * 1920 / (2 * 10 * 0.577f)).r > 150 &&
            AtCanvas(x, 960 + 0.25f * 4 * 1920 / (2 * 10 * 0.577f)).b < 80)
            ++narrowAtQuarter;
    }
    EXPECT_GT(widest, 0);
    EXPECT_EQ(narrowAtQuarter, widest) << "the straight part keeps the full diameter";
}

TEST_F(SceneDraw, ContactShadowDarkensTheGroundUnderAnObject) {
    Camera({0, 6, -6}, {45, 0, 0});
    Mesh(PrimitiveType::Box, {0, -0.1f, 0}, {30, 0.2f, 30}, {0.8f, 0.8f, 0.8f, 1});
    Mesh(PrimitiveType::Sphere, {1, 0.6f, 0}, {1, 1, 1}, {0.2f, 0.4f, 0.9f, 1});
    engine.Step();
    Draw();
    // Beside the sphere where it touches down, against the open ground on the other side.
    auto* cam = engine::Camera::main();
    // The sphere covers x from 0.5 to 1.5, so 1.55 is ground just past its side. The point at
    // -1.55 mirrors it about the camera's own x = 0, at the same distance and angle, which leaves
    // the shadow as the difference between the two.
    const Vector3 under = cam->WorldToScreenPoint({1.55f, 0, 0});
    const Vector3 open = cam->WorldToScreenPoint({-1.55f, 0, 0});
    // A screen point serves directly as a pixel position, which holds while the view fills the
    // window. With bars at the sides the view would start further in and the point would need that
    // offset added.
    const Pixel shaded = At(static_cast<int>(under.x), static_cast<int>(under.y));
    const Pixel lit = At(static_cast<int>(open.x), static_cast<int>(open.y));
    EXPECT_LT(shaded.brightness() + 40, lit.brightness());
}

TEST_F(SceneDraw, ParticlesShowAsColouredBillboards) {
    Camera({0, 0, -5}, {0, 0, 0});
    GameObject* go = GameObject::Create("Sparks");
    ParticleSystem* ps = go->AddComponent<ParticleSystem>();
    // Without speed the particle stays at the emitter, in the middle of the view, where the pixel
    // is read.
    ps->startSpeed = 0;
    ps->startSize = 3;
    // Equal start and end colours make the result independent of how far the particle has aged
    // when it is drawn.
    ps->startColor = ps->endColor = {1, 0.9f, 0.1f, 1};
    // No particles come from the rate, so the one from Emit is what the count of 1 at the end
    // refers to.
    ps->rateOverTime = 0;
    ps->Emit(1);
    engine.Step();
    Draw();
    const Pixel centre = AtCanvas(540, 960);
    EXPECT_GT(centre.r, 200);
    EXPECT_GT(centre.g, 180);
    EXPECT_LT(centre.b, 100);
    EXPECT_EQ(renderer->stats().particles, 1);
}

TEST_F(SceneDraw, FilledImagesShowOnlyTheirFilledPart) {
    GameObject* canvas = CanvasRoot();
    // A black sheet over the whole canvas makes the unfilled parts read as black, so a colour at a
    // sample point can come from a fill alone.
    ImageAt(canvas, {540, 960}, {1080, 1920}, {0, 0, 0, 1});
    // The bar spans x from 140 to 940. A quarter of its 800 ends the fill at 340, between the
    // samples at 200 and 600.
    Image* bar = ImageAt(canvas, {540, 1500}, {800, 100}, {0.1f, 0.8f, 0.2f, 1});
    bar->SetType(ImageType::Filled);
    bar->SetFillMethod(FillMethod::Horizontal);
    bar->SetFillAmount(0.25f);
    // The pie is centred at (540, 700), so the three samples, each 160 away on both axes, fall in
    // its upper right, upper left and lower right quarters.
    Image* pie = ImageAt(canvas, {540, 700}, {600, 600}, {0.9f, 0.2f, 0.1f, 1});
    pie->SetType(ImageType::Filled);
    pie->SetFillMethod(FillMethod::Radial360);
    pie->SetFillOrigin(2);  // from the top
    pie->SetFillAmount(0.25f);
    pie->SetFillClockwise(true);
    engine.Step();
    Draw();
    EXPECT_GT(AtCanvas(200, 1500).g, 150) << "the left quarter of the bar";
    EXPECT_LT(AtCanvas(600, 1500).g, 150) << "past the fill";
    // Clockwise from the top: the upper right quarter.
    EXPECT_GT(AtCanvas(700, 860).r, 180);
    EXPECT_LT(AtCanvas(380, 860).r, 180);
    EXPECT_LT(AtCanvas(700, 540).r, 180);
}

TEST_F(SceneDraw, MaskClipsItsChildrenAndGroupAlphaFades) {
    GameObject* canvas = CanvasRoot();
    Image* maskImage = ImageAt(canvas, {540, 960}, {400, 400}, {1, 1, 1, 1});
    maskImage->gameObject().AddComponent<Mask>()->SetShowMaskGraphic(false);
    // The child spans x from 40 to 1040, but the mask from 340 to 740. The point (900, 960) is
    // thus inside the child and outside the mask, and it stays free of blue if the clipping works.
    ImageAt(&maskImage->gameObject(), {540, 960}, {1000, 200}, {0.1f, 0.1f, 0.9f, 1});
    GameObject* faded = Element(canvas, {540, 300}, {400, 200});
    // The group object has no image of its own: the alpha has to reach the opaque black child,
    // which then lets half of the backdrop through. The comparison point at y = 120 is below the
    // group, which spans 200 to 400.
    faded->AddComponent<CanvasGroup>()->SetAlpha(0.5f);
    ImageAt(faded, {540, 300}, {400, 200}, {0, 0, 0, 1});
    engine.Step();
    Draw();
    EXPECT_GT(AtCanvas(540, 960).b, 180) << "inside the mask";
    EXPECT_LT(AtCanvas(900, 960).b, AtCanvas(900, 960).r + 120) << "outside the mask";
    const Pixel half = AtCanvas(540, 300), backdrop = AtCanvas(540, 120);
    EXPECT_NEAR(half.brightness(), backdrop.brightness() / 2, 40) << "half-transparent black";
}

TEST_F(SceneDraw, TextIsDrawnWhereItsLabelIsAlignedAsAsked) {
    GameObject* canvas = CanvasRoot();
    ImageAt(canvas, {540, 960}, {1080, 1920}, {0.1f, 0.1f, 0.3f, 1});
    const std::pair<TextAlignment, float> cases[] = {
        {TextAlignment::Left, 0}, {TextAlignment::Center, 1}, {TextAlignment::Right, 2}};
    for (const auto& [alignment, column] : cases) {
        // Column 0, 1 and 2 give rows at y = 1500, 1100 and 700, so labels 200 high never overlap
        // and each alignment can be measured alone.
        TextLabel* label =
            Element(canvas, {540, 1500 - column * 400}, {900, 200})->AddComponent<TextLabel>();
        label->SetText("Level 7");
        label->SetFontSize(80);
        label->SetAlignment(alignment);
        label->SetColor({1, 1, 0.4f, 1});
    }
    engine.Step();
    Draw();
    // This is the backdrop colour as bytes: 0.1 * 255 = 25.5 becomes 26 and 0.3 * 255 = 76.5
    // becomes 77.
    const Pixel bg{26, 26, 77};
    // Each row has text in its third of the label only.
    for (const auto& [alignment, column] : cases) {
        SCOPED_TRACE(static_cast<int>(alignment));
        const float y = 1500 - column * 400;
        // A label 900 wide centred at 540 runs from 90 to 990, and these are the left edges of its
        // three parts of 300.
        const float thirds[3] = {90, 390, 690};
        for (int t = 0; t < 3; ++t) {
            const int n = CountDiffering(thirds[t], y - 60, thirds[t] + 300, y + 60, bg);
            if (t == static_cast<int>(column))
                EXPECT_GT(n, 200);
            else
                EXPECT_LT(n, 20);
        }
    }
}

TEST_F(SceneDraw, WideWindowKeepsThePortraitViewBetweenBars) {
    // The fixture's window is closed by hand so that one of another size can take its place. The
    // test framework calls TearDown again after the test, so it has to bear running twice.
    TearDown();
    Open(960, 540);
    if (!window) return;
    GameObject* canvas = CanvasRoot();
    ImageAt(canvas, {540, 960}, {1080, 1920}, {1, 1, 1, 1});
    engine.Step();
    Draw();
    ASSERT_EQ(width, 960);
    // Integer division gives 303, while the screen width below is rounded to 304. The edge checks
    // keep 3 pixels to either side of the computed edge, so this difference does not decide them.
    const int viewWidth = 540 * 9 / 16;  // 303.75, rounded
    EXPECT_LT(At(100, 270).brightness(), 80) << "bar on the left";
    EXPECT_LT(At(860, 270).brightness(), 80) << "bar on the right";
    EXPECT_GT(At(480, 270).brightness(), 700) << "the canvas in the middle";
    EXPECT_GT(At(480 - viewWidth / 2 + 3, 270).brightness(), 700);
    EXPECT_LT(At(480 - viewWidth / 2 - 3, 270).brightness(), 80);
    EXPECT_EQ(Screen::width(), 304);
    EXPECT_EQ(Screen::height(), 540);
}

}  // namespace
}  // namespace apptest

namespace apptest {
namespace {

// Every sprite of the content's recipes paints a visible picture in its rect.
TEST_F(SceneDraw, ContentSpritesPaintVisiblePictures) {
    app::SpriteBook book;
    ASSERT_EQ(book.Load(scenes::DefaultContentDir() / "sprites.json"), "");
    ASSERT_GT(book.size(), 0u);
    std::vector<std::string> names = book.Names();
    GameObject* canvas = CanvasRoot();
    ImageAt(canvas, {540, 960}, {1080, 1920}, {0.97f, 0.97f, 0.97f, 1});
    const int columns = 8, rows = 12;
    // The sprites are drawn in pages of 8 * 12 = 96, and the last page may be shorter: 100 names
    // make one page of 96 and one of 4.
    for (size_t start = 0; start < names.size(); start += columns * rows) {
        std::vector<Image*> cells;
        for (size_t i = start; i < std::min(names.size(), start + columns * rows); ++i) {
            const int k = static_cast<int>(i - start);
            // Columns are 1080 / 8 = 135 apart and rows 155, filled from the top left. Cell 9 is
            // column 1, row 1, centred at {202.5, 1695}; the last row is at 1850 - 11 * 155 = 145,
            // still fully on the canvas.
            const Vector2 centre{67.5f + 135.0f * static_cast<float>(k % columns),
                                 1850 - 155.0f * static_cast<float>(k / columns)};
            cells.push_back(ImageAt(canvas, centre, {120, 120}, Color::white(), names[i]));
        }
        engine.Step();
        Draw();
        for (size_t i = 0; i < cells.size(); ++i) {
            const engine::Rect r = cells[i]->GetComponent<RectTransform>()->WorldRect();
            // The backdrop of 0.97 comes out as 247 (0.97 * 255 = 247.35), so pixels that differ
            // from it are the sprite's own paint.
            EXPECT_GT(CountDiffering(r.x, r.y, r.xMax(), r.yMax(), {247, 247, 247}, 40), 400)
                << names[start + i];
            // The next page reuses these cells. A picture left there would be counted for a sprite
            // that paints nothing.
            GameObject::Destroy(&cells[i]->gameObject());
        }
        engine.Step();
    }
}

}  // namespace
}  // namespace apptest
