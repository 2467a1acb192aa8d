/*
 * Covers the rules of body parts: which kinds come in pairs, what is kept in the player
 * preferences, when a part counts as looking down, and what the holders do to their object once it
 * starts. The holder tests fill in fields first and then activate the object or step the engine,
 * because start-up depends on those fields.
 */
#include <gtest/gtest.h>

#include "crafting/CraftDragController.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "creature/RagdollHolder.h"
#include "fight/AnimController.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;

namespace {

class CreatureTest : public GameFixture {};

TEST_F(CreatureTest, PairedKindsAreLegsArmsAndWings) {
    const std::pair<PartTypes, bool> cases[] = {{PartTypes::Legs, true},  {PartTypes::Arms, true},
                                                {PartTypes::Head, false}, {PartTypes::Tail, false},
                                                {PartTypes::Wing, true},  {PartTypes::Fin, false}};
    auto* rec = GameObject::Create("Rec")->AddComponent<PartData>();
    for (auto [kind, paired] : cases) {
        rec->_partType = kind;
        EXPECT_EQ(rec->hasTwoRig(), paired) << EnumName(kind);
    }
}

TEST_F(CreatureTest, SpecialUnlockAndSortPositionLiveInTheStore) {
    auto* rec = GameObject::Create("MechaLegsAsset")->AddComponent<PartData>();
    rec->ItemType = SpecialItems::MechaTrexLegs;
    EXPECT_FALSE(rec->SpecialItemUnlocked());
    // The key is the name of the special item plus _Unlocked, and a stored 2 does not unlock it
    // while 1 does.
    engine::PlayerPrefs::SetInt("MechaTrexLegs_Unlocked", 2);
    EXPECT_FALSE(rec->SpecialItemUnlocked());
    engine::PlayerPrefs::SetInt("MechaTrexLegs_Unlocked", 1);
    EXPECT_TRUE(rec->SpecialItemUnlocked());

    // Without an argument the call reads the stored position, 0 if there is none; with one it
    // stores it under the object's name plus _Sibling.
    EXPECT_EQ(rec->SetSiblingCount(), 0);
    rec->SetSiblingCount(104);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("MechaLegsAsset_Sibling", 0), 104);
}

TEST_F(CreatureTest, LookingDownRoundsHalvesToEven) {
    // Down means a rounded angle of at most 60 or at least 300. 60.5 rounds to the even 60 and
    // passes, 299.5 rounds to 300 and passes, 299.4 becomes 299 and fails.
    const std::pair<float, bool> cases[] = {{0, true},   {59.5f, true},  {60.5f, true},
                                            {61, false}, {299.5f, true}, {299.4f, false},
                                            {300, true}, {180, false},   {359.9f, true}};
    for (auto [angle, down] : cases) EXPECT_EQ(PartDataHolder::IsLookingDown(angle), down) << angle;
}

TEST_F(CreatureTest, HolderHidesItsMirroredCopyOnlyInACraftingScene) {
    // Outside crafting: items hide unless the holder is told to keep them.
    GameObject* part = GameObject::Create("Part");
    // Kept inactive while the children and Items are set up, so that start-up happens on
    // activation with everything in place.
    part->SetActive(false);
    GameObject* piece = GameObject::Create("Piece", &part->transform());
    GameObject* mirror = GameObject::Create("Mirror", &part->transform());
    mirror->AddComponent<BodyPartInverse>();
    auto* holder = part->AddComponent<RagdollHolder>();
    holder->Items = {piece};
    part->SetActive(true);
    EXPECT_FALSE(piece->activeSelf());
    EXPECT_TRUE(mirror->activeSelf());
    // Outside crafting the mirrored child is neither hidden nor reported.
    EXPECT_EQ(holder->GetInverse(), nullptr);

    GameObject* kept = GameObject::Create("Kept");
    kept->SetActive(false);
    GameObject* keptPiece = GameObject::Create("Piece", &kept->transform());
    auto* keeper = kept->AddComponent<RagdollHolder>();
    keeper->closeAllObjectsOnStart = false;
    keeper->Items = {keptPiece};
    kept->SetActive(true);
    EXPECT_TRUE(keptPiece->activeSelf());

    // In crafting: the mirrored copy hides until the part is placed.
    GameObject::Create("Drag")->AddComponent<CraftDragController>();
    // A fresh copy is needed, as the holder on the first part was activated before the crafting
    // controller existed.
    GameObject* paired = engine.Instantiate(*part);
    auto* pairedHolder = paired->GetComponent<RagdollHolder>();
    ASSERT_NE(pairedHolder->GetInverse(), nullptr);
    EXPECT_FALSE(pairedHolder->GetInverse()->gameObject().activeSelf());
}

TEST_F(CreatureTest, PartDataHolderNeedsItsRecord) {
    GameObject* piece = GameObject::Create("Claw");
    piece->AddComponent<PartDataHolder>();
    // Capture must begin before the step, during which the missing record is logged.
    engine::LogCapture log;
    engine.Step();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Claw ::: İsimli objeye data tanımlanmadı."));
    EXPECT_EQ(piece->GetComponent<engine::Animator>(), nullptr);

    GameObject* head = GameObject::Create("Head");
    auto* rec = GameObject::Create("Rec")->AddComponent<PartData>();
    rec->_type = PartType::Head;
    // The record is set before the step that uses it; its Head type is what turns on the head flag
    // of the AnimController.
    head->AddComponent<PartDataHolder>()->data = rec;
    engine.Step();
    ASSERT_NE(head->GetComponent<AnimController>(), nullptr);
    EXPECT_TRUE(head->GetComponent<AnimController>()->head);
    EXPECT_NE(head->GetComponent<engine::Animator>(), nullptr);
}

}  // namespace
