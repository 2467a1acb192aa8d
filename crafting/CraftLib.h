#pragma once
// Attachment geometry of the 3D crafting view: the nearest attachment point, whether a dragged
// part is close enough to attach, where it aims, and the process-wide lists of occupied points.
#include <vector>

#include "creature/Body.h"
#include "creature/PartData.h"
#include "platform/core/Transform.h"
#include "platform/math/Vector3.h"

class CraftLib {
  public:
    // Occupied indexes, as multisets: an index held by two placements is listed twice.
    static inline std::vector<int> MidPoints;
    // The Left family is occupied alongside, index for index.
    static inline std::vector<int> RightPoints;
    static inline float RayMaxDistance = 1.75f;

    // Nearest point of the first Right (two-rig part) or Middle (one-rig part) family; -1 when
    // none lies nearer than 1000 units. Ties keep the lower index.
    static int GetPlacePointIndex(Body& body, const engine::Transform& dragged,
                                  const PartData& data);
    static int GetPlacePointIndex(Body& body, engine::Vector3 position, const PartData& data);
    // A ray from the part towards the body's centre meets the body's collider within 0.8.
    static bool IsClose(Body& body, engine::Vector3 position);
    static bool IsCanPlaceByIndex(int index, bool right);
    // Marks the point and its nearest neighbours occupied; returns {index, a0, a1, a2}.
    static std::vector<int> BlockPoints(bool mid, Body& body, int index);
    static engine::Vector3 GetMidPointFromIndex(Body& body, int index);
    static engine::Vector3 GetRightPointFromIndex(Body& body, int index);
    static engine::Vector3 GetLeftPointFromIndex(Body& body, int index);
    static float GetBodyZ(Body& body, const PartData& data);
    // The point the dragged part aims at.
    static engine::Vector3 ClosestPoint(Body& body, engine::Vector3 position,
                                        bool useNewRotateSystem);

    // Unit vector from `position` to the centre of the body's collider bounds; zero when the two
    // (nearly) coincide.
    static engine::Vector3 DirectionToBody(Body& body, engine::Vector3 position);

  private:
    static engine::Vector3 PointOf(Body& body, BodyPointTpye family, int index);
};
