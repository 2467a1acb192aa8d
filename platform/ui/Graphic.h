#pragma once
// Base of everything a canvas draws (images, text labels). A graphic has a colour, a tint that
// a Button's colour transition sets (multiplied in, so the graphic's own colour and tweens of it
// are left alone) and a flag that makes it a target for the pointer.
#include <atomic>
#include <cstdint>
#include <memory>

#include "platform/core/Behaviour.h"

#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace engine {

class RectTransform;

class Graphic : public Behaviour {
  public:
    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    // The alpha of the colour alone (the usual fade of a single image or label).
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        if (raycastTarget_ == on) return;
        raycastTarget_ = on;
        TouchRaycastTargets();
    }
    // Changes whenever some graphic's raycastTarget may have (a setter, or its fields read or
    // copied): the pointer's walk leaves the graphics that are no targets out ahead of time.
    static uint64_t RaycastTargetsEpoch() {
        return raycastTargetsEpoch_.load(std::memory_order_relaxed);
    }

    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }

    // The material the graphic is drawn with, shared with every graphic that names it; null
    // draws with the plain UI material.
    Material* material() const { return material_.get(); }
    void SetMaterial(std::shared_ptr<Material> m) { material_ = std::move(m); }

    // Present from Awake on (added when the object had none).
    RectTransform* rectTransform() const;

    void VisitFields(FieldVisitor& v) override;
    void Awake() override;

  protected:
    Graphic() = default;

  private:
    static void TouchRaycastTargets() {
        raycastTargetsEpoch_.fetch_add(1, std::memory_order_relaxed);
    }
    static inline std::atomic<uint64_t> raycastTargetsEpoch_{1};

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    Color tint_ = Color::white();  // runtime state of the owning button, not scene data
    std::shared_ptr<Material> material_;
};

}  // namespace engine
