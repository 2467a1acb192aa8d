#pragma once
// The level numbers one themed scene plays.
#include <vector>

#include "platform/core/Fields.h"

struct Themes {
    std::vector<int> Levels;

    void VisitFields(engine::FieldVisitor& v) { FIELD(v, Levels); }
};
