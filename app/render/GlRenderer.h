#pragma once
// Draws the current engine's frame with OpenGL ES 3.0: the sky, the meshes of
// Graphics::FrameDrawRequests() from Camera::main(), contact shadows, particles, then the canvas
// draw list on top, all inside the 9:16 view with dark bars around it. Reads the engine, never
// writes it. Needs a current GL context for its whole life.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/render/Viewport.h"

namespace app {

struct RenderStats {
    int meshInstances = 0;
    int drawCalls = 0;
    int particles = 0;
    int uiVertices = 0;
    int sprites = 0;  // pictures painted so far
};

class GlRenderer {
  public:
    GlRenderer();
    ~GlRenderer();
    GlRenderer(const GlRenderer&) = delete;
    GlRenderer& operator=(const GlRenderer&) = delete;

    // Compiles the shaders, builds the meshes, packs the font and reads the sprite recipes of
    // `contentDir` (its sprites.json). False with a message when any of it fails.
    bool Init(const std::filesystem::path& contentDir, std::string* error);

    // Draws one frame into a drawable of this size. The UI is laid out on the engine's Screen,
    // which is the view's size unless the game plays on a fixed screen drawn scaled.
    void Render(int drawableWidth, int drawableHeight);
    // Lines drawn in a panel at the top-left of the view (the frame-time overlay); empty: none.
    void SetOverlay(std::vector<std::string> lines) { overlay_ = std::move(lines); }
    const RenderStats& stats() const { return stats_; }
    // How long Init spent packing the font.
    double fontSeconds() const { return fontSeconds_; }
    // Low-power frames: fewer contact shadows and particles.
    void SetLowPower(bool on) { lowPower_ = on; }

    // Blocks until the GPU has finished every command so far (benchmarks time the CPU side).
    static void WaitForGpu();
    // The drawable's pixels as RGBA8, bottom row first (GL order).
    static std::vector<uint8_t> ReadPixels(int width, int height);
    // The atlas picture of sprite `name` (painting it when it is new): SpriteCellSize() squared
    // RGBA8 pixels, premultiplied, bottom row first.
    std::vector<uint8_t> SpritePixels(const std::string& name);
    static int SpriteCellSize();
    static bool WritePng(const std::filesystem::path& file, int width, int height,
                         const std::vector<uint8_t>& rgbaBottomFirst);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<std::string> overlay_;
    RenderStats stats_;
    double fontSeconds_ = 0;
    bool lowPower_ = false;
};

}  // namespace app
