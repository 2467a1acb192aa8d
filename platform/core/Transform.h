#pragma once
// Position, rotation and scale of a GameObject, and its place in the hierarchy. Every GameObject
// has exactly one. World values are composed from the parent chain on each read, so they are
// always current; setting a world value rewrites the local one.
#include <string_view>

#include "platform/core/Component.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace engine {

class Transform final : public Component {
    COMPONENT(Transform)
  public:
    // ---- local space
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vector3 p);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion q);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }
    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(Vector3 s);

    // ---- world space
    Vector3 position() const;
    void SetPosition(Vector3 p);
    Quaternion rotation() const;
    void SetRotation(Quaternion q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    // Product of the scales up the chain (exact only without rotated non-uniform parents).
    Vector3 lossyScale() const;
    void SetPositionAndRotation(Vector3 p, Quaternion q);

    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }

    Vector3 TransformPoint(Vector3 local) const;
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(rotation()) * world;
    }
    Vector3 TransformVector(Vector3 local) const;

    void Translate(Vector3 delta, bool worldSpace = false);
    void Rotate(Vector3 eulerDegrees, bool worldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::up());

    // ---- hierarchy
    Transform* parent() const { return parent_; }
    // Keeps the world pose by default, like moving an object in an editor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    Transform* root() const;
    int childCount() const;
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // Direct child by name, or a path of names separated by '/'. Inactive children included.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    // Bumped on every change of this transform or of any ancestor; physics reads it.
    uint64_t version() const;

    // position(), rotation(), lossyScale() and version() from one walk up the hierarchy, with
    // the same arithmetic, plus the number of ancestors.
    struct WorldPose {
        Vector3 position;
        Quaternion rotation;
        Vector3 lossyScale;
        uint64_t version = 0;
        int depth = 0;
    };
    WorldPose worldPose() const;
    // SetPosition(p) then SetRotation(q), to the same bits, returning what worldPose() then
    // reads: one walk up the hierarchy in place of four, for the physics write-back.
    WorldPose SetWorldPose(Vector3 p, Quaternion q);

  private:
    friend class GameObject;
    friend class Engine;
    void Touch();
    int DepthSlow() const;

    Vector3 localPosition_{};
    Quaternion localRotation_{};
    Vector3 localScale_{1, 1, 1};
    uint64_t version_ = 0;
    // The parent object's transform, kept with GameObject::parent_ (SetParentObject): walks up
    // the hierarchy then read transforms alone.
    Transform* parent_ = nullptr;
    // The last worldPose(), good while no transform up the chain has been touched since:
    // versions only grow, so the chain's newest version then still equals cachedPose_.version.
    mutable WorldPose cachedPose_;
    mutable bool poseCached_ = false;
};

}  // namespace engine
