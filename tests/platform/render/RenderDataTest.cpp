/*
 * Checks the data that rendering works from, without drawing anything: global shader values and
 * keywords, materials shared or owned by a renderer, blend shape weights, and the list of meshes
 * to draw in a frame. Shader and Graphics are reached through static calls, yet their state
 * belongs to the engine that is current. A test therefore needs a live engine before its first
 * call, which the fixture supplies for all but the shader test. The draw list joins meshes found
 * in the scene with draws requested by code for that frame.
 */
#include <gtest/gtest.h>

#include <memory>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/render/SkinnedMeshRenderer.h"

using namespace engine;

namespace {

// The tolerance absorbs rounding from rotations and matrix products, where a result such as 0 may
// come out as a tiny fraction.
void ExpectNear(Vector3 a, Vector3 b, float tol = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

TEST(Shader, GlobalsAndKeywordsBelongToTheEngine) {
    Engine engine;
    // Reading an unset global gives 0 without creating it, as the next check confirms.
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), 0);
    EXPECT_FALSE(Shader::HasGlobal("WindPower"));
    Shader::SetGlobalFloat("WindPower", 3);
    Shader::SetGlobalFloat("WindPower", 4.5f);
    EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("WindPower"), 4.5f);
    EXPECT_TRUE(Shader::HasGlobal("WindPower"));

    Shader::EnableKeyword("_WINDDEBUGVIEW_ON");
    // Enabling twice must leave a single entry, and one DisableKeyword must then be enough to
    // switch it off. Keywords are a set, not a count.
    Shader::EnableKeyword("_WINDDEBUGVIEW_ON");
    Shader::EnableKeyword("_A");
    EXPECT_TRUE(Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON"));
    // The list comes back sorted, not in the order of enabling: "_A" was enabled last but stands
    // first.
    EXPECT_EQ(Shader::enabledKeywords(), (std::vector<std::string>{"_A", "_WINDDEBUGVIEW_ON"}));
    Shader::DisableKeyword("_WINDDEBUGVIEW_ON");
    Shader::DisableKeyword("_NEVER_ON");
    EXPECT_FALSE(Shader::IsKeywordEnabled("_WINDDEBUGVIEW_ON"));
    {
        // While this inner engine lives, the static calls act on it. When the block ends they go
        // back to the outer engine, whose "_A" must still be on.
        Engine next;  // a fresh run sees none of it
        EXPECT_FALSE(Shader::HasGlobal("WindPower"));
        EXPECT_FALSE(Shader::IsKeywordEnabled("_A"));
    }
    EXPECT_TRUE(Shader::IsKeywordEnabled("_A"));
}

class RenderTest : public ::testing::Test {
  protected:
    Engine engine_;
};

TEST_F(RenderTest, MaterialInstanceKeepsChangesOnItsOwnRenderer) {
    auto shine = std::make_shared<Material>("Background");
    shine->SetFloat("_ShineLocation", 0.25f);
    Material::Register(shine);
    EXPECT_EQ(Material::Find("Background"), shine);
    EXPECT_EQ(Material::Find("Missing"), nullptr);

    auto* a = GameObject::Create("A")->AddComponent<MeshRenderer>();
    auto* b = GameObject::Create("B")->AddComponent<MeshRenderer>();
    a->sharedMaterial = b->sharedMaterial = shine;

    // Through the shared asset: both see it.
    a->sharedMaterial->SetFloat("_ShineLocation", 0.5f);
    EXPECT_FLOAT_EQ(b->sharedMaterial->GetFloat("_ShineLocation"), 0.5f);

    // Through material(): only this renderer.
    a->material().SetFloat("_ShineLocation", 1);
    // The first material() call gave this renderer its own copy. Later calls have to return that
    // same copy, or the values set here would be lost.
    a->material().SetColor(Color::red());
    EXPECT_FLOAT_EQ(a->material().GetFloat("_ShineLocation"), 1);
    EXPECT_EQ(a->material().color(), Color::red());
    EXPECT_FLOAT_EQ(b->sharedMaterial->GetFloat("_ShineLocation"), 0.5f);
    EXPECT_FLOAT_EQ(shine->GetFloat("_ShineLocation"), 0.5f);
    // SetColor stores its value as the "_Color" property, so its absence on the shared material
    // shows that the colour went to the copy.
    EXPECT_FALSE(shine->HasProperty("_Color"));
    // After material(), sharedMaterial points at the copy as well, so on this renderer it no
    // longer leads to the registered asset.
    EXPECT_EQ(&a->material(), a->sharedMaterial.get());

    shine->SetTexture("_MainTex", "bg_active");
    EXPECT_TRUE(shine->HasProperty("_MainTex"));
    EXPECT_EQ(shine->GetTexture("_MainTex"), "bg_active");
    EXPECT_FALSE(shine->HasProperty("_Other"));
    // A missing float reads as 0, so HasProperty is the way to tell a stored 0 from no value.
    EXPECT_FLOAT_EQ(shine->GetFloat("_Other"), 0);
}

TEST_F(RenderTest, BlendShapesByIndexAndName) {
    LogCapture log;
    auto* mesh = GameObject::Create("Head")->AddComponent<SkinnedMeshRenderer>();
    mesh->blendShapes = {{"MouthOpen", 0}, {"Blink", 10}};
    EXPECT_EQ(mesh->blendShapeCount(), 2);
    EXPECT_EQ(mesh->GetBlendShapeName(1), "Blink");
    EXPECT_EQ(mesh->GetBlendShapeIndex("MouthOpen"), 0);
    EXPECT_EQ(mesh->GetBlendShapeIndex("Smile"), -1);
    mesh->SetBlendShapeWeight(0, 100);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(0), 100);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(1), 10);

    // With two shapes the valid indices are 0 and 1, so 2 is the first one out of range. The write
    // logs an error and changes nothing, and reading that index gives 0.
    mesh->SetBlendShapeWeight(2, 50);
    EXPECT_FLOAT_EQ(mesh->GetBlendShapeWeight(2), 0);
    EXPECT_TRUE(log.Contains(
        LogLevel::Error, "SkinnedMeshRenderer on 'Head': blend shape 2 out of range (2 shapes)"));

    // The copy must carry the weight set at run time, 100, not the 0 that the shape was given at
    // first.
    GameObject* copy = engine_.Instantiate(mesh->gameObject());
    EXPECT_FLOAT_EQ(copy->GetComponent<SkinnedMeshRenderer>()->GetBlendShapeWeight(0), 100);
}

TEST_F(RenderTest, DrawRequestsListVisibleMeshesAndThisFramesExplicitDraws) {
    GameObject* parent = GameObject::Create("Arena");
    parent->transform().SetLocalScale({2, 2, 2});
    GameObject* go = GameObject::Create("Crate", &parent->transform());
    go->transform().SetLocalPosition({1, 0, 0});
    go->transform().SetLocalEulerAngles({0, 90, 0});
    go->layer = 3;
    auto* filter = go->AddComponent<MeshFilter>();
    filter->primitive = PrimitiveType::Cylinder;
    filter->size = {1, 3, 1};
    auto* renderer = go->AddComponent<MeshRenderer>();
    renderer->color = Color::green();

    GameObject* hidden = GameObject::Create("Hidden");
    hidden->AddComponent<MeshFilter>();
    // Neither this disabled renderer nor the one without a filter may reach the list, although
    // both objects are active.
    hidden->AddComponent<MeshRenderer>()->enabled = false;
    GameObject::Create("NoFilter")->AddComponent<MeshRenderer>();

    auto clouds = std::make_shared<Material>("Clouds");
    // No object stands behind this draw; it exists as a request for the current frame. Requests
    // made this way come before the scene's meshes in the list.
    Graphics::DrawMesh(PrimitiveType::Quad, Matrix4x4::TRS({0, 125, 0}, {}, {1, 1, 1}), clouds);

    std::vector<MeshDrawRequest> requests = Graphics::FrameDrawRequests();
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].primitive, PrimitiveType::Quad);
    EXPECT_EQ(requests[0].material, clouds);
    // The matrix combines the mesh size, the object's own transform and the parent's. The local
    // position x of 1 becomes 2 under the parent's scale, and height becomes 0.5 x 3 x 2 = 3.
    // MultiplyVector leaves the position out, so only the turn and the scale of 2 show in its
    // result.
    const MeshDrawRequest& crate = requests[1];
    EXPECT_EQ(crate.primitive, PrimitiveType::Cylinder);
    EXPECT_EQ(crate.color, Color::green());
    EXPECT_EQ(crate.layer, 3);
    // The top of the unit cylinder (y 0.5) is 1.5 m up before the parent's scale of 2.
    ExpectNear(crate.world.MultiplyPoint3x4({0, 0.5f, 0}), {2, 3, 0});
    // Turned 90° about Y: local +X points along world −Z.
    ExpectNear(crate.world.MultiplyVector({1, 0, 0}), {0, 0, -2});

    // The step drops the explicit draw and the next line hides the crate, so an empty list proves
    // both at once.
    engine_.Step();  // explicit draws last one frame
    go->SetActive(false);
    EXPECT_TRUE(Graphics::FrameDrawRequests().empty());
}

}  // namespace
