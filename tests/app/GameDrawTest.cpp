// The game's own scenes from content, drawn the way `chimera` draws them.
#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

#include "app/GameSession.h"
#include "core/LevelShower.h"
#include "core/NextRetry.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

class GameDraw : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (!window) return;
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "chimera-draw-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
        app::Options options;
        options.dataDir = dataDir;
        session = std::make_unique<app::GameSession>(options);
        window->UpdateScreenSize();
        ASSERT_EQ(session->Start(), 0);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
        DrawTest::TearDown();
    }
    void RunSeconds(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) session->engine().Step();
    }
    // The rect of a UI element in drawable pixels.
    static engine::Rect PixelRect(const engine::Component& c) {
        const engine::Rect r = c.GetComponent<engine::RectTransform>()->WorldRect();
        const float k = engine::Canvas::RootOf(c.gameObject())->scaleFactor();
        return {r.x * k, r.y * k, r.width * k, r.height * k};
    }

    std::filesystem::path dataDir;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(GameDraw, StartupSceneFillsTheViewBeforeTheFirstLevel) {
    ASSERT_EQ(session->engine().activeScene().buildIndex(), 0);
    Draw();
    // No camera in the start-up scene: the view shows the light backdrop, never black.
    for (const auto& [x, y] : {std::pair{10, 10}, {270, 480}, {530, 950}}) {
        EXPECT_GT(At(x, y).brightness(), 450) << x << "," << y;
        EXPECT_GT(At(x, y).b, At(x, y).r);
    }
}

TEST_F(GameDraw, LevelSceneShowsSkyGroundCaptionAndButtons) {
    RunSeconds(1.0);
    ASSERT_GE(session->engine().activeScene().buildIndex(), 1);
    Draw();
    EXPECT_GT(DistinctColours(), 200) << "a real picture, not a flat fill";
    EXPECT_GT(renderer->stats().meshInstances, 10);

    // The crafting camera looks down at the body, so the sky shows only along the top edge.
    const Pixel sky = AtCanvas(820, 1890);
    EXPECT_GT(sky.b, sky.r + 20) << "blue sky up high";
    // The camera moves with the game, so the meadow is looked for in the lower half as a whole.
    int grass = 0;
    for (int y = 0; y < height / 2; y += 2)
        for (int x = 0; x < width; x += 2) {
            const Pixel p = At(x, y);
            if (p.g > p.r + 20 && p.g > p.b + 20) ++grass;
        }
    EXPECT_GT(grass, width * height / 8 / 5) << "the meadow fills much of the lower half";

    // The level caption: light glyph pixels inside its label, over the blue sky.
    const LevelShower* shower = engine::GameObject::FindObjectOfType<LevelShower>();
    ASSERT_NE(shower, nullptr);
    const engine::Rect label = PixelRect(*shower);
    int glyph = 0;
    for (int y = static_cast<int>(label.yMin()); y < static_cast<int>(label.yMax()); ++y)
        for (int x = static_cast<int>(label.xMin()); x < static_cast<int>(label.xMax()); ++x) {
            const Pixel p = At(x, y);
            if (p.r > 225 && p.r > p.b + 10) ++glyph;
        }
    EXPECT_GT(glyph, 150) << "the caption's text is drawn";

    // The Next button shows its sprite: a dark blue button over the light sky.
    const Next* next = engine::GameObject::FindObjectOfType<Next>();
    ASSERT_NE(next, nullptr);
    const engine::Rect button = PixelRect(*next);
    const Pixel face = At(static_cast<int>(button.xMin() + 8), static_cast<int>(button.center().y));
    EXPECT_LT(face.brightness(), sky.brightness() - 150);
    EXPECT_GT(face.b, face.r);
}

}  // namespace
}  // namespace apptest
