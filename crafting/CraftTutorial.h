#pragma once
// The first level's step-by-step crafting hints: pick a body, press next, attach two pairs of
// legs and a head at prescribed points, then fight.
#include <vector>

#include "creature/PartEnums.h"
#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

class CraftTutorial : public engine::Behaviour {
    COMPONENT(CraftTutorial)
  public:
    bool craftTutorial = false;
    engine::Ref<engine::CanvasGroup> fightButton;
    engine::Ref<engine::CanvasGroup> nextButton;
    std::vector<engine::Ref<engine::ScrollRect>> scrollRect;
    std::vector<engine::Ref<engine::GameObject>> part_0;
    std::vector<engine::Ref<engine::GameObject>> part_01;
    std::vector<engine::Ref<engine::GameObject>> part_1;
    std::vector<engine::Ref<engine::GameObject>> part_2;
    std::vector<engine::Ref<engine::GameObject>> part_3;
    std::vector<engine::Ref<engine::GameObject>> part_4;
    std::vector<int> firstLegPointIndex;
    std::vector<int> secondLegPointIndex;
    std::vector<int> headPointIndex;

    void NextPart();
    bool AcceptablePoint(int point) const;
    // Whether the current step asks for this kind of part: legs in steps 1 and 2, a head in
    // step 3. The point lists alone cannot tell: heads and legs number their points separately,
    // so one index names a point of each, and a head taken for the legs leaves the head step
    // with no free point.
    bool AcceptablePart(PartTypes kind) const;
    int currentStep() const { return currentPart; }

    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    void Hide(engine::CanvasGroup* group);
    void Reveal(engine::CanvasGroup* group);

    int currentPart = -2;
};
