#include "fight/FighterFraming.h"

#include <algorithm>
#include <cmath>

#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "fight/WarController.h"
#include "platform/camera/Camera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace {

using engine::Vector3;

// How far a piece's drawn details may stand out of its own box, in metres.
constexpr float kDetailPadding = 0.25f;

constexpr float kPi = 3.14159265f;

struct Box {
    Vector3 min{1e9f, 1e9f, 1e9f}, max{-1e9f, -1e9f, -1e9f};
    bool empty() const { return min.x > max.x; }
    void Add(Vector3 p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

}  // namespace

// Only the physical pieces (those with a rigid body) are framed: their details (paws, ears,
// markings) stay within a fifth of a metre of them, which the padding below takes in, and a
// creature has ten times as many details as pieces.
void FighterFraming::CollectPieces(engine::GameObject& root) {
    for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>(true))
        if (auto* mesh = r->GetComponent<engine::MeshFilter>();
            mesh && r->GetComponent<engine::Rigidbody>())
            pieces_.push_back({r, mesh});
}

void FighterFraming::PushAtTheEnd(engine::VirtualCamera& view, float fitTan) {
    endSeconds_ += engine::Time::deltaTime();
    const float t = endPushSeconds > 0 ? std::min(endSeconds_ / endPushSeconds, 1.0f) : 1.0f;
    const float eased = t * t * (3 - 2 * t);
    const float fit = 2 * std::atan(fitTan) * 180.0f / kPi;
    const float pushed =
        std::min(authoredFieldOfView_, std::max(authoredFieldOfView_ * (1 - endPush), fit));
    view.fieldOfView = authoredFieldOfView_ + (pushed - authoredFieldOfView_) * eased;
}

void FighterFraming::LateUpdate() {
    auto* view = GetComponent<engine::VirtualCamera>();
    if (!view) return;
    if (!authored_) {
        authoredOffset_ = view->followOffset;
        authoredFieldOfView_ = view->fieldOfView;
        authored_ = true;
    }
    if (GameManager::CurrentPhase != Phases::End) {
        endSeconds_ = 0;
        view->fieldOfView = authoredFieldOfView_;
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
    // Only the live view is framed; one that is not keeps its offset (a blend away from it
    // starts where it was) and frames afresh when it goes live again.
    if (!view->isLive()) {
        framing_ = false;
        return;
    }
    // The pieces are gathered when framing starts: the fight set-up has put every one of them
    // in place by then, and walking both fighters' trees every frame costs more than the rest
    // of the framing together.
    if (!framing_ || framedPlayer_.Get() != player || framedOpponent_.Get() != opponent) {
        pieces_.clear();
        CollectPieces(player->gameObject());
        // The crafted body's own pieces may hang outside the fighter object.
        if (CraftDragController* drag = CraftDragController::Instance.Get(); drag && drag->body)
            if (!drag->body->transform().IsChildOf(player->transform()))
                CollectPieces(drag->body->gameObject());
        CollectPieces(opponent->gameObject());
        framedPlayer_ = player;
        framedOpponent_ = opponent;
    }
    // A piece's mesh is a box: its world bounds follow from its pose and scaled half-size.
    Box box;
    for (const Piece& piece : pieces_) {
        const engine::MeshRenderer* r = piece.renderer.Get();
        const engine::MeshFilter* mesh = piece.mesh.Get();
        if (!r || !mesh || !r->enabled || !r->gameObject().activeInHierarchy()) continue;
        const engine::Transform::WorldPose pose = r->transform().worldPose();
        const Vector3 h = Vector3::Scale(mesh->size * 0.5f, pose.lossyScale);
        // The box's half extent along each world axis: the absolute rotation matrix times h.
        const engine::Quaternion& q = pose.rotation;
        const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
        const float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
        const float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
        const Vector3 e{std::fabs(1 - 2 * (yy + zz)) * h.x + std::fabs(2 * (xy - wz)) * h.y +
                            std::fabs(2 * (xz + wy)) * h.z,
                        std::fabs(2 * (xy + wz)) * h.x + std::fabs(1 - 2 * (xx + zz)) * h.y +
                            std::fabs(2 * (yz - wx)) * h.z,
                        std::fabs(2 * (xz - wy)) * h.x + std::fabs(2 * (yz + wx)) * h.y +
                            std::fabs(1 - 2 * (xx + yy)) * h.z};
        const Vector3 pad{kDetailPadding, kDetailPadding, kDetailPadding};
        box.Add(pose.position - e - pad);
        box.Add(pose.position + e + pad);
    }
    if (box.empty()) return;

    const engine::Transform& t = transform();
    const Vector3 forward = t.forward(), right = t.right(), up = t.up();
    const Vector3 centre = (box.min + box.max) * 0.5f;
    const float tanV = std::tan(authoredFieldOfView_ * 0.5f * kPi / 180.0f) * margin;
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
    if (GameManager::CurrentPhase != Phases::End) return;
    float fitTan = 0;
    const float aspect = std::max(main->aspect(), 0.01f);
    for (int i = 0; i < 8; ++i) {
        const Vector3 d = Vector3{i & 1 ? box.max.x : box.min.x, i & 2 ? box.max.y : box.min.y,
                                  i & 4 ? box.max.z : box.min.z} -
                          position_;
        const float depth = std::max(Vector3::Dot(d, forward), 0.1f);
        fitTan = std::max(fitTan, std::fabs(Vector3::Dot(d, up)) / depth);
        fitTan = std::max(fitTan, std::fabs(Vector3::Dot(d, right)) / depth / aspect);
    }
    PushAtTheEnd(*view, fitTan / std::max(endMargin, 0.01f));
}
