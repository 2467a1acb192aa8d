/*
 * Sets up the shared state of the fight tests in stages that have to run in order. The constructor
 * makes the managers and bars, MakePair adds two fighters and a stick, and StartBoth loads both
 * fighters and runs the first frame. Pieces meant to count for the opponent must hang under it
 * before it is loaded. Tests then change the public fields directly and advance the clock with
 * Run.
 */
#pragma once
// A level reduced to what a fight needs: the managers, the lane, bar templates, and helpers that
// make fighters and catalogue records.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "creature/PartData.h"
#include "creature/PartDataHolder.h"
#include "fight/AiController.h"
#include "fight/ContactDetector.h"
#include "fight/HealthBar.h"
#include "fight/Joystick.h"
#include "fight/SomePool.h"
#include "fight/StartPointHolder.h"
#include "fight/WarController.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/Collider.h"
#include "platform/ui/Image.h"
#include "platform/ui/TextLabel.h"
#include "tests/core/GameFixture.h"

class FightFixture : public GameFixture {
  protected:
    FightFixture() {
        gm = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        war = engine::GameObject::Create("WarController")->AddComponent<WarController>();
        lane = engine::GameObject::Create("Lane")->AddComponent<StartPointHolder>();
        war->playerHealthBar = MakeBar("PlayerBar", "PlayerHealthBar");
        war->enemyHealthBar = MakeBar("EnemyBar", "NpcHealthBar");
        // The boss bar has the same tag as the ordinary enemy bar, so only its name and the field
        // on war tell them apart.
        war->bossHealthBar = MakeBar("BossBar", "NpcHealthBar");
    }

    HealthBar* MakeBar(const std::string& name, const std::string& tag) {
        // The bar is a root under engine.templates(), not an object in the scene. Its fill and
        // text are children, so they belong to the same template.
        auto* root = engine::GameObject::CreateRoot(engine.templates(), name);
        root->tag = tag;
        auto* bar = root->AddComponent<HealthBar>();
        bar->fillAmount =
            engine::GameObject::Create("Fill", &root->transform())->AddComponent<engine::Image>();
        bar->textAmount = engine::GameObject::Create("Text", &root->transform())
                              ->AddComponent<engine::TextLabel>();
        return bar;
    }

    // The record also lives among the templates, so it is no part of any fighter until it is
    // passed to Create or carried by a Piece.
    PartData* Record(PartType type, float health, float damage = 0) {
        auto* go = engine::GameObject::CreateRoot(engine.templates(), "Record");
        auto* d = go->AddComponent<PartData>();
        d->_type = type;
        d->_health = health;
        d->_damage = damage;
        return d;
    }

    // A piece under `fighter` carrying `record`, with a box collider.
    PartDataHolder* Piece(AiController& fighter, PartData* record) {
        auto* go = engine::GameObject::Create("Piece", &fighter.transform());
        go->AddComponent<engine::BoxCollider>();
        auto* h = go->AddComponent<PartDataHolder>();
        h->data = record;
        return h;
    }

    // The two sides mirror each other: the player is turned 90 degrees and moves with a positive
    // speed, the opponent is turned -90 degrees and its speed is negative.
    AiController* Fighter(bool isPlayer, float x) {
        auto* go = engine::GameObject::Create(isPlayer ? "Player" : "Opponent");
        go->transform().SetPosition({x, 0, 0});
        go->transform().SetEulerAngles({0, isPlayer ? 90.0f : -90.0f, 0});
        auto* f = go->AddComponent<AiController>();
        f->isPleyer = isPlayer;
        f->moveSpeed = isPlayer ? 1.5f : -1.5f;
        // The health bar's target is looked up by this exact child name, so the spelling has to
        // stay.
        engine::GameObject::Create("Ofset", &go->transform());
        return f;
    }

    // Both fighters created and loaded, the phase Fighting.
    void StartBoth(std::vector<engine::Ref<PartData>> datas = {}) {
        // MakePair must have run, since both fighters are null until then and are dereferenced
        // here. The player is registered with war before the opponent loads, and the closing step
        // gives both their first frame.
        player->Create(datas, stick);
        war->CurrentPlayerAnimal = player;
        opponent->LoadDatas();
        engine.Step();
    }

    void Run(double seconds) { engine.RunSeconds(seconds); }

    GameManager* gm;
    WarController* war;
    StartPointHolder* lane;
    AiController* player = nullptr;
    AiController* opponent = nullptr;
    Joystick* stick = nullptr;

    // Only the opponent is registered with war here; the player follows in StartBoth. The default
    // positions leave 6 m between them.
    void MakePair(float playerX = -3, float opponentX = 3) {
        player = Fighter(true, playerX);
        opponent = Fighter(false, opponentX);
        war->CurrentAIAnimal = opponent;
        stick = engine::GameObject::Create("Stick")->AddComponent<Joystick>();
    }
};
