#pragma once
// Maps the stored content level to the themed scene that plays it and loads that scene. Lives in
// the start-up scene (build number 0) and survives every load; themed scene i + 1 plays
// Themes[i].
#include <vector>

#include "core/Themes.h"
#include "platform/core/Behaviour.h"

class SceneLoader : public engine::Behaviour {
    COMPONENT(SceneLoader)
  public:
    static inline engine::Ref<SceneLoader> Instance;

    std::vector<Themes> themes;
    int totalLevelCount = 0;

    // Loads the scene of Data.Level; past the authored levels the level jumps to a random one in
    // 10 .. totalLevelCount - 11 that a theme lists. Never spins: without such a level it logs an
    // error and loads nothing (content validation rejects that case up front).
    static void Load();

    // Debug setters, bound to no control in the shipped game.
    void GetItem(int amount);
    void GetBOdy(int amount);
    void GetLevel(int amount);
    void GetSpecialItem(int amount);

    // Build number of the first theme listing `level`, or -1.
    static int GetSceneIndex(const std::vector<Themes>& themes, int level);
    // The levels the random fallback can land on: those in 10 .. totalLevelCount - 11 that a
    // theme lists.
    static std::vector<int> FallbackLevels(const std::vector<Themes>& themes, int totalLevelCount);

    void Awake() override;
    void Start() override;
    void VisitFields(engine::FieldVisitor& v) override;

  private:
    engine::Routine LoadAfterLaunch();
};
