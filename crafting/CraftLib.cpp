/*
 * Finds where on a body a part can attach, how it should face, and which attachment points are
 * taken. Points belong to families numbered from 0: two-rig parts use the Right family and other
 * parts the Middle one. MidPoints and RightPoints are shared lists of taken indexes; BlockPoints
 * adds to them, IsCanPlaceByIndex reads them, and the drag controller removes entries when a part
 * is lifted or removed. The left side needs no list, because a mirrored copy uses the index of its
 * right-hand part.
 */
#include "crafting/CraftLib.h"

#include <algorithm>
#include <numeric>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/Collider.h"

using engine::Vector3;

namespace {

BodyJoints* Family(Body& body, bool twoRig) {
    return body.FirstFamily(twoRig ? BodyPointTpye::Right : BodyPointTpye::Middle);
}

// Vectors shorter than 0.00001 become zero instead of being divided by almost nothing; callers
// take zero to mean that there is no direction.
Vector3 Normalised(Vector3 v) {
    const float m = v.magnitude();
    return m > 0.00001f ? v / m : Vector3::zero();
}

}  // namespace

int CraftLib::GetPlacePointIndex(Body& body, const engine::Transform& dragged,
                                 const PartData& data) {
    return GetPlacePointIndex(body, dragged.position(), data);
}

int CraftLib::GetPlacePointIndex(Body& body, Vector3 p, const PartData& data) {
    BodyJoints* family = Family(body, data.hasTwoRig());
    if (!family) {
        engine::Log::Warning("CraftLib: body " + body.BodyName + " has no attachment family");
        return -1;
    }
    // Points 1000 units away or farther are not considered, and on equal distances the lower index
    // wins. The result stays -1 if no joint qualifies.
    float best = 1000;
    int result = -1;
    for (size_t i = 0; i < family->Joints.size(); ++i) {
        if (!family->Joints[i]) continue;
        const float d = Vector3::Distance(p, family->Joints[i]->position());
        if (d < best) {
            best = d;
            result = static_cast<int>(i);
        }
    }
    return result;
}

Vector3 CraftLib::DirectionToBody(Body& body, Vector3 position) {
    if (!body.myCollider) return Vector3::zero();
    const Vector3 c = body.myCollider->bounds().center;
    return Normalised(Normalised(c - position));
}

bool CraftLib::IsClose(Body& body, Vector3 position) {
    if (!body.myCollider) return false;
    // A ray starting on or inside the body's surface reports no hit, yet such a part touches
    // the body: parts are held in the plane of the side points, which lie on that surface.
    engine::Bounds touch = body.myCollider->bounds();
    touch.extents += Vector3{0.001f, 0.001f, 0.001f};
    if (touch.Contains(position)) return true;
    const Vector3 d = DirectionToBody(body, position);
    // At the centre of the bounds there is no direction to cast in.
    if (d == Vector3::zero()) return false;
    engine::RaycastHit hit;
    // The collider must be hit within 0.8 units on the way to its centre for the part to count as
    // close.
    return body.myCollider->Raycast(engine::Ray(position, d), hit, 0.8f);
}

bool CraftLib::IsCanPlaceByIndex(int index, bool right) {
    const std::vector<int>& list = right ? RightPoints : MidPoints;
    return std::find(list.begin(), list.end(), index) == list.end();
}

// Takes the point and its nearest neighbours. With middle joints at x = 0, 1, 2 and 3 and index 1,
// the stable sort gives the order 1, 0, 2, 3, so MidPoints gains 1, 0 and 2. With a bad index or
// fewer than three joints nothing is reserved and only the index itself is returned. The joint at
// index must exist.
std::vector<int> CraftLib::BlockPoints(bool mid, Body& body, int index) {
    std::vector<int> result{index};
    BodyJoints* family = Family(body, !mid);
    if (!family || index < 0 || index >= static_cast<int>(family->Joints.size()) ||
        family->Joints.size() < 3) {
        engine::Log::Warning("CraftLib: cannot block point " + std::to_string(index) + " of body " +
                             body.BodyName);
        return result;
    }
    const Vector3 anchor = family->Joints[static_cast<size_t>(index)]->position();
    std::vector<int> order(family->Joints.size());
    std::iota(order.begin(), order.end(), 0);
    auto distance = [&](int i) {
        const auto& joint = family->Joints[static_cast<size_t>(i)];
        // A missing joint sorts behind the real ones, so it is picked only when there are too few
        // of those.
        return joint ? Vector3::Distance(joint->position(), anchor) : 1e30f;
    };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return distance(a) < distance(b); });
    if (mid) {
        MidPoints.insert(MidPoints.end(), {order[0], order[1], order[2]});
    } else {
        RightPoints.insert(RightPoints.end(), {order[0], order[1]});
    }
    result.insert(result.end(), {order[0], order[1], order[2]});
    return result;
}

Vector3 CraftLib::PointOf(Body& body, BodyPointTpye type, int index) {
    BodyJoints* family = body.FirstFamily(type);
    if (!family || index < 0 || index >= static_cast<int>(family->Joints.size()) ||
        !family->Joints[static_cast<size_t>(index)]) {
        engine::Log::Warning("CraftLib: body " + body.BodyName + " has no point " +
                             std::to_string(index));
        // The body's own position stands in for a missing point, so callers get a usable place,
        // not an error.
        return body.transform().position();
    }
    return family->Joints[static_cast<size_t>(index)]->position();
}

Vector3 CraftLib::GetMidPointFromIndex(Body& body, int index) {
    return PointOf(body, BodyPointTpye::Middle, index);
}

Vector3 CraftLib::GetRightPointFromIndex(Body& body, int index) {
    return PointOf(body, BodyPointTpye::Right, index);
}

Vector3 CraftLib::GetLeftPointFromIndex(Body& body, int index) {
    return PointOf(body, BodyPointTpye::Left, index);
}

float CraftLib::GetBodyZ(Body& body, const PartData& data) {
    // Point 0 stands for the depth of its whole family.
    return PointOf(body, data.hasTwoRig() ? BodyPointTpye::Right : BodyPointTpye::Middle, 0).z;
}

Vector3 CraftLib::ClosestPoint(Body& body, Vector3 position, bool useNewRotateSystem) {
    if (!body.myCollider) return position;
    const Vector3 d = DirectionToBody(body, position);
    if (useNewRotateSystem && d != Vector3::zero()) {
        engine::RaycastHit hit;
        // The ray starts one unit farther out, because a position on or just inside the surface
        // would otherwise report no hit. If it still misses, the nearest point on the bounds is
        // used.
        if (body.myCollider->Raycast(engine::Ray(position - d, d), hit, RayMaxDistance))
            return hit.point;
    }
    return body.myCollider->ClosestPointOnBounds(position);
}
