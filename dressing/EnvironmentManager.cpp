/*
 * Copies the wind and grass settings into global shader values on each update for which frames are
 * drawn, and makes the wind debug keyword match showWind. ToggleDebugView only flips that flag, so
 * the keyword follows at the manager's next such Update.
 */
#include "dressing/EnvironmentManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"

void EnvironmentManager::Update() {
    using engine::Shader;
    // Only the foliage and cloud shaders read these.
    if (!engine::Graphics::FramesDrawn()) return;
    Shader::SetGlobalFloat("WindPower", baseWindPower);
    Shader::SetGlobalFloat("WindSpeed", baseWindSpeed);
    Shader::SetGlobalFloat("WindBurstsPower", burstsPower);
    Shader::SetGlobalFloat("WindBurstsSpeed", burstsSpeed);
    Shader::SetGlobalFloat("WindBurstsScale", burstsScale);
    Shader::SetGlobalFloat("MicroPower", microPower);
    Shader::SetGlobalFloat("MicroSpeed", microSpeed);
    Shader::SetGlobalFloat("MicroFrequency", microFrequency);
    Shader::SetGlobalFloat("GrassRenderDist", renderDistance);
    // The keyword is global and keeps its state, so it has to be switched off explicitly once
    // showWind is cleared.
    if (showWind)
        Shader::EnableKeyword(WindDebugKeyword);
    else
        Shader::DisableKeyword(WindDebugKeyword);
}

bool EnvironmentManager::ToggleDebugView() {
    EnvironmentManager* manager = engine::GameObject::FindObjectOfType<EnvironmentManager>();
    if (!manager) return false;
    manager->showWind = !manager->showWind;
    return true;
}
