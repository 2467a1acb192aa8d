#pragma once
// The wheel of the prize panel: its prize sets in the order the game hands them out, and the
// look of a spin. The n-th wheel of a game always stops on the winner of set n.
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
};
