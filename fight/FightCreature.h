#pragma once
// The creature as the shop left it when the fight's set-up began: the body's hierarchy and, for
// each attached part in the order it joined, its name, the point it holds and its hierarchy, each
// object's local position, rotation and scale, and where its animation is. A part's turn depends on
// the finger's path as it was dropped and the body's pose on how long crafting took, so a replay
// puts back these poses over the creature it built.
#include <string>
#include <vector>

#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

struct CreaturePose {
    engine::Vector3 position;
    engine::Quaternion rotation;
    engine::Vector3 scale{1, 1, 1};
    // A playing animator's state and time in it: a part starts its animation once it settled,
    // so its phase at the fight depends on when it was dropped.
    std::string animState = {};  // empty: none playing
    double animTime = 0;
};

struct CreatureShape {
    struct Part {
        std::string name;  // the catalogue record's object name, as a Build lists it
        int point = -1;    // the attachment point it holds
        std::vector<CreaturePose> poses;
    };
    std::vector<CreaturePose> body;
    std::vector<Part> parts;
    bool empty() const { return body.empty(); }
};

// The crafted creature now; empty without a drag controller and a body.
CreatureShape TakeCreatureShape();
// Puts the poses back on the crafted creature; false (logged, nothing changed) when its body or
// parts do not match the shape's.
bool ApplyCreatureShape(const CreatureShape& shape);
