#pragma once
// The wheel of the prize panel: its prize sets in the order the game hands them out, and the
// look of a spin. The n-th wheel of a game always stops on the winner of set n.
#include <functional>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Transform.h"
#include "platform/math/Color.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "rewards/WheelPieceDataHolder.h"

// One prize set: the fixed winner and the prizes shown beside it.
struct WheelPrizeSet {
    engine::Ref<WheelPieceDataHolder> winner;
    std::vector<engine::Ref<WheelPieceDataHolder>> others;

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, winner);
        FIELD(v, others);
    }
};

// The colour the spin lights take when the wheel stops near this angle.
struct WheelLightColor {
    float angle = 0;
    engine::Color color = engine::Color::white();

    void VisitFields(engine::FieldVisitor& v) {
        FIELD(v, angle);
        FIELD(v, color);
    }
};

// One slice of the set-up wheel: the prize it shows.
struct WheelPiece {
    int Index = 0;
    float chance = 0;
    engine::Ref<engine::GameObject> prize;
    engine::Ref<WheelPieceDataHolder> dataHolder;
    engine::Ref<engine::CanvasGroup> slice;
};

class PickerWheel : public engine::Behaviour {
    COMPONENT(PickerWheel)
  public:
    std::vector<WheelPrizeSet> prizeSets;
    int spinDuration = 8;     // whole seconds
    float sliceChance = 100;  // shown by the slices; the winner is fixed regardless
    engine::Ref<engine::Transform> wheelCircle;  // the part that turns
    std::vector<engine::Ref<engine::CanvasGroup>> backgroundTrackers;
    engine::Ref<engine::Image> lightningImage;
    std::vector<engine::Ref<engine::Image>> spinLights;
    std::vector<WheelLightColor> lightColors;

    // ---- after set-up
    std::vector<WheelPiece> pieces;
    int winnerIndex = -1;
    int prizeSetIndex = 0;
    bool isSpinning() const { return spinning_; }
    float pieceAngle() const {
        return pieces.empty() ? 360.0f : 360.0f / static_cast<float>(pieces.size());
    }

    // Lays out the slices of the prize set the wheel counter names.
    void Setup();
    // Turns the wheel to its fixed winner; ignored while it turns.
    void Spin();
    // The winning slice once the turn ends; cleared after each spin, as is the start callback.
    void OnSpinEnd(std::function<void(WheelPiece&)> callback) { onSpinEnd_ = std::move(callback); }
    void OnSpinStart(std::function<void()> callback) { onSpinStart_ = std::move(callback); }
    // The panel took the reward; the wheel has nothing to do with it.
    void RewardTaken() {}
    // `angle` rounded to a multiple of `step`; an exact half step rounds towards zero.
    static float RoundToStep(float angle, float step);

    void Awake() override { Setup(); }
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, prizeSets);
        FIELD(v, spinDuration);
        FIELD(v, sliceChance);
        FIELD(v, wheelCircle);
        FIELD(v, backgroundTrackers);
        FIELD(v, lightningImage);
        FIELD(v, spinLights);
        FIELD(v, lightColors);
    }

  private:
    void Stopped();

    bool spinning_ = false;
    std::function<void(WheelPiece&)> onSpinEnd_;
    std::function<void()> onSpinStart_;
};
