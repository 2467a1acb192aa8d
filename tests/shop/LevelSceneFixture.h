#pragma once
// A level scene loaded from the shipped content, with pointer taps in canvas units.
#include <gtest/gtest.h>

#include "core/Data.h"
#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "scenes/GameLoader.h"
#include "tests/core/GameFixture.h"

class LevelSceneFixture : public GameFixture {
  protected:
    scenes::GameContent content;

    // Loads the first themed scene (it plays levels 1 and 2) at `level` and lets it settle.
    void Load(int level) {
        Data::SetLevel(level);
        Data::SetLevelShow(level);
        const scenes::ContentError err = content.Load(engine, scenes::DefaultContentDir());
        ASSERT_TRUE(err.ok()) << err.Text();
        engine.SetBuildList(content.BuildList());
        engine.LoadSceneNow(1);
        engine.RunSeconds(0.6);
    }

    static engine::Vector2 Centre(engine::GameObject& go) {
        const auto r = engine::RectTransform::Of(go).WorldRect();
        return {r.x + r.width / 2, r.y + r.height / 2};
    }

    void Tap(engine::Vector2 at) {
        engine.input().FeedPointerDown(at);
        engine.Step();
        engine.input().FeedPointerUp(at);
        engine.RunSeconds(0.7);
    }
};
