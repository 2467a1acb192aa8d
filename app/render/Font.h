#pragma once
// The UI font: DejaVuSans packed once into a one-channel atlas with stb_truetype, and text laid
// out into glyph quads for a rect, wrapping at word breaks, in pixels with y up.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Rect.h"
#include "platform/ui/TextLabel.h"

namespace app {

struct GlyphQuad {
    float x0, y0, x1, y1;  // pixels, y up
    float u0, v0, u1, v1;  // atlas coordinates, v0 at y0
};

class Font {
  public:
    Font();
    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Where DejaVuSans lives on Debian (fonts-dejavu-core).
    static constexpr const char* kDefaultPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // False with a message when the file is missing or not a font.
    bool Load(const std::string& path, std::string* error);
    bool loaded() const { return !atlas_.empty(); }

    int atlasWidth() const { return kAtlasSize; }
    int atlasHeight() const { return kAtlasSize; }
    const std::vector<uint8_t>& atlas() const { return atlas_; }

    // Lays `text` out in `rect` (pixels, y up) at `size` pixels per em.
    void Layout(std::string_view text, float size, const engine::Rect& rect,
                engine::TextAlignment alignment, std::vector<GlyphQuad>& out) const;
    // Width of one line of text at `size`, in pixels.
    float LineWidth(std::string_view line, float size) const;

  private:
    static constexpr int kAtlasSize = 1024;
    static constexpr float kBakeSize = 64;  // pixels per em in the atlas
    struct Impl;
    Impl* impl_;
    std::vector<uint8_t> atlas_;
};

// Decodes UTF-8, replacing malformed bytes with '?'.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace app
