#pragma once
// The drag-and-place manager of the 3D crafting view: a pressed shop icon becomes the part's 3D
// object, which follows the finger, aims at the body and on release attaches to a free point
// (charging its price) or is thrown away (refunding it when it had been paid for).
#include <functional>
#include <vector>

#include "creature/Body.h"
#include "creature/PartData.h"
#include "creature/RagdollHolder.h"
#include "platform/camera/Camera.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class StoreItemIcon;
class CraftDragPrefab;
class CraftTutorial;

// An event carrying a shop icon; listeners run in the order added.
class StoreItemIconEvent {
  public:
    void AddListener(std::function<void(StoreItemIcon*)> listener) {
        listeners_.push_back(std::move(listener));
    }
    void RemoveAllListeners() { listeners_.clear(); }
    void Invoke(StoreItemIcon* icon) {
        auto copy = listeners_;
        for (auto& l : copy) l(icon);
    }
    size_t ListenerCount() const { return listeners_.size(); }

  private:
    std::vector<std::function<void(StoreItemIcon*)>> listeners_;
};

class CraftDragController : public engine::Behaviour {
    COMPONENT(CraftDragController)
  public:
    static inline engine::Ref<CraftDragController> Instance;

    // True when the running scene has a drag controller, even one not yet awake.
    static bool InScene() {
        return Instance || engine::GameObject::FindObjectOfType<CraftDragController>(true);
    }

    engine::Ref<engine::ScrollRect> ScrollRect;
    std::vector<engine::Ref<RagdollHolder>> ConnectedItems;
    StoreItemIconEvent OnMouseDown;
    engine::Ref<Body> body;
    // Pixels above the finger on a 1920-pixel-high screen; see HoldOffset.
    float normalYOffset = 275;
    float inputZ = 1;
    // Height of the screen `normalYOffset` is measured on.
    static constexpr float kReferenceScreenHeight = 1920;

    void SetBody(Body* newBody);
    Body* GetBody() const { return body.Get(); }
    void MouseDown(StoreItemIcon* icon);
    void MouseUp();
    void Place(CraftDragPrefab& p, PartData& record, bool isCraftPanel);
    void BoughtedTakenBack(CraftDragPrefab& p, PartData& record, bool isCraftClear);
    engine::Routine PrepareAnimator(engine::Ref<CraftDragPrefab> p, engine::Ref<PartData> record);
    void CheckForCamera();

    // How far above the finger the held part's attachment end sits, in pixels of this screen:
    // `normalYOffset` scaled to the screen's height, so the gap is the same share of any window.
    float HoldOffset() const;
    // Whether a part of the family (`twoRig`: the side points) may attach at `point`: the point
    // can take one and no attached part other than `except` holds it.
    bool PointFree(int point, bool twoRig, const CraftDragPrefab* except = nullptr) const;
    // Where a release would attach the held part, with the point's world position; false when it
    // would be thrown away.
    bool SnapTarget(int& index, engine::Vector3& point) const;

    // State readers for tests and tools.
    bool dragging() const { return _dragging; }
    // The marker showing where the held part would attach; none until the first drag.
    engine::GameObject* snapMarker() const { return _snapMarker.Get(); }
    engine::GameObject* heldObject() const { return _dragPrefab.Get(); }
    bool isTutorial() const { return _isTutorial; }
    // The crafting camera's view last asked for: true for the far view.
    bool awayCamera() const { return _awayCamera; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, ScrollRect);
        FIELD(v, normalYOffset);
        FIELD(v, inputZ);
    }

  private:
    struct Drop {
        int index = -1;
        bool close = false;
        bool free = false;
    };
    // What a release of `object` where it is now would do, as MouseUp decides it.
    Drop Evaluate(engine::GameObject& object, const PartData& record) const;
    void ShowSnap();
    engine::Vector3 WorldPoint() const;
    // Where the finger holds the part at depth z.
    engine::Vector3 HandAt(float z) const;
    // The world point at depth z under a screen point.
    engine::Vector3 OnPlane(engine::Vector3 screen, float z) const;
    // Where a world point is seen in the plane of the body's attachment points.
    engine::Vector3 SeenAtBody(engine::Vector3 world) const;
    // The depth a part is held at: just in front of the body as the camera sees it.
    float HoldDepth() const;
    void Rotate();
    void WrongPlacement();
    void PointsDelete(CraftDragPrefab& p, const PartData& record);
    void SetScrollEnabled(bool on);
    void RemoveConnected(RagdollHolder* holder);
    void Settled();

    engine::Ref<engine::Camera> _cam;
    bool _dragging = false;
    engine::Ref<PartData> _itemData;
    engine::Ref<engine::GameObject> _dragPrefab;
    engine::Ref<CraftDragPrefab> _boughtedCDP;
    engine::Ref<CraftTutorial> _craftTutorial;
    bool _isTutorial = false;
    bool isDraggingEkKontrol = false;
    int _setSibling = 0;
    bool _awayCamera = false;
    engine::Ref<engine::GameObject> _snapMarker;
    float _bodyZ = 0;  // depth of the held part's attachment points
};
