// The game's own scenes from content, drawn the way `chimera` draws them.
#include <SDL.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Drive.h"
#include "app/GameSession.h"
#include "core/GameManager.h"
#include "core/LevelShower.h"
#include "core/NextRetry.h"
#include "core/PausePanel.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawList.h"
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
        options.debug = debug;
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

    // The texts the canvases show this frame.
    static std::vector<std::string> Texts() {
        std::vector<std::string> out;
        for (const engine::DrawItem& item : engine::BuildDrawList())
            if (item.kind == engine::DrawItem::Kind::Text) out.push_back(item.text);
        return out;
    }
    static bool Shows(const std::vector<std::string>& texts, const std::string& word) {
        return std::find(texts.begin(), texts.end(), word) != texts.end();
    }

    bool debug = false;  // `chimera --debug`
    std::filesystem::path dataDir;
    std::unique_ptr<app::GameSession> session;
};

class GameDrawDebug : public GameDraw {
  protected:
    GameDrawDebug() { debug = true; }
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

TEST_F(GameDraw, LevelSceneShowsSkyGroundAndCaption) {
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
}

// The tester's WIN and LOSE buttons end a level without a fight: the shipped game has none.
TEST_F(GameDraw, ALevelShowsNoTesterButtons) {
    RunSeconds(1.0);
    ASSERT_GE(session->engine().activeScene().buildIndex(), 1);
    Draw();
    const std::vector<std::string> texts = Texts();
    EXPECT_TRUE(Shows(texts, "CHOOSE YOUR ANIMAL")) << "the level's canvas is drawn";
    EXPECT_FALSE(Shows(texts, "WIN"));
    EXPECT_FALSE(Shows(texts, "LOSE"));
    EXPECT_EQ(engine::GameObject::FindObjectOfType<Next>(), nullptr);
    EXPECT_EQ(engine::GameObject::FindObjectOfType<Retry>(), nullptr);
}

TEST_F(GameDrawDebug, DebugShowsTheTesterButtonsThatEndTheLevel) {
    RunSeconds(1.0);
    ASSERT_GE(session->engine().activeScene().buildIndex(), 1);
    Draw();
    const std::vector<std::string> texts = Texts();
    EXPECT_TRUE(Shows(texts, "WIN"));
    EXPECT_TRUE(Shows(texts, "LOSE"));
    // The Next button shows its sprite: a dark blue button over the light sky.
    const Next* next = engine::GameObject::FindObjectOfType<Next>();
    ASSERT_NE(next, nullptr);
    const Pixel sky = AtCanvas(820, 1890);
    const engine::Rect button = PixelRect(*next);
    const Pixel face = At(static_cast<int>(button.xMin() + 8), static_cast<int>(button.center().y));
    EXPECT_LT(face.brightness(), sky.brightness() - 150);
    EXPECT_GT(face.b, face.r);

    // A tap on WIN ends the level as won.
    ASSERT_TRUE(app::Tap(session->engine(), *next));
    GameManager* gm = GameManager::Instance.Get();
    ASSERT_TRUE(gm && gm->gameEndedForTests());
}

// Esc from the window's keyboard pauses the level: the panel draws over it, the clock stands.
TEST_F(GameDraw, EscInTheWindowPausesTheLevelUnderItsPanel) {
    RunSeconds(1.0);
    ASSERT_GE(session->engine().activeScene().buildIndex(), 1);
    const auto press = [&] {
        for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event ev{};
            ev.type = type;
            ev.key.keysym.sym = SDLK_ESCAPE;
            ASSERT_EQ(SDL_PushEvent(&ev), 1);
            app::WindowEvents events;
            window->Pump(session->engine(), events);
            session->engine().Step();
        }
    };
    press();
    const PausePanel* panel = engine::GameObject::FindObjectOfType<PausePanel>();
    ASSERT_TRUE(panel && panel->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Draw();
    const std::vector<std::string> texts = Texts();
    EXPECT_TRUE(Shows(texts, "PAUSED"));
    EXPECT_TRUE(Shows(texts, "RESUME"));
    // The dim backdrop darkens the sky above the panel.
    const Pixel sky = AtCanvas(820, 1890);
    EXPECT_LT(sky.brightness(), 250);

    press();
    EXPECT_FALSE(panel->isOpen());
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    Draw();
    EXPECT_FALSE(Shows(Texts(), "PAUSED"));
}

}  // namespace
}  // namespace apptest
