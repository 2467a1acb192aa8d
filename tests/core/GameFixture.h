#pragma once
// A fresh engine and an empty in-memory settings store for each game test.
#include <gtest/gtest.h>

#include "core/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/device/Haptics.h"
#include "platform/prefs/PlayerPrefs.h"

class GameFixture : public ::testing::Test {
  protected:
    GameFixture() {
        engine::PlayerPrefs::Close();
        engine::Haptics::ClearRecord();
        GameManager::CurrentPhase = Phases::BodySelecting;
    }
    ~GameFixture() override { engine::PlayerPrefs::Close(); }

    engine::Engine engine;
};
