/*
 * Searches a body's point families in stored order; the returned pointer goes stale if bodyJoints
 * is resized.
 */
#include "creature/Body.h"

BodyJoints* Body::FirstFamily(BodyPointTpye type) {
    for (auto& family : bodyJoints)
        if (family.Type == type) return &family;
    return nullptr;
}
