// The fight button's hand-over: the fight is built from what the drag controller attached, not
// from whatever part objects happen to lie in the scene.
#include "crafting/CraftDragController.h"
#include "creature/Body.h"
#include "creature/RagdollHolder.h"
#include "platform/log/Log.h"
#include "tests/fight/FightFixture.h"

namespace {

using engine::GameObject;

class HandOverTest : public FightFixture {
  protected:
    // The pair is built here and not with MakePair, because the player's fighter has to hang under
    // the body and be reached through the body's holder. It is not registered with war either:
    // StartFight3D has to do that.
    HandOverTest() {
        Data::SetLevel(1);
        opponent = Fighter(false, 3);
        war->CurrentAIAnimal = opponent;
        stick = GameObject::Create("Stick")->AddComponent<Joystick>();
        drag = GameObject::Create("Drag")->AddComponent<CraftDragController>();

        auto* bodyGo = GameObject::Create("Body");
        body = bodyGo->AddComponent<Body>();
        auto* own = bodyGo->AddComponent<RagdollHolder>();
        player = Fighter(true, -3);
        player->transform().SetParent(&bodyGo->transform());
        own->controller = player;
        drag->body = body;
    }

    // A part lying in the scene with its record and one piece.
    RagdollHolder* Part(const std::string& name, float health) {
        auto* go = GameObject::Create(name);
        auto* holder = go->AddComponent<RagdollHolder>();
        holder->partData = Record(PartType::Arm, health);
        holder->Items.emplace_back(GameObject::Create(name + "Piece", &go->transform()));
        return holder;
    }

    CraftDragController* drag;
    Body* body;
};

TEST_F(HandOverTest, OnlyTheAttachedLivingPartsJoinTheFighter) {
    RagdollHolder* arms = Part("Arms", 4);
    RagdollHolder* head = Part("Head", 2);
    RagdollHolder* gone = Part("Gone", 50);
    RagdollHolder* loose = Part("Loose", 30);  // in the scene, never attached
    // The destroyed part stands between the two living ones, so stopping at it would lose the
    // head.
    drag->ConnectedItems = {arms, gone, head};
    GameObject::Destroy(&gone->gameObject());
    // Lets the destruction take effect, so the list holds an entry for a dead object when the
    // fight starts.
    engine.Step();

    engine::LogCapture log;
    war->StartFight3D(stick, nullptr);

    EXPECT_EQ(war->CurrentPlayerAnimal.Get(), player);
    // Twice the attached health is 12. The destroyed part would have added 100 and the loose one
    // 60.
    EXPECT_FLOAT_EQ(player->totalHealth, 2 * (4 + 2));
    EXPECT_EQ(arms->Items[0]->transform().parent(), &player->transform());
    EXPECT_EQ(head->Items[0]->transform().parent(), &player->transform());
    EXPECT_NE(loose->Items[0]->transform().parent(), &player->transform());
    // A warning would mean that the fight fell back to searching the scene.
    for (const auto& line : log.lines) EXPECT_NE(line.level, engine::LogLevel::Warning);
}

TEST_F(HandOverTest, NothingAttachedFallsBackToTheSceneAndSaysSo) {
    Part("Loose", 3);
    drag->ConnectedItems.clear();

    engine::LogCapture log;
    war->StartFight3D(stick, nullptr);

    // The loose part is picked up after all: 2 * 3 = 6.
    EXPECT_FLOAT_EQ(player->totalHealth, 6);
    bool warned = false;
    for (const auto& line : log.lines)
        warned |= line.level == engine::LogLevel::Warning &&
                  line.message.find("nothing attached") != std::string::npos;
    EXPECT_TRUE(warned);
}

}  // namespace
