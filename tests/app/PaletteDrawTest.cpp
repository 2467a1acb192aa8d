// The two palettes on the shipped content: a shop slot's health and damage and the fight's two
// health bars drawn in each. Every pair must differ in hue and in lightness in both palettes, so
// it reads without telling red from green and even in grey, and the safe palette must really
// show other colours than the normal one. Set CHIMERA_TEST_SHOTS to keep the frames.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/Drive.h"
#include "app/GameSession.h"
#include "core/Palette.h"
#include "fight/HealthBar.h"
#include "platform/core/GameObject.h"
#include "platform/device/Reachability.h"
#include "platform/ui/DrawList.h"
#include "platform/ui/Image.h"
#include "services/InternetConnectionUIManager.h"
#include "services/NoInternetConnectionDetailsPanel.h"
#include "shop/StoreObjectController.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/FightView.h"
#include "tests/support/LevelPlay.h"

namespace apptest {
namespace {

// What a colour-vision deficiency leaves to tell two colours apart: hue and lightness.
struct Shade {
    float hue;        // degrees
    float lightness;  // CIE L*, 0..100
};

Shade ShadeOf(Pixel p) {
    const float r = static_cast<float>(p.r) / 255, g = static_cast<float>(p.g) / 255,
                b = static_cast<float>(p.b) / 255;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b}), c = hi - lo;
    float hue = 0;
    if (c > 0) {
        if (hi == r)
            hue = 60 * std::fmod((g - b) / c + 6, 6.0f);
        else if (hi == g)
            hue = 60 * ((b - r) / c + 2);
        else
            hue = 60 * ((r - g) / c + 4);
    }
    auto linear = [](float v) {
        return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f);
    };
    const float y = 0.2126f * linear(r) + 0.7152f * linear(g) + 0.0722f * linear(b);
    const float l = y > 0.008856f ? 116 * std::cbrt(y) - 16 : 903.3f * y;
    return {hue, l};
}

float HueGap(float a, float b) {
    const float d = std::fabs(a - b);
    return std::min(d, 360 - d);
}

// A pair of graphics the palette must keep apart, and what each showed in each palette.
struct Pair {
    std::string what;
    const engine::Graphic* first;
    const engine::Graphic* second;
    Pixel shown[2][2];          // [palette][member]
    bool greyedSecond = false;  // the second is a grey both palettes share
};

class PaletteDraw : public DrawTest {
  protected:
    // The most strongly coloured pixel where `g` is drawn this frame: the fill or the letters,
    // not the back, the shadow or an anti-aliased edge.
    Pixel Strongest(const engine::Graphic* g) const {
        for (const engine::DrawItem& item : engine::BuildDrawList()) {
            if (item.source != g) continue;
            const float k = item.canvasScale;
            const int x0 = std::max(0, static_cast<int>(item.rect.x * k));
            const int y0 = std::max(0, static_cast<int>(item.rect.y * k));
            const int x1 = std::min(width, static_cast<int>((item.rect.x + item.rect.width) * k));
            const int y1 = std::min(height, static_cast<int>((item.rect.y + item.rect.height) * k));
            Pixel best{0, 0, 0};
            int bestChroma = -1;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const Pixel p = At(x, y);
                    const int chroma = std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b});
                    if (chroma > bestChroma) best = p, bestChroma = chroma;
                }
            return best;
        }
        ADD_FAILURE() << "not drawn: " << g->gameObject().name;
        return {0, 0, 0};
    }

    // Draws the frame in the normal palette, then in the safe one, and checks every pair.
    void DrawBothAndCheck(std::vector<Pair>& pairs) {
        for (int palette = 0; palette < 2; ++palette) {
            Palette::SetColorBlind(palette == 1);
            Draw();
            for (Pair& p : pairs) {
                p.shown[palette][0] = Strongest(p.first);
                p.shown[palette][1] = Strongest(p.second);
            }
        }
        Palette::SetColorBlind(false);
        for (const Pair& p : pairs) CheckApart(p);
    }

    static void CheckApart(const Pair& p) {
        for (int palette = 0; palette < 2; ++palette) {
            const Shade a = ShadeOf(p.shown[palette][0]), b = ShadeOf(p.shown[palette][1]);
            SCOPED_TRACE(p.what + (palette ? " (safe palette)" : " (normal palette)"));
            EXPECT_GE(HueGap(a.hue, b.hue), 30) << a.hue << " vs " << b.hue;
            EXPECT_GE(std::fabs(a.lightness - b.lightness), 8)
                << a.lightness << " vs " << b.lightness;
        }
        for (int member = 0; member < (p.greyedSecond ? 1 : 2); ++member) {
            const Pixel n = p.shown[0][member], safe = p.shown[1][member];
            EXPECT_GE(std::abs(n.r - safe.r) + std::abs(n.g - safe.g) + std::abs(n.b - safe.b), 60)
                << p.what << ": the safe palette shows member " << member << " unchanged";
        }
    }

    static const engine::Graphic* GraphicOf(engine::GameObject& slot, const char* child) {
        engine::Transform* t = slot.transform().Find(child);
        return t ? t->GetComponent<engine::Graphic>() : nullptr;
    }
};

TEST_F(PaletteDraw, AShopSlotKeepsHealthAndDamageApartInBothPalettes) {
    testing_support::FreshInstall();
    testing_support::LevelPlay play(1);
    ASSERT_TRUE(play.ChooseBody(1));
    window->UpdateScreenSize();
    play.engine().Step();
    StoreObjectController* store = StoreObjectController::Instance.Get();
    ASSERT_TRUE(store && !store->CreatedObjects.empty());
    engine::GameObject& slot = store->CreatedObjects.front()->gameObject();
    std::vector<Pair> pairs{
        {"numbers", GraphicOf(slot, "HealthText"), GraphicOf(slot, "PowerText"), {}},
        {"bars", GraphicOf(slot, "HealthBar"), GraphicOf(slot, "PowerBar"), {}},
    };
    for (const Pair& p : pairs) ASSERT_TRUE(p.first && p.second) << p.what;
    // A slot's bars are mostly empty, a pixel or two of fill against the card: full, their
    // colour shows without the card's.
    for (const char* bar : {"HealthBar", "PowerBar"})
        slot.transform().Find(bar)->GetComponent<engine::Image>()->SetFillAmount(1);
    DrawBothAndCheck(pairs);
    engine::PlayerPrefs::Close();
}

TEST_F(PaletteDraw, TheFightsHealthBarsStayApartInBothPalettes) {
    testing_support::BotFight fight(6);
    ASSERT_TRUE(fight.ready());
    window->UpdateScreenSize();
    fight.Fight(nullptr, 3.0);
    std::vector<const engine::Graphic*> fills;
    for (HealthBar* bar : engine::GameObject::FindObjectsOfType<HealthBar>())
        if (bar->fillAmount) fills.push_back(bar->fillAmount.Get());
    ASSERT_EQ(fills.size(), 2u);
    std::vector<Pair> pairs{{"health bars", fills[0], fills[1], {}}};
    DrawBothAndCheck(pairs);
}

// The no-connection panel's continue button, greyed while offline and lit once the network is
// back: the two states are a pair too.
TEST_F(PaletteDraw, TheContinueButtonsTwoStatesStayApartInBothPalettes) {
    using engine::NetworkReachability;
    using engine::Reachability;
    engine::Log::SetConsoleMinimumLevel(engine::LogLevel::Error);
    std::string dir = (std::filesystem::temp_directory_path() / "chimera-pal-XXXXXX").string();
    ASSERT_TRUE(mkdtemp(dir.data()));
    Pair button{"continue button", nullptr, nullptr, {}, true};
    for (int palette = 0; palette < 2; ++palette) {
        app::Options options;
        options.headless = true;
        options.dataDir = dir;
        options.testGroup = 3;
        options.offline = true;
        Reachability::Set(NetworkReachability::NotReachable);
        auto session = std::make_unique<app::GameSession>(options);
        window->UpdateScreenSize();
        ASSERT_EQ(session->Start(), 0);
        Palette::SetColorBlind(palette == 1);
        engine::Engine& e = session->engine();
        app::RunFor(e, 1.5);
        auto* ui = engine::GameObject::FindObjectOfType<Corvel::InternetConnectionUIManager>(true);
        ASSERT_TRUE(ui && ui->defaultDetailsPanel && ui->defaultDetailsPanel->continueButton);
        const engine::Graphic* face =
            ui->defaultDetailsPanel->continueButton->GetComponent<engine::Graphic>();
        Draw();
        button.shown[palette][1] = Strongest(face);
        Reachability::Set(NetworkReachability::ReachableViaLocalAreaNetwork);
        app::RunFor(e, 1.5);
        Draw();
        button.shown[palette][0] = Strongest(face);
        Palette::SetColorBlind(false);
    }
    CheckApart(button);
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
}

}  // namespace
}  // namespace apptest
