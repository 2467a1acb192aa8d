/*
 * Carries a part from the first press to being attached or discarded. MouseDown accepts a shop
 * icon or an attached part, makes or reuses the 3D object and flies it to the finger; Update then
 * moves and turns it, and MouseUp hands it to Place, BoughtedTakenBack or WrongPlacement. Evaluate
 * judges the drop for both MouseUp and the snap marker, so the two agree. MouseDown sets _itemData
 * and _bodyZ early because the hand, hold and snap positions are derived from them. ConnectedItems
 * lists the attached parts and decides the camera view and the fight button.
 */
#include "crafting/CraftDragController.h"

#include <algorithm>
#include <cmath>

#include "core/Data.h"
#include "core/Sounds.h"
#include "crafting/CraftDragPrefab.h"
#include "crafting/CraftLib.h"
#include "crafting/CraftTutorial.h"
#include "fight/CameraController.h"
#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/math/Mathf.h"
#include "platform/math/PortableMath.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tweens.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObjectController.h"

using engine::GameObject;
using engine::Tweens;
using engine::Vector3;

namespace {

engine::Animator* FirstAnimator(GameObject* go) {
    return go ? go->GetComponentInChildren<engine::Animator>(true) : nullptr;
}

// Reaches the mirrored copy through the part's RagdollHolder; null when there is no holder or the
// holder has no inverse, so callers test the result.
GameObject* MirroredCopy(GameObject& part) {
    auto* holder = part.GetComponent<RagdollHolder>();
    BodyPartInverse* inverse = holder ? holder->GetInverse() : nullptr;
    return inverse ? &inverse->gameObject() : nullptr;
}

// The ray may hit a collider on any level of a part, so the search tries the hit object, then its
// children, then its parents.
CraftDragPrefab* FindPickable(GameObject& hit) {
    if (auto* p = hit.GetComponent<CraftDragPrefab>()) return p;
    if (auto* p = hit.GetComponentInChildren<CraftDragPrefab>()) return p;
    if (hit.parent()) return hit.GetComponentInParent<CraftDragPrefab>();
    return nullptr;
}

}  // namespace

void CraftDragController::Awake() {
    Instance = this;
    _cam = engine::Camera::main();
    // The listener captures this without a Ref, so it must not outlive the controller; OnDisable
    // removes it.
    OnMouseDown.AddListener([this](StoreItemIcon* icon) { MouseDown(icon); });
}

void CraftDragController::Start() {
    // Occupation is process-wide; a new crafting scene starts with every point free.
    CraftLib::MidPoints = {};
    CraftLib::RightPoints = {};
}

void CraftDragController::OnDisable() {
    OnMouseDown.RemoveAllListeners();
}

void CraftDragController::SetBody(Body* newBody) {
    _cam = engine::Camera::main();
    body = newBody;
    _craftTutorial = GameObject::FindObjectOfType<CraftTutorial>(true);
    // The tutorial flag is sampled here, so a later change to craftTutorial has no effect until
    // SetBody runs again.
    _isTutorial = _craftTutorial && _craftTutorial->craftTutorial;
}

float CraftDragController::HoldOffset() const {
    // On a screen 960 pixels high the default gap is 275 * 960 / 1920 = 137.5 pixels.
    return normalYOffset * static_cast<float>(engine::Screen::height()) / kReferenceScreenHeight;
}

// Returns a point whose z is exactly the z asked for. A perspective view intersects the finger's
// ray with the plane; an orthographic view, or a ray that cannot meet the plane, takes x and y
// from ScreenToWorldPoint at depth inputZ. Without a camera the result is (0, 0, z).
Vector3 CraftDragController::OnPlane(Vector3 screen, float z) const {
    engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
    if (!cam) return {0, 0, z};
    if (!cam->orthographic) {
        // A perspective view needs the depth of the plane, or the point would drift off the
        // finger; inputZ stays the depth of an orthographic view.
        const engine::Ray ray = cam->ScreenPointToRay(screen);
        // A ray almost parallel to the plane would divide by nearly zero. Otherwise, with the
        // origin at z = -10, direction.z = 0.5 and the plane at z = 0, t is 10 / 0.5 = 20.
        if (std::fabs(ray.direction.z) > 1e-4f) {
            const float t = (z - ray.origin.z) / ray.direction.z;
            // A t of zero or less means the plane lies at or behind the ray's origin, where the
            // finger cannot be pointing.
            if (t > 0) return ray.GetPoint(t);
        }
    }
    const Vector3 w = cam->ScreenToWorldPoint({screen.x, screen.y, inputZ});
    return {w.x, w.y, z};
}

Vector3 CraftDragController::HandAt(float z) const {
    const Vector3 mouse = engine::Input::mousePosition();
    const Vector3 offset = _itemData ? _itemData->positionOffSet3D : Vector3::zero();
    const Vector3 w = OnPlane({mouse.x, mouse.y + HoldOffset(), inputZ}, z) + offset;
    // The record's offset may have a z part of its own; putting z back keeps the result in the
    // plane that was asked for.
    return {w.x, w.y, z};
}

// With a part in hand the point lies at that part's own depth, so following the finger does not
// change how far away it is. With nothing held there is no such depth and inputZ is used.
Vector3 CraftDragController::WorldPoint() const {
    if (!_dragPrefab) {
        const Vector3 mouse = engine::Input::mousePosition();
        const Vector3 offset = _itemData ? _itemData->positionOffSet3D : Vector3::zero();
        engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
        if (!cam) return offset;
        return cam->ScreenToWorldPoint({mouse.x, mouse.y + HoldOffset(), inputZ}) + offset;
    }
    return HandAt(_dragPrefab->transform().position().z);
}

Vector3 CraftDragController::SeenAtBody(Vector3 world) const {
    engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
    if (!cam) return {world.x, world.y, _bodyZ};
    // The part's offset from the finger's point is a world offset: seen at either depth.
    const Vector3 offset = _itemData ? _itemData->positionOffSet3D : Vector3::zero();
    // The offset is taken off before projecting and added back afterwards, so only the finger's
    // point slides along the line of sight from the held depth to _bodyZ. Projecting the offset
    // position itself would scale the offset with depth in a perspective view.
    const Vector3 w = OnPlane(cam->WorldToScreenPoint(world - offset), _bodyZ) + offset;
    return {w.x, w.y, _bodyZ};
}

// A part held in the plane of the middle points sits inside the torso and is hidden by it just
// where it should be dropped; held in front, it shows over the body. Snapping still measures
// where it is seen in the points' plane.
float CraftDragController::HoldDepth() const {
    engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
    if (!cam || !body || !body->myCollider) return _bodyZ;
    const engine::Bounds b = body->myCollider->bounds();
    constexpr float kClearance = 0.3f;  // about half a part's thickness
    // The side of the body facing the camera decides the sign. With the camera at z = -10, body
    // bounds from -0.5 to 0.5 and _bodyZ = 0, the part is held at min(0, -0.5 - 0.3) = -0.8; a
    // camera on the far side gives 0.8.
    if (cam->transform().position().z < b.center.z) return std::min(_bodyZ, b.min().z - kClearance);
    return std::max(_bodyZ, b.max().z + kClearance);
}

// The release is handled before the follow step, so a part dropped in this frame is no longer
// dragged along. ShowSnap runs whether or not a drag is active, which is what hides the bead once
// the part has left the hand.
void CraftDragController::Update() {
    if (!BodyUIController::CanCraft) return;
    if (_dragPrefab && engine::Input::GetMouseButtonUp(0)) MouseUp();
    if (_dragging) {
        if (engine::Input::GetMouseButton(0) && _dragPrefab) {
            engine::Transform& t = _dragPrefab->transform();
            const Vector3 w = WorldPoint();
            // Only x and y follow the finger; z stays at the depth MouseDown chose with HoldDepth.
            t.SetPosition({w.x, w.y, t.position().z});
            Rotate();
        }
    }
    ShowSnap();
    // A drag that is still settling blocks picking up another part. In the tutorial attached parts
    // cannot be picked up at all.
    if (_dragging) return;
    if (!engine::Input::GetMouseButtonDown(0) || _isTutorial) return;
    engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
    if (!cam) return;
    engine::RaycastHit hit;
    const engine::Ray ray = cam->ScreenPointToRay(engine::Input::mousePosition());
    if (!engine::Physics::Raycast(ray, hit, 100, engine::Physics::AllLayers,
                                  engine::QueryTriggerInteraction::Collide) ||
        !hit.collider)
        return;
    CraftDragPrefab* p = FindPickable(hit.collider->gameObject());
    if (p && p->canTakenBack) {
        // This must be set before MouseDown, which reads it to tell a part already on the body
        // from a new purchase. The icon passed along may be null, and the record then comes from
        // the part's RagdollHolder.
        _boughtedCDP = p;
        MouseDown(p->storeItem.Get());
    } else {
        _boughtedCDP.Reset();
    }
}

// Turns the held part about x so that it points from the hand to the nearest place on the body.
// Records with craftBlockRotation use their fixed angles instead.
void CraftDragController::Rotate() {
    GameObject* held = _dragPrefab.Get();
    if (!held || !_itemData || !body) return;
    const PartData& rec = *_itemData;
    engine::Transform& t = held->transform();
    if (rec.craftBlockRotation) {
        t.SetEulerAngles(rec.craftOverrideRot);
        return;
    }
    // The hand is taken at the depth of the attachment points, not at the nearer depth the part is
    // held at, so the angle is measured in the plane where the part will attach.
    const Vector3 w = HandAt(_bodyZ);
    const Vector3 a = CraftLib::ClosestPoint(*body, w, rec.useNewRotateSystem);
    // When both points coincide there is no direction to aim in, and the part keeps its last
    // rotation.
    if (a.y == w.y && a.x == w.x) return;
    // For a hand at (2, 0) and a body point at (1, 0) this is Atan2(0, -1) = 180 degrees, so x
    // becomes off.x + 0. A hand above the body at (0, 2) with the point at (0, 1) gives 90 degrees
    // and x = off.x - 90.
    const float angle = portable_math::Atan2f(w.y - a.y, a.x - w.x) * engine::Mathf::Rad2Deg;
    const Vector3 off = rec.eulerOffSet3D;
    t.SetEulerAngles({off.x + angle - 180, off.y + 90, off.z});
}

// Starts a drag for a new purchase or for the attached part left in _boughtedCDP. Everything that
// can refuse the press comes before the first state change, so a refused press leaves no lock,
// disabled scrolling or stray object behind. No gold is taken here; Place charges the price.
void CraftDragController::MouseDown(StoreItemIcon* icon) {
    if (isDraggingEkKontrol || _dragging || !BodyUIController::CanCraft) return;
    CraftDragPrefab* picked = _boughtedCDP.Get();
    PartData* record = icon ? icon->GetData() : nullptr;
    if (!record && picked)
        if (auto* holder = picked->GetComponent<RagdollHolder>()) record = holder->partData.Get();
    if (!record) {
        engine::Log::Warning("CraftDragController: pressed part has no record");
        return;
    }
    // Test against what is left after pending changes, not the counter mid-count: otherwise a
    // quick second purchase could spend money the first one already took.
    if (!picked && record->_price > BodyUIController::SpendableGold()) {
        if (icon) icon->NotEnoughDna();
        if (BodyUIController* hud = BodyUIController::Instance.Get()) hud->TotalGoldAnimation();
        return;
    }
    // A part picked off the body already exists, so only a new purchase needs a template to
    // instantiate and a body to aim at.
    if (!picked && (!record->PhysicsPrefab || !body)) {
        engine::Log::Warning("CraftDragController: no part template or body for " + record->_name);
        return;
    }
    // Blocks a second press from here until MouseUp clears it. It covers the short flight to the
    // finger, during which _dragging is still false.
    isDraggingEkKontrol = true;
    // Keeps the shop list from scrolling under the finger during the drag; Settled turns it on
    // again.
    SetScrollEnabled(false);
    _itemData = record;
    // Must come before HoldDepth and Rotate below, as both work from _bodyZ.
    if (body) _bodyZ = CraftLib::GetBodyZ(*body, *record);
    Sounds::Play(Sfx::PickUp);

    GameObject* object = nullptr;
    if (picked) {
        object = &picked->gameObject();
        // A two-rig part is dragged as a single object. Its mirrored copy is hidden meanwhile, and
        // Place shows it again on the opposite side.
        GameObject* copy = record->hasTwoRig() ? MirroredCopy(*object) : nullptr;
        for (GameObject* go : {object, copy}) {
            if (engine::Animator* anim = FirstAnimator(go)) {
                anim->SetController(nullptr);
                anim->SetEnabled(false);
            }
        }
        if (copy) copy->SetActive(false);
    } else {
        const Vector3 at = icon ? icon->transform().position() : Vector3::zero();
        object = engine::Engine::Current().Instantiate(*record->PhysicsPrefab);
        object->transform().SetPosition(at);
        // The tag goes on each object the walk visits, since code such as the 2D out-of-bounds
        // zone recognises parts by the tag of the object that carries the collider.
        object->Walk(true, [](const GameObject& go) {
            const_cast<GameObject&>(go).tag = "BodyPart";
            return true;
        });
        auto* holder = object->GetComponent<RagdollHolder>();
        if (holder) holder->partData = record;
        // The animator stays off while the part is held; PrepareAnimator gives it its controller
        // and enables it after placement.
        if (record->animator) {
            if (engine::Animator* anim = FirstAnimator(object)) {
                anim->SetEnabled(false);
            } else if (holder) {
                for (auto& item : holder->Items)
                    if (item) item->AddComponent<engine::Animator>();
            }
        }
        if (!object->GetComponent<CraftDragPrefab>())
            object->AddComponent<CraftDragPrefab>()->storeItem = icon;
        engine::Transform& t = object->transform();
        const Vector3 pos = t.position();
        // Held at the size it fights at, the size the opponents' parts have: a part blown up
        // for the drag stayed blown up once placed, longer than the body and past the screen.
        t.SetPosition({pos.x, pos.y, HoldDepth()});
    }
    if (picked) {
        const Vector3 pos = object->transform().position();
        object->transform().SetPosition({pos.x, pos.y, HoldDepth()});
    }

    CraftDragPrefab* p = object->GetComponent<CraftDragPrefab>();
    // A paid part gives up its points and its place in ConnectedItems as soon as it is lifted, so
    // it can be dropped back where it was. The refund waits for MouseUp, because the part may
    // simply be moved.
    if (p && p->isBoughted) {
        PointsDelete(*p, *record);
        RemoveConnected(object->GetComponent<RagdollHolder>());
    }
    // Set before WorldPoint is called, which then measures at the held object's depth.
    _dragPrefab = object;
    const Vector3 w = WorldPoint();
    Tweens::MoveX(object->transform(), w.x, 0.1f);
    engine::Ref<CraftDragController> self(this);
    // Both moves last 0.1 seconds, so the end of this one marks the end of the flight. Only then
    // does _dragging let Update move the part, which keeps the tween and the finger from setting
    // the position in turn.
    Tweens::MoveY(object->transform(), w.y, 0.1f).OnComplete([self] {
        if (self) self->_dragging = true;
    });
    // Rotate works from the finger's position, not the object's, so the part already has its final
    // aim while it is still flying in.
    Rotate();
}

// Ends the drag in one of three ways: a close and free point attaches the part, otherwise a paid
// part is refunded and removed, and an unpaid one is just removed.
void CraftDragController::MouseUp() {
    GameObject* object = _dragPrefab.Get();
    if (!object) return;
    CraftDragPrefab* p = object->GetComponent<CraftDragPrefab>();
    PartData* record = _itemData.Get();
    if (!p || !record) {
        engine::Log::Warning("CraftDragController: released part has no record");
        isDraggingEkKontrol = false;
        return;
    }
    // A release during the pick-up move ends that move here, so it cannot mark a drag again.
    Tweens::Kill(&object->transform());
    const Drop drop = Evaluate(*object, *record);
    // Place and BlockPoints read the chosen point from here, so it is stored before the outcome is
    // known. It can be -1, in which case free is false and Place is not reached.
    p->placementIndex = drop.index;
    const bool close = drop.close;
    const bool free = drop.free;
    if (close && free)
        Place(*p, *record, true);
    else if (p->isBoughted)
        BoughtedTakenBack(*p, *record, false);
    else
        WrongPlacement();
    isDraggingEkKontrol = false;
}

CraftDragController::Drop CraftDragController::Evaluate(GameObject& object,
                                                        const PartData& record) const {
    Drop d;
    if (!body) return d;
    const bool twoRig = record.hasTwoRig();
    // The part floats in front of the body, so its own position would measure too far from the
    // points. Its position as seen in their plane is used for both the index and the distance.
    const Vector3 seen = SeenAtBody(object.transform().position());
    d.index = CraftLib::GetPlacePointIndex(*body, seen, record);
    d.close = CraftLib::IsClose(*body, seen);
    // The part itself is passed as the exception, so an entry of its own never blocks the point.
    d.free = d.index >= 0 && PointFree(d.index, twoRig, object.GetComponent<CraftDragPrefab>());
    if (_isTutorial && d.free && _craftTutorial)
        d.free = _craftTutorial->AcceptablePart(record._partType) &&
                 _craftTutorial->AcceptablePoint(d.index);
    return d;
}

// Asks two sources: the occupied lists in CraftLib and the points recorded on the attached parts.
// Either one can rule the point out.
bool CraftDragController::PointFree(int point, bool twoRig, const CraftDragPrefab* except) const {
    if (!CraftLib::IsCanPlaceByIndex(point, twoRig)) return false;
    for (const auto& holder : ConnectedItems) {
        // Middle and side points are numbered separately, so index 2 of one family says nothing
        // about index 2 of the other; parts of the other family are skipped.
        if (!holder || !holder->partData || holder->partData->hasTwoRig() != twoRig) continue;
        const CraftDragPrefab* other = holder->GetComponent<CraftDragPrefab>();
        if (!other || other == except) continue;
        const auto& held = other->placementIndexes;
        if (other->placementIndex == point ||
            std::find(held.begin(), held.end(), point) != held.end())
            return false;
    }
    return true;
}

// Leaves index and point untouched when it returns false. For a two-rig part it reports the
// right-hand point, the one the held object itself goes to.
bool CraftDragController::SnapTarget(int& index, Vector3& point) const {
    GameObject* object = _dragPrefab.Get();
    if (!object || !_itemData || !body) return false;
    const Drop d = Evaluate(*object, *_itemData);
    if (!d.close || !d.free) return false;
    index = d.index;
    point = _itemData->hasTwoRig() ? CraftLib::GetRightPointFromIndex(*body, d.index)
                                   : CraftLib::GetMidPointFromIndex(*body, d.index);
    return true;
}

constexpr float kMarkerLead = 0.35f;  // how far in front of the held part the bead sits

// A bright bead on the attachment point the held part would snap to, so a player sees before
// letting go whether the drop takes; hidden whenever the release would throw the part away.
void CraftDragController::ShowSnap() {
    int index = -1;
    Vector3 point;
    const bool show = SnapTarget(index, point);
    // The marker is not created until there is a first point to show, and is then reused by later
    // drags.
    if (!show && !_snapMarker) return;
    if (!_snapMarker) {
        GameObject* marker = GameObject::Create("SnapMarker");
        auto* mesh = marker->AddComponent<engine::MeshFilter>();
        mesh->primitive = engine::PrimitiveType::Sphere;
        mesh->size = {0.2f, 0.2f, 0.2f};
        marker->AddComponent<engine::MeshRenderer>()->color = {1.0f, 0.93f, 0.3f, 1.0f};
        _snapMarker = marker;
    }
    if (show) {
        // Drawn over the point but in front of the held part, whose end covers the point.
        engine::Camera* cam = _cam ? _cam.Get() : engine::Camera::main();
        // The lead goes toward the camera, on the same side as the held part. With a hold depth of
        // -0.8 and _bodyZ = 0 the bead sits at -0.8 - 0.35 = -1.15.
        const float front = HoldDepth() + (HoldDepth() < _bodyZ ? -kMarkerLead : kMarkerLead);
        // Going through screen space keeps the bead over the attachment point as the player sees
        // it; copying x and y to a nearer depth would shift it in a perspective view.
        _snapMarker->transform().SetPosition(cam ? OnPlane(cam->WorldToScreenPoint(point), front)
                                                 : point);
    }
    if (_snapMarker->activeSelf() != show) _snapMarker->SetActive(show);
}

void CraftDragController::SetScrollEnabled(bool on) {
    if (ScrollRect) ScrollRect->SetEnabled(on);
}

// Entries whose holder is gone are dropped along the way, so a null holder just cleans out the
// empty ones.
void CraftDragController::RemoveConnected(RagdollHolder* holder) {
    std::erase_if(ConnectedItems, [holder](const engine::Ref<RagdollHolder>& h) {
        return !h || h.Get() == holder;
    });
}

// Runs when the tween started by a release ends. Until then a set _dragging keeps Update and
// MouseDown from starting another drag.
void CraftDragController::Settled() {
    _dragging = false;
    SetScrollEnabled(true);
}

// Attaches the part at p.placementIndex, which must be a valid point of the record's family, and
// needs a body. It serves both a first purchase and a paid part that was moved.
void CraftDragController::Place(CraftDragPrefab& p, PartData& record, bool isCraftPanel) {
    (void)isCraftPanel;
    GameObject& object = p.gameObject();
    engine::Transform& t = object.transform();
    const bool twoRig = record.hasTwoRig();
    Sounds::Play(Sfx::Snap);
    if (_isTutorial && _craftTutorial) _craftTutorial->NextPart();
    // Reserves the point together with its neighbours. The returned indexes stay on the part so
    // that PointsDelete can release them later.
    p.placementIndexes = CraftLib::BlockPoints(!twoRig, *body, p.placementIndex);

    const Vector3 target = twoRig ? CraftLib::GetRightPointFromIndex(*body, p.placementIndex)
                                  : CraftLib::GetMidPointFromIndex(*body, p.placementIndex);
    engine::Ref<CraftDragController> self(this);
    Tweens::MoveX(t, target.x, 0.2f);
    Tweens::MoveZ(t, target.z, 0.2f);
    Tweens::MoveY(t, target.y, 0.2f).OnComplete([self] {
        if (self) self->Settled();
    });

    const Vector3 e = t.eulerAngles();
    Vector3 copyEuler = e;
    engine::Ref<CraftDragPrefab> pRef(&p);
    engine::Ref<PartData> recordRef(&record);
    if (record._partType == PartTypes::Wing) {
        // Wings rest flat or upright: snap x to the nearest quarter turn.
        const float b = std::fmod(std::fabs(e.x), 90.0f);
        // For e.x = 100, b is 10 and x becomes 90; for e.x = 170, b is 80 and x becomes 170 + 10 =
        // 180. A remainder of exactly 45 goes down.
        const float x = e.x + (b > 45 ? 90 - b : -b);
        copyEuler = {x, e.y, e.z};
        // The animator is prepared only after the wing has finished turning, so the tween and the
        // animation do not both drive the rotation.
        Tweens::Rotate(t, copyEuler, 0.15f).OnComplete([self, pRef, recordRef] {
            if (self && pRef) self->StartCoroutine(self->PrepareAnimator(pRef, recordRef));
        });
    } else {
        StartCoroutine(PrepareAnimator(pRef, recordRef));
    }

    if (twoRig) {
        // The copy is detached and put at the left point with the same index. It takes the final
        // angles at once, since the main part may still be turning toward them.
        if (GameObject* copy = MirroredCopy(object)) {
            copy->transform().SetParent(nullptr, true);
            copy->transform().SetPosition(CraftLib::GetLeftPointFromIndex(*body, p.placementIndex));
            copy->transform().SetEulerAngles(copyEuler);
            copy->SetActive(true);
        }
    }

    BodyUIController* hud = BodyUIController::Instance.Get();
    // Only the first placement charges the price; a part that was lifted and set down again is
    // already paid for.
    if (!p.isBoughted) {
        if (hud) {
            hud->ChangeGoldAmount(-record._price);
            hud->PartPlaced(&t, record, false);
        }
        p.isBoughted = true;
    }
    auto* holder = object.GetComponent<RagdollHolder>();
    // The list holds a part once, and the search keeps a repeated placement from adding it twice.
    if (holder &&
        std::find(ConnectedItems.begin(), ConnectedItems.end(), holder) == ConnectedItems.end())
        ConnectedItems.push_back(holder);

    // The hand is emptied at once although the part is still moving; the tweens keep their own
    // references and Settled finishes the drag.
    _dragPrefab.Reset();
    _boughtedCDP.Reset();
    // Comes after the part has joined ConnectedItems, so its useAwayCamera flag counts.
    CheckForCamera();
    if (hud) hud->CountGoldStart();
    if (!ConnectedItems.empty()) {
        if (StoreObjectController* store = StoreObjectController::Instance.Get())
            store->EnableFightButton(true);
        if (hud) hud->TrashButtonActive(true);
    }
    _setSibling = record.SetSiblingCount();
    const int n = Data::LastSibling();
    // The shared counter hands out rising numbers: if it stands at 7, this record gets 7 and the
    // next placement 8.
    Data::SetLastSibling(n + 1);
    record.SetSiblingCount(n);
}

// Refunds a paid part and shrinks it away. With isCraftClear it plays no sound and leaves
// ConnectedItems alone, so a caller may loop over that list while calling this.
void CraftDragController::BoughtedTakenBack(CraftDragPrefab& p, PartData& record,
                                            bool isCraftClear) {
    if (!isCraftClear) Sounds::Play(Sfx::TakeBack);
    GameObject& object = p.gameObject();
    if (record.hasTwoRig())
        if (GameObject* copy = MirroredCopy(object)) copy->SetActive(false);
    BodyUIController* hud = BodyUIController::Instance.Get();
    if (hud) {
        hud->PartTakenBack(record);
        hud->ChangeGoldAmount(record._price);
    }
    engine::Ref<CraftDragController> self(this);
    engine::Ref<GameObject> objectRef(&object);
    // The object lives until the shrink ends. Both references are tested then because either
    // object may be gone by that time.
    Tweens::Scale(object.transform(), 0.0f, 0.25f).OnComplete([self, objectRef] {
        if (self) self->Settled();
        if (objectRef) engine::Object::Destroy(objectRef.Get());
    });
    // After a drag the points were already released in MouseDown and placementIndexes is empty, so
    // this does nothing; it matters for a part removed without being lifted first.
    PointsDelete(p, record);
    // Done now rather than when the tween ends, so the camera and fight button checks below no
    // longer count this part.
    if (!isCraftClear) RemoveConnected(object.GetComponent<RagdollHolder>());
    CheckForCamera();
    _dragPrefab.Reset();
    _boughtedCDP.Reset();
    if (hud) hud->CountGoldStart();
    if (ConnectedItems.empty())
        if (StoreObjectController* store = StoreObjectController::Instance.Get())
            store->EnableFightButton(false);
    record.SetSiblingCount(_setSibling);
}

// Handles a part that was never paid for, so there is no gold to return and there are no reserved
// points to release.
void CraftDragController::WrongPlacement() {
    GameObject* object = _dragPrefab.Get();
    if (!object) return;
    Sounds::Play(Sfx::TakeBack);
    engine::Ref<CraftDragController> self(this);
    engine::Ref<GameObject> objectRef(object);
    Tweens::Scale(object->transform(), 0.0f, 0.2f).OnComplete([self, objectRef] {
        if (self) self->Settled();
        if (objectRef) engine::Object::Destroy(objectRef.Get());
    });
    RemoveConnected(object->GetComponent<RagdollHolder>());
    CheckForCamera();
    _dragPrefab.Reset();
    _boughtedCDP.Reset();
}

void CraftDragController::PointsDelete(CraftDragPrefab& p, const PartData& record) {
    std::vector<int>& list = record.hasTwoRig() ? CraftLib::RightPoints : CraftLib::MidPoints;
    for (int index : p.placementIndexes) {
        auto it = std::find(list.begin(), list.end(), index);
        if (it != list.end()) list.erase(it);
    }
    // Emptying the list makes a second call for the same part harmless; otherwise it could free
    // points another part has taken since.
    p.placementIndexes = {};
}

// Lets a newly placed part be picked up again only once its animator is running, about half a
// second after this starts, or at once for a record without an animator. The references are passed
// by value so that they live on in the coroutine across the waits.
engine::Routine CraftDragController::PrepareAnimator(engine::Ref<CraftDragPrefab> p,
                                                     engine::Ref<PartData> record) {
    if (!p || !record) co_return;
    if (!record->animator) {
        p->canTakenBack = true;
        co_return;
    }
    engine::Ref<engine::Animator> main = FirstAnimator(&p->gameObject());
    engine::Ref<engine::Animator> copy;
    if (record->hasTwoRig())
        if (GameObject* mirrored = MirroredCopy(p->gameObject())) copy = FirstAnimator(mirrored);
    // Longer than the 0.2 second move in Place, so a part that does not turn first has reached its
    // point before its animator starts.
    co_await engine::WaitForSeconds{0.25f};
    for (auto* anim : {main.Get(), copy.Get()}) {
        // Tested again because the part, its copy or the record may have gone during the wait.
        if (!anim || !record) continue;
        anim->SetController(record->animatorStart);
        anim->SetEnabled(true);
    }
    co_await engine::WaitForSeconds{0.25f};
    if (p) p->canTakenBack = true;
}

// One attached part with useAwayCamera is enough for the far view. The result depends on
// ConnectedItems as it stands, so a caller changes that list first.
void CraftDragController::CheckForCamera() {
    bool away = false;
    for (const auto& holder : ConnectedItems)
        if (holder && holder->partData && holder->partData->useAwayCamera) away = true;
    _awayCamera = away;
    if (CameraController* cam = CameraController::Instance.Get())
        cam->ChangeCraftCameraStatus(away);
}
