#pragma once
// One catalogue record: an animal part that can be bought and attached. Records are read-only
// assets during play; they live as components on objects of the template store, so scene data
// refers to them like any other object. The record's asset name is its object's name.
#include <string>

#include "creature/PartEnums.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/math/Vector3.h"
#include "platform/ui/Image.h"

class PartData : public engine::Component {
    COMPONENT(PartData)
  public:
    PartType _type = PartType::Body;
    PartTypes _partType = PartTypes::Legs;
    PartNames _partName = PartNames::Tiger;
    std::string _name = "Name";
    float _price = 0;
    float _damage = 0;
    float _health = 0;
    // Controller of the attached part in the fight.
    std::shared_ptr<const engine::AnimatorController> animator;
    engine::Ref<engine::GameObject> PhysicsPrefab;
    std::string icon;
    std::string bg;
    std::string siluete;
    engine::FillMethod fillMethod = engine::FillMethod::Horizontal;
    SpecialItems ItemType = SpecialItems::HumanHead;
    bool stayBackOnUi = false;
    engine::Vector3 _OriginalUIScale{0, 0, 0};
    bool useNewItemAmount = true;
    bool useNewRotateSystem = true;
    engine::Vector3 eulerOffSet3D{0, 0, 0};
    engine::Vector3 positionOffSet3D{0, 0, 0};
    // Idle controller of a placed part while crafting.
    std::shared_ptr<const engine::AnimatorController> animatorStart;
    bool useAwayCamera = false;
    bool craftBlockRotation = false;
    engine::Vector3 craftOverrideRot{0, 0, 0};

    // Legs, arms and wings come as a pair: the main piece and a mirrored copy.
    bool hasTwoRig() const;
    // Reads the item's "_Unlocked" key; only a stored 1 unlocks.
    bool SpecialItemUnlocked() const;
    // The part's sort position, stored under the asset name + "_Sibling". Setting does not save.
    int SetSiblingCount() const;
    void SetSiblingCount(int value) const;
    const std::string& assetName() const { return name(); }

    void VisitFields(engine::FieldVisitor& v) override;
};

// An ordered catalogue: the shop offers its first entries, the win panel shows the next ones.
class BodyPartDataCollection : public engine::Component {
    COMPONENT(BodyPartDataCollection)
  public:
    std::vector<engine::Ref<PartData>> Datas;

    void VisitFields(engine::FieldVisitor& v) override { FIELD(v, Datas); }
};
