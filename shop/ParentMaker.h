#pragma once
// Lines an image up with one of the shop's frames or icons: same size, same place.
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/ui/Image.h"

class ParentMaker : public engine::Behaviour {
    COMPONENT(ParentMaker)
  public:
    static inline engine::Ref<ParentMaker> Instance;

    std::vector<engine::Ref<engine::Image>> storeFrames;
    std::vector<engine::Ref<engine::Image>> icons;

    void SetScale(bool icon, engine::Image& image, int index);

    void Awake() override { Instance = this; }
    void VisitFields(engine::FieldVisitor& v) override {
        FIELD(v, storeFrames);
        FIELD(v, icons);
    }
};
