#include "fight/FighterFraming.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "fight/WarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vector3;

struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// Every corner of every drawn piece in or below `root`.
void AddPieces(engine::GameObject& root, Box& box) {
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
        const auto* mesh = r->enabled ? r->GetComponent<engine::MeshFilter>() : nullptr;
        if (!mesh) continue;
        const Vector3 h = mesh->size * 0.5f;
        for (int i = 0; i < 8; ++i)
            box.Add(r->transform().TransformPoint(
                {i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z}));
    }
}

}  // namespace

void FighterFraming::LateUpdate() {
    auto* view = GetComponent<engine::VirtualCamera>();
    if (!view) return;
    if (!authored_) {
        authoredOffset_ = view->followOffset;
        authored_ = true;
    }
    WarController* war = WarController::Instance.Get();
    AiController* player = war ? war->CurrentPlayerAnimal.Get() : nullptr;
    AiController* opponent = war ? war->CurrentAIAnimal.Get() : nullptr;
    const engine::Camera* main = engine::Camera::main();
    const bool fight =
        GameManager::CurrentPhase == Phases::Fighting || GameManager::CurrentPhase == Phases::End;
    if (!fight || !view->follow || !main || !player || !opponent ||
        !player->gameObject().activeInHierarchy() || !opponent->gameObject().activeInHierarchy()) {
        view->followOffset = authoredOffset_;
        framing_ = false;
        return;
    }
    Box box;
    AddPieces(player->gameObject(), box);
    // The crafted body's own pieces may hang outside the fighter object.
    if (CraftDragController* drag = CraftDragController::Instance.Get(); drag && drag->body)
        if (!drag->body->transform().IsChildOf(player->transform()))
            AddPieces(drag->body->gameObject(), box);
    AddPieces(opponent->gameObject(), box);
    if (box.empty()) return;

    const engine::Transform& t = transform();
    const Vector3 forward = t.forward(), right = t.right(), up = t.up();
    const Vector3 centre = (box.min + box.max) * 0.5f;
    const float tanV = std::tan(view->fieldOfView * 0.5f * 3.14159265f / 180.0f) * margin;
    const float tanH = tanV * main->aspect();
    float distance = authoredOffset_.magnitude();
    for (int i = 0; i < 8; ++i) {
        const Vector3 d = Vector3{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                  i & 4 ? box.max.z : box.min.z} -
                          centre;
        const float depth = Vector3::Dot(d, forward);
        distance = std::max(distance, std::fabs(Vector3::Dot(d, right)) / tanH - depth);
        distance = std::max(distance, std::fabs(Vector3::Dot(d, up)) / tanV - depth);
    }
    const Vector3 goal = centre - forward * distance;
    const float k = 1 - std::exp(-damping * engine::Time::deltaTime());
    position_ = framing_ ? position_ + (goal - position_) * k : goal;
    framing_ = true;
    view->followOffset = position_ - view->follow->position();
}
