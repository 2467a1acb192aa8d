/*
 * Answers questions about a catalogue record and keeps its changing state, unlock and sort
 * position, in PlayerPrefs rather than in the record.
 */
#include "creature/PartData.h"

#include "platform/prefs/PlayerPrefs.h"

// Decided by _partType, not by the fight role in _type. Heads, tails and fins are single pieces.
bool PartData::hasTwoRig() const {
    return _partType == PartTypes::Legs || _partType == PartTypes::Arms ||
           _partType == PartTypes::Wing;
}

bool PartData::SpecialItemUnlocked() const {
    // An ItemType of HumanHead reads the key "HumanHead_Unlocked"; a missing key counts as locked.
    return engine::PlayerPrefs::GetInt(std::string(EnumName(ItemType)) + "_Unlocked", 0) == 1;
}

// The overload without an argument is the getter; it gives 0 when nothing is stored.
int PartData::SetSiblingCount() const {
    return engine::PlayerPrefs::GetInt(assetName() + "_Sibling", 0);
}

void PartData::SetSiblingCount(int value) const {
    // The key follows the asset name, so renaming the asset loses its stored position.
    engine::PlayerPrefs::SetInt(assetName() + "_Sibling", value);
}

void PartData::VisitFields(engine::FieldVisitor& v) {
    FIELD(v, _type);
    FIELD(v, _partType);
    FIELD(v, _partName);
    FIELD(v, _name);
    FIELD(v, _price);
    FIELD(v, _damage);
    FIELD(v, _health);
    FIELD(v, animator);
    FIELD(v, PhysicsPrefab);
    FIELD(v, icon);
    FIELD(v, bg);
    FIELD(v, siluete);
    FIELD(v, fillMethod);
    FIELD(v, ItemType);
    FIELD(v, stayBackOnUi);
    FIELD(v, _OriginalUIScale);
    FIELD(v, useNewItemAmount);
    FIELD(v, useNewRotateSystem);
    FIELD(v, eulerOffSet3D);
    FIELD(v, positionOffSet3D);
    FIELD(v, animatorStart);
    FIELD(v, useAwayCamera);
    FIELD(v, craftBlockRotation);
    FIELD(v, craftOverrideRot);
}
