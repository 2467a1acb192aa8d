#pragma once
// The unit primitives the renderer draws, built on the CPU once. Sizes follow MeshFilter: a box
// of edge 1, a sphere of diameter 1, a capsule, cylinder and cone of diameter 1 and height 1
// along Y (the cone's tip up), a quad of 1 x 1 in the XY plane facing -Z; a taper, a round box and
// a membrane (1 x 1 in the XZ plane) for the creatures' looks.
//
// A capsule vertex carries the side of the cap it belongs to (+1 top, -1 bottom): the vertex
// shader keeps the caps round under a stretched height, as a capsule collider of that size is.
#include <cstdint>
#include <vector>

#include "platform/render/MeshFilter.h"

namespace app {

struct MeshVertex {
    float position[3];
    float normal[3];
    float capSide;  // capsules only; 0 elsewhere
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<uint16_t> indices;  // triangles
};

MeshData BuildPrimitive(engine::PrimitiveType type);

}  // namespace app
