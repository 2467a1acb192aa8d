/*
 * Composes world position, rotation and scale by walking parent links, and turns world values back
 * into local ones by the inverse walk. Writes to local values go with a Touch(), which stamps the
 * transform from one process-wide counter. The newest stamp up the chain tells worldPose() whether
 * its cached result still holds, so a new write path has to touch too. Reparenting and reordering
 * move the unique_ptr that owns the GameObject within or between child and root lists.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <atomic>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"

namespace engine {
namespace {
// Starts at 1 because version_ starts at 0, so a touched transform differs from an untouched one.
// Later touches get larger numbers.
std::atomic<uint64_t> gTransformVersion{1};

Vector3 SafeDivide(Vector3 a, Vector3 b) {
    // A zero scale has no inverse, so that axis yields 0 instead of an infinity or NaN that would
    // end up in local values: (6, 5, 0) / (2, 0, 4) gives (3, 0, 0).
    auto d = [](float x, float y) { return y == 0.0f ? 0.0f : x / y; };
    return {d(a.x, b.x), d(a.y, b.y), d(a.z, b.z)};
}

// The container that owns `go`: its parent's children or its scene's roots.
std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& go);
}  // namespace

void Transform::Touch() {
    version_ = gTransformVersion++;
}

uint64_t Transform::version() const {
    uint64_t v = version_;
    for (const Transform* p = parent_; p; p = p->parent_) v = std::max(v, p->version_);
    return v;
}

Transform::WorldPose Transform::worldPose() const {
    // Deep enough for any real hierarchy; deeper ones fall back to the separate walks.
    constexpr int kMaxDepth = 64;
    // chain[0] is this transform and chain[n - 1] the root. With 64 slots, a 65th transform takes
    // the fallback, which leaves the cache alone.
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        if (n == kMaxDepth) return {position(), rotation(), lossyScale(), version(), DepthSlow()};
        chain[n++] = t;
    }
    uint64_t newest = version_;
    for (int i = 1; i < n; ++i) newest = std::max(newest, chain[i]->version_);
    // The flag is needed beside the version test: an untouched chain has version 0, and so does
    // the default cachedPose_, which has not been filled.
    if (poseCached_ && cachedPose_.version == newest) return cachedPose_;
    WorldPose w;
    w.depth = n - 1;
    w.position = localPosition_;
    w.version = newest;
    // Goes from the parent out to the root. Local x 3 under an unrotated parent at x 10 with scale
    // 2 becomes 10 + 2 * 3 = 16.
    for (int i = 1; i < n; ++i) {
        const Transform& a = *chain[i];
        w.position =
            a.localPosition_ + a.localRotation_ * Vector3::Scale(a.localScale_, w.position);
    }
    w.rotation = chain[n - 1]->localRotation_;
    w.lossyScale = chain[n - 1]->localScale_;
    // Runs root first, normalizing after each product as rotation() does; another grouping could
    // round differently and break the bit-for-bit match.
    for (int i = n - 2; i >= 0; --i) {
        w.rotation = (w.rotation * chain[i]->localRotation_).normalized();
        w.lossyScale = Vector3::Scale(w.lossyScale, chain[i]->localScale_);
    }
    cachedPose_ = w;
    poseCached_ = true;
    return w;
}

Transform::WorldPose Transform::SetWorldPose(Vector3 p, Quaternion q) {
    constexpr int kMaxDepth = 64;
    const Transform* chain[kMaxDepth];
    int n = 0;
    for (const Transform* t = this; t; t = t->parent()) {
        if (n == kMaxDepth) {
            SetPosition(p);
            SetRotation(q);
            return worldPose();
        }
        chain[n++] = t;
    }
    // The parent's inverse point transform, root first, as InverseTransformPoint recurses.
    Vector3 local = p;
    // Stops at i = 1 because the position is stored in the parent's space. World x 16 under an
    // unrotated parent at 10 with scale 2 gives (16 - 10) / 2 = 3.
    for (int i = n - 1; i >= 1; --i) {
        const Transform& a = *chain[i];
        local = SafeDivide(Quaternion::Inverse(a.localRotation_) * (local - a.localPosition_),
                           a.localScale_);
    }
    // The parent's world rotation and scale, composed from the root as rotation() does.
    WorldPose w;
    w.depth = n - 1;
    // For a root (n == 1) these are its own old values, so the n > 1 tests below leave them out of
    // the result.
    Quaternion parentRotation = chain[n - 1]->localRotation_;
    Vector3 parentScale = chain[n - 1]->localScale_;
    for (int i = n - 2; i >= 1; --i) {
        parentRotation = (parentRotation * chain[i]->localRotation_).normalized();
        parentScale = Vector3::Scale(parentScale, chain[i]->localScale_);
    }
    localPosition_ = local;
    localRotation_ = (n > 1 ? Quaternion::Inverse(parentRotation) * q : q).normalized();
    Touch();
    // Composed again from the stored local value, since rounding or a zero scale can make the
    // round trip differ from p.
    w.position = localPosition_;
    for (int i = 1; i < n; ++i) {
        const Transform& a = *chain[i];
        w.position =
            a.localPosition_ + a.localRotation_ * Vector3::Scale(a.localScale_, w.position);
    }
    w.rotation = n > 1 ? (parentRotation * localRotation_).normalized() : localRotation_;
    w.lossyScale = n > 1 ? Vector3::Scale(parentScale, localScale_) : localScale_;
    w.version = version_;  // just touched: newer than any ancestor's
    cachedPose_ = w;
    poseCached_ = true;
    return w;
}

int Transform::DepthSlow() const {
    int d = 0;
    for (const Transform* t = parent(); t; t = t->parent()) ++d;
    return d;
}

void Transform::SetLocalPosition(Vector3 p) {
    localPosition_ = p;
    Touch();
}
void Transform::SetLocalRotation(Quaternion q) {
    localRotation_ = q.normalized();
    Touch();
}
void Transform::SetLocalScale(Vector3 s) {
    localScale_ = s;
    Touch();
}

Vector3 Transform::TransformPoint(Vector3 local) const {
    const Vector3 inParent = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

// Recurses before doing its own step, so the root is undone first. Each level then reverses
// TransformPoint: subtract position, unrotate, divide by scale.
Vector3 Transform::InverseTransformPoint(Vector3 world) const {
    const Transform* p = parent();
    const Vector3 inParent = p ? p->InverseTransformPoint(world) : world;
    return SafeDivide(Quaternion::Inverse(localRotation_) * (inParent - localPosition_),
                      localScale_);
}

Vector3 Transform::TransformVector(Vector3 local) const {
    return TransformPoint(local) - TransformPoint(Vector3::zero());
}

Vector3 Transform::position() const {
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vector3 p) {
    const Transform* par = parent();
    SetLocalPosition(par ? par->InverseTransformPoint(p) : p);
}

Quaternion Transform::rotation() const {
    const Transform* p = parent();
    return p ? (p->rotation() * localRotation_).normalized() : localRotation_;
}

void Transform::SetRotation(Quaternion q) {
    const Transform* p = parent();
    SetLocalRotation(p ? Quaternion::Inverse(p->rotation()) * q : q);
}

void Transform::SetPositionAndRotation(Vector3 p, Quaternion q) {
    SetPosition(p);
    SetRotation(q);
}

Vector3 Transform::lossyScale() const {
    const Transform* p = parent();
    return p ? Vector3::Scale(p->lossyScale(), localScale_) : localScale_;
}

void Transform::Translate(Vector3 delta, bool worldSpace) {
    // A local delta is turned but not scaled: (1, 0, 0) under a parent scaled by 2 still moves one
    // world unit.
    SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(Vector3 eulerDegrees, bool worldSpace) {
    const Quaternion r = Quaternion::Euler(eulerDegrees);
    if (worldSpace) {
        SetRotation(r * rotation());
    } else {
        SetLocalRotation(localRotation_ * r);
    }
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    const Vector3 dir = worldTarget - position();
    // Closer than 1e-6 units (1e-12 squared) there is no usable direction, so the rotation stays.
    if (dir.sqrMagnitude() < 1e-12f) return;
    SetRotation(Quaternion::LookRotation(dir, worldUp));
}

Transform* Transform::root() const {
    GameObject* go = &gameObject();
    while (go->parent()) go = go->parent();
    return &go->transform();
}

int Transform::childCount() const {
    return static_cast<int>(gameObject().children().size());
}

Transform* Transform::GetChild(int index) const {
    const auto& c = gameObject().children();
    if (index < 0 || index >= static_cast<int>(c.size())) {
        Log::Error("GetChild(" + std::to_string(index) + ") out of range on '" + name() + "'");
        return nullptr;
    }
    return &c[index]->transform();
}

namespace {
// Returns null for an object without a parent; callers then turn to the scene's roots themselves.
// The cast lets them move entries out of the list.
std::vector<std::unique_ptr<GameObject>>* OwnerList(GameObject& go) {
    if (GameObject* p = go.parent())
        return const_cast<std::vector<std::unique_ptr<GameObject>>*>(&p->children());
    return nullptr;
}
}  // namespace

int Transform::GetSiblingIndex() const {
    GameObject& go = gameObject();
    const std::vector<std::unique_ptr<GameObject>>* list = OwnerList(go);
    std::vector<GameObject*> roots;
    if (!list) {
        if (!go.scene()) return 0;
        roots = go.scene()->GetRootGameObjects();
        auto it = std::find(roots.begin(), roots.end(), &go);
        return it == roots.end() ? 0 : static_cast<int>(it - roots.begin());
    }
    for (size_t i = 0; i < list->size(); ++i)
        if ((*list)[i].get() == &go) return static_cast<int>(i);
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    GameObject& go = gameObject();
    std::vector<std::unique_ptr<GameObject>>* list = OwnerList(go);
    if (!list) {
        if (!go.scene()) return;
        list = &go.scene()->roots_;
    }
    auto it = std::find_if(list->begin(), list->end(), [&](auto& p) { return p.get() == &go; });
    if (it == list->end()) return;
    std::unique_ptr<GameObject> owned = std::move(*it);
    // `owned` already holds the object, so erasing the emptied slot doesn't destroy it. The clamp
    // uses the shortened list, making `index` the final place: moving A to 2 in [A, B, C] leaves
    // [B, C], then [B, C, A].
    list->erase(it);
    const int clamped = std::clamp(index, 0, static_cast<int>(list->size()));
    list->insert(list->begin() + clamped, std::move(owned));
    GameObject::TouchHierarchy();
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}
void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// An empty path returns this transform. Among children of the same name the first living one is
// taken, with no return to a later one if the rest of the path fails below it.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const auto& child : at->gameObject().children()) {
            if (child->IsAlive() && child->name == part) {
                next = &child->transform();
                break;
            }
        }
        if (!next) return nullptr;
        at = next;
        // The npos test ends the loop after the last name: npos + 1 wraps to 0 and would search
        // the same path again.
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<Transform*>(at);
}

// A transform counts as its own child, which is how SetParent also refuses to put an object under
// itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent())
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    GameObject& go = gameObject();
    if (newParent == parent()) return;
    if (newParent && newParent->IsChildOf(*this)) {
        Log::Error("cannot parent '" + go.name + "' under its own descendant '" +
                   newParent->name() + "'");
        return;
    }
    // Pose and active state depend on the ancestors, so they are read before the parent link
    // changes.
    const Vector3 worldPos = position();
    const Quaternion worldRot = rotation();
    const Vector3 worldScale = lossyScale();
    const bool wasActive = go.activeInHierarchy();

    // Take the object out of whatever owns it.
    std::unique_ptr<GameObject> owned;
    std::vector<std::unique_ptr<GameObject>>* from = OwnerList(go);
    if (!from && go.scene()) from = &go.scene()->roots_;
    if (from) {
        auto it = std::find_if(from->begin(), from->end(), [&](auto& p) { return p.get() == &go; });
        if (it != from->end()) {
            owned = std::move(*it);
            from->erase(it);
        }
    }
    // No list held the object, so it returns before any link has changed.
    if (!owned) return;

    if (newParent) {
        GameObject& p = newParent->gameObject();
        // The link has to change before the pose is restored below, because SetPosition and
        // SetRotation convert through parent().
        go.SetParentObject(&p);
        go.SetScene(p.scene());
        p.children_.push_back(std::move(owned));
    } else {
        go.SetParentObject(nullptr);
        Scene* scene = go.scene() ? go.scene() : &Engine::Current().SceneForNewRoots();
        go.SetScene(scene);
        scene->roots_.push_back(std::move(owned));
    }
    GameObject::TouchHierarchy();

    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        const Vector3 parentScale = newParent ? newParent->lossyScale() : Vector3::one();
        SetLocalScale(SafeDivide(worldScale, parentScale));
    }
    // Needed even if the local values stay the same: the new ancestors may have older stamps, and
    // without a fresh one a cached pose could pass as current.
    Touch();

    // Notifies only when the move flipped the active state, once the hierarchy and pose are final.
    const bool nowActive = go.activeInHierarchy();
    if (Engine* engine = Engine::TryCurrent()) {
        if (wasActive && !nowActive) engine->OnDeactivating(go);
        if (!wasActive && nowActive) engine->OnActivated(go);
    }
}

}  // namespace engine
