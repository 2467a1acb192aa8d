#include <gtest/gtest.h>

#include <string>

#include "dressing/CloudsVolume.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/ShippedSession.h"

namespace {

// Every themed level publishes its wind, draws its cloud banks singly and batched, and its trees
// and grass (where it has them) use the swaying foliage materials.
TEST(DressingOnShippedContent, EveryThemeHasWindCloudsAndSwayingScenery) {
    for (int level : {1, 16, 31, 46}) {
        testing_support::ShippedSession session(level);
        ASSERT_TRUE(session.started());
        // As the window's renderer does; a headless session skips its visual work.
        engine::Graphics::SetFramesDrawn(true);
        session.engine().RunSeconds(1);
        EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("WindPower"), 3) << level;
        EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat("GrassRenderDist"), 30) << level;
        EXPECT_FALSE(engine::Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON")) << level;

        const auto volumes = engine::GameObject::FindObjectsOfType<CloudsVolume>();
        ASSERT_FALSE(volumes.empty()) << level;
        const auto& batches = engine::Graphics::FrameInstancedDrawRequests();
        ASSERT_EQ(batches.size(), volumes.size()) << level;
        int layers = 0;
        for (const CloudsVolume* v : volumes) layers += v->volumeSamples;
        int single = 0;
        for (const engine::MeshDrawRequest& r : engine::Graphics::FrameDrawRequests())
            if (r.material && r.material->name == "Clouds") ++single;
        EXPECT_EQ(single, layers) << level;

        int swaying = 0;
        for (const engine::MeshRenderer* r :
             engine::GameObject::FindObjectsOfType<engine::MeshRenderer>())
            if (r->sharedMaterial &&
                (r->sharedMaterial->name == "Foliage" || r->sharedMaterial->name == "Grass"))
                ++swaying;
        // The desert's cacti and the volcano's rocks stand still.
        if (level < 16 || (level >= 31 && level < 46))
            EXPECT_GT(swaying, 0) << level;
        else
            EXPECT_EQ(swaying, 0) << level;
    }
}

// Nothing draws a headless session, so its cloud banks queue nothing: the bot and the balance
// sweep skip that work every frame.
TEST(DressingOnShippedContent, AHeadlessSessionQueuesNoCloudDraws) {
    testing_support::ShippedSession session(1);
    ASSERT_TRUE(session.started());
    session.engine().RunSeconds(1);
    ASSERT_FALSE(engine::GameObject::FindObjectsOfType<CloudsVolume>().empty());
    EXPECT_FALSE(engine::Graphics::FramesDrawn());
    EXPECT_TRUE(engine::Graphics::FrameInstancedDrawRequests().empty());
    for (const engine::MeshDrawRequest& r : engine::Graphics::FrameDrawRequests())
        EXPECT_FALSE(r.material && r.material->name == "Clouds");
}

}  // namespace
