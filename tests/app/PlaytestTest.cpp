// The first two levels played through the window's own event handling, the way a person plays
// them: SDL mouse and key events at window pixels, pushed onto SDL's queue and read by the
// window's frame loop. Parts are dropped where the body's attachment point is drawn, so a drop
// that looks right but does not take fails here.
#include <gtest/gtest.h>

#include <SDL.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "app/GameSession.h"
#include "app/render/Viewport.h"
#include "app/window/WindowRun.h"
#include "core/Data.h"
#include "core/GameManager.h"
#include "crafting/CraftDragController.h"
#include "crafting/CraftLib.h"
#include "crafting/CraftTutorial.h"
#include "platform/camera/Camera.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "rewards/WinPanel.h"
#include "shop/BodyUIController.h"
#include "shop/StoreItemIcon.h"
#include "shop/StoreObject.h"
#include "shop/StoreObjectController.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

struct Drop {
    const char* asset;  // catalogue name, e.g. "TigerLegs"
    bool middle;
    int index;
};

class Playtest : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        if (!window) return;
        std::string tmpl =
            (std::filesystem::temp_directory_path() / "chimera-playtest-XXXXXX").string();
        ASSERT_NE(mkdtemp(tmpl.data()), nullptr);
        dataDir = tmpl;
        app::Options options;
        options.dataDir = dataDir;
        session = std::make_unique<app::GameSession>(options);
        window->UpdateScreenSize();
        ASSERT_EQ(session->Start(), 0);
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    }
    void TearDown() override {
        session.reset();
        std::filesystem::remove_all(dataDir);
        DrawTest::TearDown();
    }

    // The window's frame loop on a fixed step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            app::RunFrame(*window, session->engine(), *renderer, events, 1.0 / 60);
    }
    void Seconds(double s) { Frames(static_cast<int>(s * 60)); }
    bool FramesUntil(const std::function<bool()>& done, double limit) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frames(1);
        }
        return done();
    }

    // Engine screen pixels (origin bottom-left of the view) to window pixels (origin top-left).
    Vector2 ToWindow(Vector2 screen) const {
        int dw = 0, dh = 0;
        window->DrawableSize(dw, dh);
        const app::ViewRect view = app::FitPortrait(dw, dh);
        const float k = static_cast<float>(kWindowW) / static_cast<float>(dw);
        return {(static_cast<float>(view.x) + screen.x) * k,
                static_cast<float>(kWindowH) - (static_cast<float>(view.y) + screen.y) *
                                                   static_cast<float>(kWindowH) /
                                                   static_cast<float>(dh)};
    }
    // The centre of a UI element in engine screen pixels.
    static Vector2 Centre(GameObject& go) {
        const engine::Rect r = engine::RectTransform::Of(go).WorldRect();
        const float k = engine::Canvas::RootOf(go)->scaleFactor();
        return {(r.x + r.width / 2) * k, (r.y + r.height / 2) * k};
    }

    void PushButton(Uint32 type, Vector2 screen) {
        const Vector2 w = ToWindow(screen);
        SDL_Event ev{};
        ev.type = type;
        ev.button.button = SDL_BUTTON_LEFT;
        ev.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        ev.button.clicks = 1;
        ev.button.x = static_cast<Sint32>(w.x);
        ev.button.y = static_cast<Sint32>(w.y);
        SDL_PushEvent(&ev);
    }
    void PushMotion(Vector2 screen) {
        const Vector2 w = ToWindow(screen);
        SDL_Event ev{};
        ev.type = SDL_MOUSEMOTION;
        ev.motion.state = SDL_BUTTON_LMASK;
        ev.motion.x = static_cast<Sint32>(w.x);
        ev.motion.y = static_cast<Sint32>(w.y);
        SDL_PushEvent(&ev);
    }
    void PushKey(SDL_Keycode key, bool down) {
        SDL_Event ev{};
        ev.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        ev.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        ev.key.keysym.sym = key;
        SDL_PushEvent(&ev);
    }

    bool Click(const std::string& path) {
        GameObject* go = GameObject::Find(path);
        if (!go || !go->activeInHierarchy()) return false;
        const Vector2 at = Centre(*go);
        PushMotion(at);
        PushButton(SDL_MOUSEBUTTONDOWN, at);
        Frames(1);
        PushButton(SDL_MOUSEBUTTONUP, at);
        Seconds(0.7);
        return true;
    }
    // A press, a move in ten steps and a release, one frame per step.
    void Swipe(Vector2 from, Vector2 to, double holdSeconds) {
        PushMotion(from);
        PushButton(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            PushMotion(from + (to - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        Seconds(holdSeconds);
        PushButton(SDL_MOUSEBUTTONUP, to);
    }

    // How many pixels of two frames differ visibly.
    static int Differing(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        int n = 0;
        for (size_t i = 0; i + 3 < a.size(); i += 4)
            if (std::abs(a[i] - b[i]) + std::abs(a[i + 1] - b[i + 1]) +
                    std::abs(a[i + 2] - b[i + 2]) >=
                40)
                ++n;
        return n;
    }

    StoreObject* Slot(const std::string& asset) {
        for (auto& s : StoreObjectController::Instance->CreatedObjects) {
            const PartData* d = s ? s->GetData() : nullptr;
            if (d &&
                std::string(EnumName(d->_partName)) + std::string(EnumName(d->_partType)) == asset)
                return s.Get();
        }
        return nullptr;
    }
    // Swipes the shop bar below its icons until the slot's icon is well inside the view.
    bool ScrollIntoView(StoreObject& slot) {
        const float w = static_cast<float>(engine::Screen::width());
        for (int attempt = 0; attempt < 6; ++attempt) {
            const Vector2 icon = Centre(slot.icon->gameObject());
            if (icon.x > w * 0.1f && icon.x < w * 0.9f) return true;
            const Vector2 from{w / 2, icon.y - w * 0.14f};  // the bar's own background
            const float dx = std::clamp(w / 2 - icon.x, -w * 0.65f, w * 0.65f);
            Swipe(from, from + Vector2{dx, 0}, 0);
            Seconds(1.0);
        }
        return false;
    }

    // Drags the part from its shop icon so that it is held over the attachment point as the
    // camera draws it, checks the bead shows that point, lets go; then checks it attached and
    // was paid for.
    void DropPart(const Drop& d) {
        SCOPED_TRACE(std::string(d.asset) + (d.middle ? " at middle " : " at side ") +
                     std::to_string(d.index));
        StoreObject* slot = Slot(d.asset);
        ASSERT_TRUE(slot && slot->icon);
        ASSERT_TRUE(ScrollIntoView(*slot));
        CraftDragController& drag = *CraftDragController::Instance;
        const Vector3 point = d.middle ? CraftLib::GetMidPointFromIndex(*drag.body, d.index)
                                       : CraftLib::GetRightPointFromIndex(*drag.body, d.index);
        const Vector3 drawn = engine::Camera::main()->WorldToScreenPoint(point);
        const float h = static_cast<float>(engine::Screen::height());
        const Vector2 finger{drawn.x, drawn.y - kHoldShare * h};
        const size_t attached = drag.ConnectedItems.size();
        const float budget = BodyUIController::SpendableGold();
        const float price = slot->GetData()->_price;

        Swipe(Centre(slot->icon->gameObject()), finger, 0.2);
        // Just before the release the part's attachment end is drawn over the point.
        ASSERT_TRUE(drag.heldObject());
        const Vector3 end = engine::Camera::main()->WorldToScreenPoint(
            drag.heldObject()->transform().position() - slot->GetData()->positionOffSet3D);
        EXPECT_LT(Vector2::Distance({end.x, end.y}, {drawn.x, drawn.y}), 0.02f * h);
        int index = -1;
        Vector3 snap;
        ASSERT_TRUE(drag.SnapTarget(index, snap)) << "no snap shown while held over the point";
        EXPECT_EQ(index, d.index);
        EXPECT_TRUE(drag.snapMarker() && drag.snapMarker()->activeInHierarchy());
        Seconds(0.8);  // the release, the part's move onto the point, the counter

        ASSERT_EQ(drag.ConnectedItems.size(), attached + 1) << "the part did not attach";
        EXPECT_FLOAT_EQ(BodyUIController::SpendableGold(), budget - price);
    }

    // FIGHT, the right arrow held until the fight ends, then the won panel.
    void FightAndWin(int level) {
        ASSERT_TRUE(Click("Canvas/CraftPanel/FightButton"));
        Seconds(1.5);
        ASSERT_EQ(GameManager::CurrentPhase, Phases::Fighting);
        PushKey(SDLK_RIGHT, true);
        FramesUntil([] { return GameManager::CurrentPhase != Phases::Fighting; }, 60);
        PushKey(SDLK_RIGHT, false);
        WinPanel* panel = nullptr;
        ASSERT_TRUE(FramesUntil(
            [&] {
                panel = GameObject::FindObjectOfType<WinPanel>();
                return panel && panel->winObj && panel->winObj->activeInHierarchy();
            },
            8))
            << "level " << level << " has no win panel";
        EXPECT_EQ(Data::Level(), level + 1);
        Seconds(3.5);  // the next button slides in
        ASSERT_TRUE(panel->nextButton);
        const Vector2 next = Centre(panel->nextButton->gameObject());
        PushButton(SDL_MOUSEBUTTONDOWN, next);
        Frames(1);
        PushButton(SDL_MOUSEBUTTONUP, next);
        Seconds(1.5);
    }

    static constexpr int kWindowW = 540, kWindowH = 960;
    // A held part rides this share of the screen's height above the finger on any window.
    static constexpr float kHoldShare = 275.0f / 1920;
    app::WindowEvents events;
    std::filesystem::path dataDir;
    std::unique_ptr<app::GameSession> session;
};

TEST_F(Playtest, TheFirstTwoLevelsAreWonThroughWindowEvents) {
    Seconds(1.5);
    ASSERT_EQ(Data::LevelShow(), 1);
    ASSERT_TRUE(Click("Canvas/BodySelectPanel/BodyList/Viewport/Content/Card1"));
    ASSERT_TRUE(Click("Canvas/BodySelectPanel/NextButton"));
    Seconds(1.0);  // the crafting camera's blend
    ASSERT_EQ(GameManager::CurrentPhase, Phases::Crafting);
    // The tutorial's steps: a pair of legs at the front, one at the back, a head.
    for (const Drop& d :
         {Drop{"TigerLegs", false, 0}, Drop{"RabbitLegs", false, 1}, Drop{"TigerHead", true, 0}})
        DropPart(d);
    FightAndWin(1);

    ASSERT_EQ(Data::LevelShow(), 2);
    ASSERT_TRUE(Click("Canvas/BodySelectPanel/NextButton"));
    Seconds(1.0);
    ASSERT_EQ(GameManager::CurrentPhase, Phases::Crafting);
    for (const Drop& d : {Drop{"TigerLegs", false, 0}, Drop{"TigerHead", true, 0}}) DropPart(d);
    FightAndWin(2);
}

// A held part is drawn next to the finger: the pixels that change when it is hidden lie within
// a short distance of the pointer, its attachment end just above it.
TEST_F(Playtest, AHeldPartIsDrawnAtThePointer) {
    Seconds(1.5);
    ASSERT_TRUE(Click("Canvas/BodySelectPanel/BodyList/Viewport/Content/Card1"));
    ASSERT_TRUE(Click("Canvas/BodySelectPanel/NextButton"));
    Seconds(1.0);
    CraftDragController& drag = *CraftDragController::Instance;
    for (const char* asset : {"TigerLegs", "TigerHead"}) {
        SCOPED_TRACE(asset);
        StoreObject* slot = Slot(asset);
        ASSERT_TRUE(slot && ScrollIntoView(*slot));
        const Vector2 from = Centre(slot->icon->gameObject());
        const float h = static_cast<float>(engine::Screen::height());
        const Vector2 pointer{from.x + 0.05f * h, from.y + 0.3f * h};  // off the body
        PushMotion(from);
        PushButton(SDL_MOUSEBUTTONDOWN, from);
        Frames(1);
        for (int i = 1; i <= 10; ++i) {
            PushMotion(from + (pointer - from) * (static_cast<float>(i) / 10));
            Frames(1);
        }
        Seconds(0.3);
        GameObject* held = drag.heldObject();
        ASSERT_TRUE(held && drag.dragging());

        Draw();
        const std::vector<uint8_t> with = pixels;
        held->SetActive(false);
        Draw();
        const std::vector<uint8_t> without = pixels;
        GameObject& body = drag.body->gameObject();
        body.SetActive(false);
        Draw();
        body.SetActive(true);
        const int bodyPixels = Differing(without, pixels);
        pixels = without;
        held->SetActive(true);
        const Vector2 end{pointer.x, pointer.y + kHoldShare * h};  // the attachment end
        int n = 0;
        float nearest = 1e9f, farthest = 0, atEnd = 1e9f;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const size_t i = (static_cast<size_t>(y) * width + x) * 4;
                if (std::abs(with[i] - pixels[i]) + std::abs(with[i + 1] - pixels[i + 1]) +
                        std::abs(with[i + 2] - pixels[i + 2]) <
                    40)
                    continue;
                ++n;
                const Vector2 at{static_cast<float>(x), static_cast<float>(y)};
                const float d = Vector2::Distance(at, pointer);
                nearest = std::min(nearest, d);
                farthest = std::max(farthest, d);
                atEnd = std::min(atEnd, Vector2::Distance(at, end));
            }
        ASSERT_GT(n, 200) << "the held part is drawn";
        EXPECT_LT(n, bodyPixels) << "the held part is no larger than the body";
        EXPECT_LT(atEnd, 0.03f * h) << "the part is drawn at the hold point above the finger";
        EXPECT_LT(nearest, (kHoldShare + 0.03f) * h);
        EXPECT_LT(farthest, 0.4f * h) << "the part stays a finger's reach from the pointer";
        std::printf(
            "%s: %d pixels (the body %d), %.0f to %.0f px from the pointer, %.0f from "
            "the hold point\n",
            asset, n, bodyPixels, nearest, farthest, atEnd);
        PushButton(SDL_MOUSEBUTTONUP, pointer);
        Seconds(0.8);  // thrown back: it was held off the body
        EXPECT_EQ(drag.ConnectedItems.size(), 0u);
    }
}

}  // namespace
}  // namespace apptest
