// A behaviour that is more than one kind of pointer handler, cloned from a template, must take
// its events and leave with the engine like any other.
#include <memory>

#include "tests/platform/ui/UiFixture.h"

namespace engine::uitest {
namespace {

// The counters live outside the component because they are read after the engine and its objects
// are gone. Each test resets them first.
inline int gDrags = 0;
inline int gDowns = 0;
inline int gDestroyed = 0;
inline int gFreed = 0;

// With several polymorphic bases, a pointer to a handler interface generally differs in address
// from the pointer to the behaviour, so code that goes from one to the other must convert it
// properly.
class PressAndDrag : public Behaviour, public IPointerDownHandler, public IDragHandler {
    COMPONENT(PressAndDrag)
  public:
    int value = 0;
    Ref<GameObject> target;

    void OnPointerDown(const PointerEventData&) override { ++gDowns; }
    void OnDrag(const PointerEventData&) override { ++gDrags; }
    void OnDestroy() override { ++gDestroyed; }
    // Counted apart from OnDestroy, because a template is freed without having been given
    // OnDestroy.
    ~PressAndDrag() override { ++gFreed; }
    // Both fields are visited so that a clone can carry them: value is copied, and target is
    // remapped to the copy.
    void VisitFields(FieldVisitor& v) override {
        FIELD(v, value);
        FIELD(v, target);
    }
};

TEST(MultiHandlerClone, ACloneTakesPressAndDragAndIsDestroyedWithTheEngine) {
    gDrags = gDowns = gDestroyed = gFreed = 0;
    {
        auto engine = std::make_unique<Engine>();
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        RectTransform::Of(*canvasObject).SetPivot({0, 0});
        RectTransform::Of(*canvasObject).SetSize(Canvas::kReferenceResolution);

        // Created under the templates root and not the canvas, so the template itself takes no
        // pointer events.
        GameObject* prefab = GameObject::CreateRoot(engine->templates(), "Icon");
        RectTransform::Of(*prefab).SetSize({200, 200});
        prefab->AddComponent<Image>();
        auto* original = prefab->AddComponent<PressAndDrag>();
        original->value = 7;
        original->target = prefab;

        for (int i = 0; i < 2; ++i) {
            GameObject* copy = engine->Instantiate(*prefab, &canvasObject->transform());
            // The copies sit at x 300 and 700 and are 200 wide, so they span 200 to 400 and 600 to
            // 800. The press at 300 reaches only the first, hence one down.
            copy->transform().SetPosition({300.0f + 400.0f * static_cast<float>(i), 500, 0});
            auto* clone = copy->GetComponent<PressAndDrag>();
            ASSERT_TRUE(clone);
            EXPECT_EQ(clone->value, 7);
            EXPECT_EQ(clone->target.Get(), copy);
        }
        engine->Step();
        engine->input().FeedPointerDown({300, 500});
        engine->Step();
        for (float x = 320; x <= 400; x += 20) {
            engine->input().FeedPointerPosition({x, 500});
            engine->Step();
        }
        engine->input().FeedPointerUp({400, 500});
        engine->Step();
        EXPECT_EQ(gDowns, 1);
        EXPECT_GE(gDrags, 1);
    }
    // Both clones are destroyed with the engine, and the template is freed with them.
    EXPECT_EQ(gDestroyed, 2);
    // Two clones and the template.
    EXPECT_EQ(gFreed, 3);
}

TEST(MultiHandlerClone, TheEngineCanGoWhileACloneIsBeingDragged) {
    gDrags = gDowns = gDestroyed = gFreed = 0;
    {
        Engine engine;
        GameObject* canvasObject = GameObject::Create("Canvas");
        canvasObject->AddComponent<Canvas>();
        RectTransform::Of(*canvasObject).SetPivot({0, 0});
        RectTransform::Of(*canvasObject).SetSize(Canvas::kReferenceResolution);
        GameObject* prefab = GameObject::CreateRoot(engine.templates(), "Icon");
        RectTransform::Of(*prefab).SetSize({200, 200});
        prefab->AddComponent<Image>();
        prefab->AddComponent<PressAndDrag>();
        GameObject* copy = engine.Instantiate(*prefab, &canvasObject->transform());
        copy->transform().SetPosition({300, 500, 0});
        engine.Step();
        engine.input().FeedPointerDown({300, 500});
        engine.Step();
        engine.input().FeedPointerPosition({360, 500});
        engine.Step();
        // Makes sure the drag is under way; no release follows, so the engine goes down with the
        // pointer still held on the clone.
        ASSERT_GE(gDrags, 1);
    }
    // The clone and its template, each freed once.
    EXPECT_EQ(gFreed, 2);
}

}  // namespace
}  // namespace engine::uitest
