// The blocking no-connection panel as the window draws it: over the level while the device is
// offline, and gone once the connection is back and continue is pressed. Set CHIMERA_TEST_SHOTS
// to keep the frames.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "app/Drive.h"
#include "app/GameSession.h"
#include "platform/device/Reachability.h"
#include "platform/log/Log.h"
#include "services/InternetConnectionUIManager.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

using engine::NetworkReachability;
using engine::Reachability;

// Starts a game session offline, draws the level under the blocking panel, then restores the
// connection, taps continue and draws again. The two frames are compared at chosen points and as a
// whole. The connection state is set through static calls and outlives the session, so TearDown
// puts it back for the tests that follow.
class NoConnectionDraw : public DrawTest {
  protected:
    void TearDown() override {
        // The session goes first, before its data folder is deleted and the fixture is torn down.
        session_.reset();
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        std::error_code ec;
        // The error code overload keeps a failed delete from throwing out of the teardown.
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
        DrawTest::TearDown();
    }
    std::string dir_;
    std::unique_ptr<app::GameSession> session_;
};

TEST_F(NoConnectionDraw, ThePanelCoversTheLevelUntilTheConnectionIsBack) {
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    dir_ = (std::filesystem::temp_directory_path() / "chimera-nodraw-XXXXXX").string();
    // mkdtemp writes the final name over the X's in dir_ itself, so the options must take the path
    // after this call.
    ASSERT_TRUE(mkdtemp(dir_.data()));
    app::Options options;
    options.headless = true;
    options.dataDir = dir_;
    options.testGroup = 3;
    options.offline = true;
    session_ = std::make_unique<app::GameSession>(options);
    window->UpdateScreenSize();
    ASSERT_EQ(session_->Start(), 0);
    engine::Engine& e = session_->engine();
    app::RunFor(e, 1.5);
    ASSERT_TRUE(Corvel::InternetConnectionUIManager::PanelShown());
    Draw();
    // The panel's middle, and the shade over the top of the level.
    const Pixel panel = AtCanvas(540, 700), top = AtCanvas(540, 1800);
    // The next Draw() replaces the pixels, so this frame's samples and a full copy are taken now.
    const std::vector<uint8_t> blocked = pixels;

    Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
    app::RunFor(e, 1.1);
    auto* ui = engine::GameObject::FindObjectOfType<Corvel::InternetConnectionUIManager>(true);
    ASSERT_TRUE(app::Tap(e, *ui->defaultDetailsPanel->continueButton));
    app::RunFor(e, 0.1);
    ASSERT_FALSE(Corvel::InternetConnectionUIManager::PanelShown());
    Draw();
    const Pixel levelTop = AtCanvas(540, 1800);
    // Less than half as bright: over a level sky of 500 the shade may reach 249 but not 250.
    EXPECT_LT(top.brightness() * 2, levelTop.brightness()) << "the shade darkens the level";
    // Blue is added on its own so that a change of hue at equal brightness still counts.
    EXPECT_GT(std::abs(panel.brightness() - AtCanvas(540, 700).brightness()) +
                  std::abs(panel.b - AtCanvas(540, 700).b),
              60)
        << "the panel is drawn over the body selection";
    int changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (std::abs(pixels[i] - blocked[i]) + std::abs(pixels[i + 1] - blocked[i + 1]) +
                std::abs(pixels[i + 2] - blocked[i + 2]) >
            60)
            ++changed;
    EXPECT_GT(changed, width * height / 2);
}

}  // namespace
}  // namespace apptest
