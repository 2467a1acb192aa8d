#pragma once
// World queries and settings of the current engine's 3D physics.
#include <vector>

#include "platform/physics/LayerMask.h"
#include "platform/physics/PhysicsEnums.h"
#include "platform/physics/Ray.h"
#include "platform/physics/RaycastHit.h"

namespace engine {

struct Physics {
    static constexpr int DefaultRaycastLayers = ~(1 << 2);  // all but "Ignore Raycast"
    static constexpr int AllLayers = ~0;
    static constexpr float Infinity = 1e30f;

    // The first hit along the ray within `maxDistance`, on a layer of `layerMask`.
    static bool Raycast(Vector3 origin, Vector3 direction, RaycastHit& hit,
                        float maxDistance = Infinity, int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(Vector3 origin, Vector3 direction, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Infinity,
                        int layerMask = DefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) {
        return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask, triggers);
    }
    // Every hit, nearest first; one per collider.
    static std::vector<RaycastHit> RaycastAll(
        Vector3 origin, Vector3 direction, float maxDistance = Infinity,
        int layerMask = DefaultRaycastLayers,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

    // The layer collision matrix: ignored pairs of layers neither touch nor report contacts.
    // It also filters the 2D trigger volumes.
    static void IgnoreLayerCollision(int layer1, int layer2, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layer1, int layer2);

    static Vector3 gravity();
    static void SetGravity(Vector3 g);
    // Whether queries see triggers when asked with UseGlobal (default true).
    static bool queriesHitTriggers();
    static void SetQueriesHitTriggers(bool hit);
    // Pushes changed transforms into the world now (queries do this themselves).
    static void SyncTransforms();
    // Whether the fixed steps simulate (default true; a scene load switches it on again).
    static bool autoSimulation();
    static void SetAutoSimulation(bool on);
};

}  // namespace engine
