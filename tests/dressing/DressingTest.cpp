/*
 * Checks the scene dressing by stepping a headless engine and reading back what the frame left in
 * the static state of Shader and Graphics. The wind test changes fields on the component and
 * expects the next step to publish them as shader globals. The cloud tests share a fixture that
 * wires one volume to a mesh and a material, then compare the layer matrices it keeps with the
 * draw requests of the same frame. A change to a field shows up only after a step, so each check
 * follows one.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "dressing/CloudsVolume.h"
#include "dressing/EnvironmentManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Graphics.h"
#include "platform/render/Shader.h"

namespace {

using engine::Graphics;
using engine::Shader;

TEST(EnvironmentManager, PublishesTheWindEveryFrameAndTheKeywordFollowsShowWind) {
    engine::Engine e;
    auto* wind = engine::GameObject::Create("Environment")->AddComponent<EnvironmentManager>();
    e.Step();
    const std::pair<const char*, float> defaults[] = {
        {"WindPower", 3},       {"WindSpeed", 1},        {"WindBurstsPower", 0.5f},
        {"WindBurstsSpeed", 5}, {"WindBurstsScale", 10}, {"MicroPower", 0.1f},
        {"MicroSpeed", 1},      {"MicroFrequency", 3},   {"GrassRenderDist", 30}};
    for (const auto& [name, value] : defaults) {
        // Presence is checked apart from the value, so a global that was never published is
        // reported as missing and not just as a wrong number.
        EXPECT_TRUE(Shader::HasGlobal(name)) << name;
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat(name), value) << name;
    }
    EXPECT_FALSE(Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON"));

    // On, off and on again: a keyword that is raised but never cleared fails in the second pass.
    // The power changes between 7 and 2 in the same passes, which shows that values are published
    // again after the first frame.
    for (bool show : {true, false, true}) {
        wind->showWind = show;
        wind->baseWindPower = show ? 7.f : 2.f;
        e.Step();
        EXPECT_EQ(Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON"), show);
        EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), show ? 7.f : 2.f);
    }
    // The last pass left showWind true, so one toggle has to end with it false. The call is static
    // and reaches the component without a pointer to it.
    EXPECT_TRUE(EnvironmentManager::ToggleDebugView());
    EXPECT_FALSE(wind->showWind);
}

class CloudsVolumeTest : public ::testing::Test {
  protected:
    CloudsVolumeTest() {
        mesh = engine::GameObject::Create("Layer")->AddComponent<engine::MeshFilter>();
        mesh->primitive = engine::PrimitiveType::Quad;
        material = std::make_shared<engine::Material>("Clouds", "Dressing/Clouds");
        engine::GameObject* go = engine::GameObject::Create("Clouds");
        // Three different coordinates, so that a swapped axis shows up in the position checks.
        go->transform().SetPosition({10, 200, -4});
        clouds = go->AddComponent<CloudsVolume>();
        clouds->quadMesh = mesh;
        clouds->cloudsMaterial = material;
    }

    // As a member, the engine is constructed before the constructor body runs, so it exists by the
    // time the objects are created there.
    engine::Engine engine_;
    engine::MeshFilter* mesh;
    std::shared_ptr<engine::Material> material;
    CloudsVolume* clouds;
};

// With the defaults: 50 layers 5 m apart, from 125 m above the volume down to 120 m below it,
// each drawn on its own and again in one instanced batch.
TEST_F(CloudsVolumeTest, DrawsFiftyLayersSinglyAndAsOneBatch) {
    engine_.Step();
    // Half the height divided by the layer count fits the spacing: 500 / 50 / 2 = 5. Half the
    // layers, 25 steps of 5 m, put the first one 125 m above the volume's 200.
    EXPECT_FLOAT_EQ(clouds->volumeOffset, 5);
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsPosition"), 200);
    EXPECT_FLOAT_EQ(material->GetFloat("_cloudsHeight"), 500);
    ASSERT_EQ(clouds->matrices.size(), 50u);
    for (size_t i = 0; i < 50; ++i) {
        const engine::Vector3 p = clouds->matrices[i].GetPosition();
        EXPECT_FLOAT_EQ(p.y, 325.f - 5.f * static_cast<float>(i)) << i;
        EXPECT_FLOAT_EQ(p.x, 10);
        EXPECT_FLOAT_EQ(p.z, -4);
    }
    // The single matrix is left holding the last layer: 325 - 5 * 49 = 80.
    EXPECT_FLOAT_EQ(clouds->matrix.GetPosition().y, 80);

    int single = 0;
    // Only requests with this material are counted, which ties them to the cloud layers.
    for (const engine::MeshDrawRequest& r : Graphics::FrameDrawRequests())
        if (r.material == material) ++single;
    EXPECT_EQ(single, 50);
    const auto& batches = Graphics::FrameInstancedDrawRequests();
    ASSERT_EQ(batches.size(), 1u);
    EXPECT_EQ(batches[0].primitive, engine::PrimitiveType::Quad);
    EXPECT_EQ(batches[0].submeshIndex, 0);
    EXPECT_EQ(batches[0].material, material);
    ASSERT_EQ(batches[0].matrices.size(), 50u);
    EXPECT_FLOAT_EQ(batches[0].matrices[49].GetPosition().y, 80);
}

// The layers are kept between frames, so every change they depend on must place them afresh.
TEST_F(CloudsVolumeTest, LayersFollowTheirTransformCountSizeAndMesh) {
    struct Case {
        const char* what;
        std::function<void()> change;
        size_t layers;
        float topY, topX, width;  // the first layer's height and x, the batch's first width
    };
    // The changes add up, since nothing is undone between cases: after the first two rows every
    // later one still has the volume at x 3 and 60 layers. The heights follow from the size: 120 /
    // 60 / 2 = 1 m apart, and 30 steps above 100 give 130. Reordering the rows would change the
    // expected numbers.
    const Case cases[] = {
        {"moved",
         [&] {
             clouds->transform().SetPosition({3, 100, -4});
         },
         50, 225, 3, 1},
        {"more layers", [&] { clouds->volumeSamples = 60; }, 60, 225, 3, 1},
        {"thinner", [&] { clouds->volumeSize = 120; }, 60, 130, 3, 1},
        {"mesh resized",
         [&] {
             mesh->size = {4, 1, 4};
         },
         60, 130, 3, 4},
        {"scaled",
         [&] {
             clouds->transform().SetLocalScale({2, 1, 2});
         },
         60, 130, 3, 8},
    };
    // Places the layers once before the first change, so that each case has old matrices to
    // replace.
    engine_.Step();
    for (const Case& c : cases) {
        c.change();
        engine_.Step();
        ASSERT_EQ(clouds->matrices.size(), c.layers) << c.what;
        EXPECT_FLOAT_EQ(clouds->matrices[0].GetPosition().y, c.topY) << c.what;
        EXPECT_FLOAT_EQ(clouds->matrices[0].GetPosition().x, c.topX) << c.what;
        const auto& batches = Graphics::FrameInstancedDrawRequests();
        ASSERT_EQ(batches.size(), 1u) << c.what;
        ASSERT_EQ(batches[0].matrices.size(), c.layers) << c.what;
        // Without rotation this matrix element is the width along x, the mesh size times the
        // object's scale: 4 * 2 = 8 in the last case.
        EXPECT_FLOAT_EQ(batches[0].matrices[0].m[0][0], c.width) << c.what;
        EXPECT_FLOAT_EQ(material->GetFloat("_cloudsPosition"), 100) << c.what;
    }
}

TEST_F(CloudsVolumeTest, DrawsNothingWithoutLayersMeshOrMaterial) {
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"no layers", [&] { clouds->volumeSamples = 0; }},
        {"fewer than none", [&] { clouds->volumeSamples = -3; }},
        {"no mesh", [&] { clouds->quadMesh = nullptr; }},
        {"no material", [&] { clouds->cloudsMaterial = nullptr; }},
    };
    for (const auto& [what, breakIt] : cases) {
        // Everything is restored before breakIt runs, so each pass lacks exactly one thing.
        // Restoring afterwards would be too late for the step, and not restoring would let the
        // first fault hide the others.
        clouds->volumeSamples = 50;
        clouds->quadMesh = mesh;
        clouds->cloudsMaterial = material;
        breakIt();
        engine_.Step();
        EXPECT_TRUE(Graphics::FrameInstancedDrawRequests().empty()) << what;
        EXPECT_TRUE(Graphics::FrameDrawRequests().empty()) << what;
    }
}

}  // namespace
