/*
 * Finds the snap point nearest to a position with a linear scan.
 */
#include "crafting/Body2D.h"

engine::Transform* Body2D::GetBestPoint(engine::Vector3 position) const {
    float best = 100000;
    engine::Transform* point = nullptr;
    for (const auto& p : Points) {
        if (!p) continue;
        const float d = engine::Vector3::Distance(p->position(), position);
        // The strict comparison keeps the earlier point on a tie.
        if (d < best) {
            best = d;
            point = p.Get();
        }
    }
    // Without a live point, best is still 100000, so this returns null.
    return best <= 3.9f ? point : nullptr;
}
