/*
 * Records the crafted creature as flat lists of local poses and writes them back.
 * TakeCreatureShape and ApplyCreatureShape gather objects through the same helpers, so a pose
 * belongs to the object with the same index only while both walks meet the objects in the same
 * order. Applying gathers and compares everything first and writes afterwards, so a mismatch
 * changes nothing.
 */
#include "fight/FightCreature.h"

#include <cmath>

#include "crafting/CraftDragController.h"
#include "crafting/CraftDragPrefab.h"
#include "platform/anim/Animator.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "shop/StoreItemIcon.h"

namespace {

using engine::GameObject;

// Every object of the hierarchy, inactive ones too, in the order a walk meets them.
std::vector<GameObject*> Objects(const GameObject& root) {
    std::vector<GameObject*> out;
    root.Walk(true, [&](const GameObject& go) {
        // The walk gives const objects, but Put has to change them through this list.
        out.push_back(const_cast<GameObject*>(&go));
        return true;
    });
    return out;
}

// A paired part's mirrored copy leaves its hierarchy once placed; it is read after the part.
std::vector<GameObject*> PartObjects(RagdollHolder& holder) {
    std::vector<GameObject*> out = Objects(holder.gameObject());
    // A copy still under the holder was met by the walk above and would otherwise be listed twice.
    if (BodyPartInverse* copy = holder.GetInverse();
        copy && !copy->transform().IsChildOf(holder.transform())) {
        const std::vector<GameObject*> mirrored = Objects(copy->gameObject());
        out.insert(out.end(), mirrored.begin(), mirrored.end());
    }
    return out;
}

std::vector<CreaturePose> Poses(const std::vector<GameObject*>& objects) {
    std::vector<CreaturePose> out;
    out.reserve(objects.size());
    for (GameObject* go : objects) {
        const engine::Transform& t = go->transform();
        CreaturePose pose{t.localPosition(), t.localRotation(), t.localScale()};
        // Without an enabled animator that has a controller, animState stays empty, which Put
        // reads as nothing to play.
        if (const auto* anim = go->GetComponent<engine::Animator>();
            anim && anim->enabled() && anim->runtimeAnimatorController()) {
            pose.animState = std::string(anim->currentStateName());
            pose.animTime = anim->normalizedTime();
        }
        out.push_back(std::move(pose));
    }
    return out;
}

// Exact on purpose: NormalisingTo looks for a result with no difference at all, so a tolerance
// would defeat it.
bool Same(engine::Quaternion a, engine::Quaternion b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

// A transform keeps its rotation normalised, and normalising a recorded (normalised) rotation a
// second time can move its last bits: this finds a rotation that normalises onto it exactly,
// among the recorded one scaled by a few steps of float precision or nudged by one in a part.
engine::Quaternion NormalisingTo(engine::Quaternion q) {
    if (Same(q.normalized(), q)) return q;
    for (int step = 1; step <= 16; ++step)
        for (const float sign : {1.0f, -1.0f}) {
            // 0x1p-24 is the gap between floats just below 1 and half the gap just above it, so 16
            // steps reach 16 floats down and 8 up.
            const float f = 1.0f + sign * static_cast<float>(step) * 0x1p-24f;
            const engine::Quaternion c{q.x * f, q.y * f, q.z * f, q.w * f};
            if (Same(c.normalized(), q)) return c;
        }
    for (float engine::Quaternion::*part : {&engine::Quaternion::x, &engine::Quaternion::y,
                                            &engine::Quaternion::z, &engine::Quaternion::w})
        for (const float towards : {1.0f, -1.0f}) {
            engine::Quaternion c = q;
            // No part of a unit rotation reaches 2 or -2, so aiming there moves the part by one
            // float, first up, then down.
            c.*part = std::nextafter(c.*part, towards * 2.0f);
            if (Same(c.normalized(), q)) return c;
        }
    // No candidate fits exactly, so the recorded rotation is used and may change in its last bits.
    return q;
}

// Both lists are indexed together without a check, so the caller must make sure their sizes match,
// as ApplyCreatureShape does.
void Put(const std::vector<GameObject*>& objects, const std::vector<CreaturePose>& poses) {
    for (size_t i = 0; i < objects.size(); ++i) {
        engine::Transform& t = objects[i]->transform();
        t.SetLocalPosition(poses[i].position);
        t.SetLocalRotation(NormalisingTo(poses[i].rotation));
        t.SetLocalScale(poses[i].scale);
        if (poses[i].animState.empty()) continue;
        if (auto* anim = objects[i]->GetComponent<engine::Animator>();
            anim && anim->enabled() && anim->runtimeAnimatorController())
            anim->Play(poses[i].animState, poses[i].animTime);
    }
}

std::vector<RagdollHolder*> Attached(const CraftDragController& drag) {
    std::vector<RagdollHolder*> out;
    // Holders without part data are left out because both users of this list read the record's
    // name.
    for (const auto& holder : drag.ConnectedItems)
        if (holder && holder->partData) out.push_back(holder.Get());
    return out;
}

}  // namespace

CreatureShape TakeCreatureShape() {
    CreatureShape shape;
    const CraftDragController* drag = CraftDragController::Instance.Get();
    // The shape returned here is empty, and the fight set-up skips applying an empty one.
    if (!drag || !drag->body) return shape;
    shape.body = Poses(Objects(drag->body->gameObject()));
    for (RagdollHolder* holder : Attached(*drag)) {
        const auto* placed = holder->GetComponent<CraftDragPrefab>();
        shape.parts.push_back({holder->partData->assetName(), placed ? placed->placementIndex : -1,
                               Poses(PartObjects(*holder))});
    }
    return shape;
}

bool ApplyCreatureShape(const CreatureShape& shape) {
    const CraftDragController* drag = CraftDragController::Instance.Get();
    if (!drag || !drag->body) {
        engine::Log::Warning("replay: no crafted body to shape");
        return false;
    }
    const std::vector<GameObject*> body = Objects(drag->body->gameObject());
    const std::vector<RagdollHolder*> attached = Attached(*drag);
    // The sizes are compared first, and the loop stops at the first difference, so shape.parts is
    // not read past its end.
    bool same = body.size() == shape.body.size() && attached.size() == shape.parts.size();
    std::vector<std::vector<GameObject*>> parts;
    for (size_t i = 0; same && i < attached.size(); ++i) {
        parts.push_back(PartObjects(*attached[i]));
        same = attached[i]->partData->assetName() == shape.parts[i].name &&
               parts.back().size() == shape.parts[i].poses.size();
    }
    if (!same) {
        engine::Log::Warning("replay: the creature built is not the recorded one; left as built");
        return false;
    }
    Put(body, shape.body);
    for (size_t i = 0; i < parts.size(); ++i) Put(parts[i], shape.parts[i].poses);
    return true;
}
