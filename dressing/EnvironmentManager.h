#pragma once
// Feeds the vegetation shaders: the base wind bends trunks, bursts are a moving world-space noise
// that scales the base wind's speed and power, micro wind shakes leaves, and grass fades out past
// its render distance. Published as global shader values every frame, so a change made while
// playing shows at once; `showWind` switches the shaders' wind debug view.
#include <string_view>

#include "platform/core/Behaviour.h"

class EnvironmentManager : public engine::Behaviour {
    COMPONENT(EnvironmentManager)
  public:
    static constexpr std::string_view WindDebugKeyword = "_WINDDEBUGVIEW_ON";

    float baseWindPower = 3;
    float baseWindSpeed = 1;
    float burstsPower = 0.5f;
    float burstsSpeed = 5;
    float burstsScale = 10;
    float microPower = 0.1f;
    float microSpeed = 1;
    float microFrequency = 3;
    float renderDistance = 30;
    bool showWind = false;

    void Update() override;
    // Flips `showWind` on the first live EnvironmentManager (the window's debug key); false when
    // the scene has none.
    static bool ToggleDebugView();

    void VisitFields(engine::FieldVisitor& v) override {
        Behaviour::VisitFields(v);
        FIELD(v, baseWindPower);
        FIELD(v, baseWindSpeed);
        FIELD(v, burstsPower);
        FIELD(v, burstsSpeed);
        FIELD(v, burstsScale);
        FIELD(v, microPower);
        FIELD(v, microSpeed);
        FIELD(v, microFrequency);
        FIELD(v, renderDistance);
        FIELD(v, showWind);
    }
};
