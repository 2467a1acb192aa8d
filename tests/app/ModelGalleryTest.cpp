// Every shipped part and body drawn on its own in a grid: each shows as a model around its
// middle.
// Set CHIMERA_TEST_SHOTS to keep the pages of the gallery.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "creature/RagdollHolder.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

using engine::GameObject;
using engine::Vector3;

// Draws the shipped part and body templates in pages of up to twelve and checks that each one
// stands out from the sky. The test gathers names from the template folders and hands them to
// DrawPages, which loads the content and then, page by page, places a camera and the models, steps
// the engine, draws, counts pixels around each model and destroys what it placed. The checks read
// the pixel buffer of the latest Draw(), so drawing has to come after the last step.
class ModelGallery : public DrawTest {
  protected:
    // The template names of one folder of content/templates, sorted.
    static std::vector<std::string> Names(const std::string& folder) {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(scenes::DefaultContentDir() /
                                                                 "templates" / folder))
            if (e.path().extension() == ".json") names.push_back(e.path().stem().string());
        // Directory iteration has no fixed order; sorting keeps each name on the same page and
        // cell from run to run.
        std::sort(names.begin(), names.end());
        return names;
    }

    // Draws `names` on pages of kColumns x kRows and checks each cell shows a model.
    void DrawPages(const std::string& tag, const std::vector<std::string>& names, float spacing,
                   float lift) {
        const scenes::ContentError err = content.Load(engine, scenes::DefaultContentDir());
        ASSERT_TRUE(err.ok()) << err.Text();
        // Pages start at 0, 12, 24 and so on. With 14 names the second page holds two models and
        // its other cells stay empty.
        for (size_t first = 0; first < names.size(); first += kColumns * kRows) {
            std::vector<GameObject*> shown;
            GameObject* cam = GameObject::Create("Main Camera");
            cam->tag = "MainCamera";
            cam->AddComponent<engine::Camera>();
            const float w = spacing * (kColumns - 1), h = spacing * (kRows - 1);
            // The camera is centred on the grid and backs off in proportion to the spacing: at 2.4
            // it stands at (2.4, 3.6, -12.48). A lift raises only the camera, so the models sit
            // lower in the picture.
            cam->transform().SetPosition({w / 2, h / 2 + lift, -spacing * 5.2f});
            shown.push_back(cam);
            for (size_t i = first; i < std::min(names.size(), first + kColumns * kRows); ++i) {
                // The lookup uses the file's stem, so a JSON file whose template goes by another
                // name fails here.
                const GameObject* tmpl = content.content().FindTemplate(names[i]);
                ASSERT_NE(tmpl, nullptr) << names[i];
                GameObject* model = engine.Instantiate(*tmpl);
                const auto cell = static_cast<int>(i - first);
                // Rows run from the highest y down: cell 7 is column 1, row 2, which at spacing
                // 2.4 gives x 2.4 and y 7.2 - 4.8 = 2.4.
                model->transform().SetPosition({spacing * static_cast<float>(cell % kColumns),
                                                h - spacing * static_cast<float>(cell / kColumns),
                                                0});
                model->transform().SetEulerAngles({10, 215, 0});
                shown.push_back(model);
            }
            // The holders get a step first, since any hiding they do in it would otherwise undo
            // the SetActive calls below.
            engine.Step();
            // A part's holder hides its pieces outside crafting and fights; show them.
            for (GameObject* go : shown)
                if (auto* holder = go->GetComponent<RagdollHolder>())
                    for (auto& item : holder->Items)
                        if (item) item->SetActive(true);
            engine.Step();
            Draw();
            // Around each model's middle, pixels unlike the sky at the left edge of their row.
            for (size_t i = 1; i < shown.size(); ++i) {
                Vector3 centre{0, 0, 0};
                const auto meshes = shown[i]->GetComponentsInChildren<engine::MeshRenderer>();
                // Slot 0 of shown is the camera, so model i belongs to names[first + i - 1].
                ASSERT_FALSE(meshes.empty()) << names[first + i - 1];
                for (const engine::MeshRenderer* m : meshes) centre += m->transform().position();
                centre = centre / static_cast<float>(meshes.size());
                const Vector3 at = engine::Camera::main()->WorldToViewportPoint(centre);
                const int cx = static_cast<int>(at.x * static_cast<float>(width));
                const int cy = static_cast<int>(at.y * static_cast<float>(height));
                int model = 0;
                for (int y = std::max(0, cy - 30); y < std::min(height, cy + 30); ++y)
                    for (int x = std::max(1, cx - 30); x < std::min(width, cx + 30); ++x) {
                        // Column 0 is the sky sample for its row, which is why x starts at 1. The
                        // difference is summed over three channels: 20 apart in each makes 60 and
                        // does not count yet.
                        const Pixel p = At(x, y), sky = At(0, y);
                        if (std::abs(p.r - sky.r) + std::abs(p.g - sky.g) + std::abs(p.b - sky.b) >
                            60)
                            ++model;
                    }
                // The window is at most 60 by 60 pixels, so 150 is about 4% of it.
                EXPECT_GT(model, 150) << names[first + i - 1] << " hardly shows";
            }
            if (const char* dir = std::getenv("CHIMERA_TEST_SHOTS"); dir && *dir)
                app::GlRenderer::WritePng(std::string(dir) + "/Gallery." + tag +
                                              std::to_string(first / (kColumns * kRows)) + ".png",
                                          width, height, pixels);
            // The camera goes too, as the next page makes its own with the same tag.
            for (GameObject* go : shown) GameObject::Destroy(go);
            engine.Step();
        }
    }

    static constexpr size_t kColumns = 3, kRows = 4;
    scenes::GameContent content;
};

TEST_F(ModelGallery, PartsAndBodiesDraw) {
    DrawPages("Parts", Names("parts/prefabs"), 2.4f, 0.0f);
    DrawPages("Bodies", Names("bodies"), 3.4f, 1.5f);
}

}  // namespace
}  // namespace apptest
