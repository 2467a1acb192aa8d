#pragma once
// A hidden window on SDL's offscreen driver (EGL, Mesa's software renderer when there is no
// GPU) with the renderer, and a fresh engine to build scenes in. Set CHIMERA_TEST_SHOTS to a
// folder to keep every test's frame there as a PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/render/GlRenderer.h"
#include "app/window/Window.h"
#include "platform/core/Engine.h"
#include "platform/math/Color.h"
#include "scenes/GameLoader.h"

namespace apptest {

struct Pixel {
    int r, g, b;
    int brightness() const { return r + g + b; }
};

class DrawTest : public ::testing::Test {
  protected:
    void Open(int w = 540, int h = 960) {
        app::UseOffscreenDriver();
        app::WindowConfig config;
        config.width = w;
        config.height = h;
        config.visible = false;
        config.vsync = false;
        std::string error;
        window = app::Window::Open(config, &error);
        if (!window) GTEST_SKIP() << "no GL context can be created here: " << error;
        window->UpdateScreenSize();
        renderer = std::make_unique<app::GlRenderer>();
        ASSERT_TRUE(renderer->Init(scenes::DefaultContentDir(), &error)) << error;
    }
    void SetUp() override { Open(); }
    void TearDown() override {
        renderer.reset();
        window.reset();
    }

    // Draws the current engine's frame and keeps its pixels.
    void Draw() {
        window->UpdateScreenSize();
        window->DrawableSize(width, height);
        renderer->Render(width, height);
        pixels = app::GlRenderer::ReadPixels(width, height);
        if (const char* dir = std::getenv("CHIMERA_TEST_SHOTS"); dir && *dir) {
            const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
            std::string name = std::string(info->test_suite_name()) + "." + info->name();
            for (char& c : name)
                if (c == '/') c = '_';
            app::GlRenderer::WritePng(std::string(dir) + "/" + name + ".png", width, height,
                                      pixels);
        }
    }
    // The pixel at (x, y), y from the bottom, in drawable pixels.
    Pixel At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2]};
    }
    // The pixel at a point of the 1080 x 1920 canvas (view and window coincide at 9:16).
    Pixel AtCanvas(float x, float y) const {
        return At(static_cast<int>(x * static_cast<float>(width) / 1080.0f),
                  static_cast<int>(y * static_cast<float>(height) / 1920.0f));
    }
    // Pixels in a canvas rect that differ from `background` by more than `tolerance` summed.
    int CountDiffering(float x0, float y0, float x1, float y1, Pixel background,
                       int tolerance = 60) const {
        const float sx = static_cast<float>(width) / 1080.0f;
        const float sy = static_cast<float>(height) / 1920.0f;
        int n = 0;
        for (int y = static_cast<int>(y0 * sy); y < static_cast<int>(y1 * sy); ++y)
            for (int x = static_cast<int>(x0 * sx); x < static_cast<int>(x1 * sx); ++x) {
                const Pixel p = At(x, y);
                if (std::abs(p.r - background.r) + std::abs(p.g - background.g) +
                        std::abs(p.b - background.b) >
                    tolerance)
                    ++n;
            }
        return n;
    }
    int DistinctColours() const {
        std::vector<bool> seen(1 << 15);
        int n = 0;
        for (size_t i = 0; i + 3 < pixels.size(); i += 4) {
            const size_t key =
                (pixels[i] >> 3) << 10 | (pixels[i + 1] >> 3) << 5 | pixels[i + 2] >> 3;
            if (!seen[key]) seen[key] = true, ++n;
        }
        return n;
    }

    engine::Engine engine;
    std::unique_ptr<app::Window> window;
    std::unique_ptr<app::GlRenderer> renderer;
    std::vector<uint8_t> pixels;
    int width = 0, height = 0;
};

}  // namespace apptest
