#include "fight/HitFlash.h"

#include "creature/PartDataHolder.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"

using engine::GameObject;
using engine::MeshRenderer;

namespace {

// The part `struck` belongs to, or the nearest object at or above it that draws a mesh.
GameObject* PieceRoot(GameObject& struck) {
    if (auto* holder = struck.GetComponentInParent<PartDataHolder>()) return &holder->gameObject();
    for (engine::Transform* t = &struck.transform(); t; t = t->parent())
        if (t->gameObject().GetComponent<MeshRenderer>()) return &t->gameObject();
    return nullptr;
}

}  // namespace

HitFlash* HitFlash::Flash(GameObject& struck) {
    GameObject* root = PieceRoot(struck);
    if (!root) return nullptr;
    HitFlash* flash = root->GetComponent<HitFlash>();
    if (!flash) flash = root->AddComponent<HitFlash>();
    flash->Begin(*root);
    return flash->tinted_.empty() ? nullptr : flash;
}

void HitFlash::Begin(GameObject& pieceRoot) {
    remaining_ = kSeconds;
    if (!tinted_.empty()) return;  // still tinted: keep the colours it had before
    const PartDataHolder* own = pieceRoot.GetComponent<PartDataHolder>();
    for (MeshRenderer* r : pieceRoot.GetComponentsInChildren<MeshRenderer>()) {
        // A part attached below this piece is a piece of its own.
        if (r->GetComponentInParent<PartDataHolder>() != own) continue;
        tinted_.push_back({r, r->color});
        r->color =
            engine::Color::Lerp(r->color, {kTint.r, kTint.g, kTint.b, r->color.a}, kStrength);
    }
}

void HitFlash::Update() {
    if (remaining_ <= 0) return;
    remaining_ -= engine::Time::unscaledDeltaTime();
    if (remaining_ <= 0) Restore();
}

void HitFlash::Restore() {
    remaining_ = 0;
    for (const Tinted& t : tinted_)
        if (MeshRenderer* r = t.renderer.Get()) r->color = t.original;
    tinted_.clear();
}
