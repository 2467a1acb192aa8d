/*
 * Turns a TrueType file into a one-channel glyph atlas and turns text into textured quads that
 * sample it. Load has to succeed first: it keeps the file bytes, reads the vertical metrics and
 * packs two character ranges at one fixed size. LineWidth and Layout then decode UTF-8 to code
 * points, look up the packed glyph for each and scale its numbers from the baked size to the
 * requested one. Both check loaded(), which is true once the atlas has pixels, before they touch
 * the glyph tables.
 */
#include "app/render/Font.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

namespace app {
namespace {

// The two ranges end at 126 and 255. Codes 127 to 159 lie in neither, so Find gives them the '?'
// glyph.
struct Range {
    uint32_t first, count;
};
// Printable ASCII and Latin-1.
constexpr Range kRanges[] = {{32, 95}, {160, 96}};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t';
}

}  // namespace

struct Font::Impl {
    // stb_truetype keeps a pointer into these bytes instead of copying them, so they must stay
    // alive and unmoved as long as `info` is used.
    std::vector<unsigned char> file;
    stbtt_fontinfo info{};
    std::vector<stbtt_packedchar> chars[2];
    float ascent = 0, descent = 0, lineGap = 0;  // per em

    const stbtt_packedchar* Find(uint32_t c) const {
        for (size_t r = 0; r < 2; ++r)
            if (c >= kRanges[r].first && c < kRanges[r].first + kRanges[r].count &&
                !chars[r].empty())
                return &chars[r][c - kRanges[r].first];
        // '?' is code 63, inside the first range, so this second call ends there once Load has
        // filled the tables. Callers check loaded() before calling Find.
        return Find('?');
    }
};

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits tell how many continuation bytes follow; -1 marks a byte that
        // cannot start a sequence.
        int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
        // A sequence cut off by the end of the string gives '?' for its lead byte. The added
        // (extra == 0) lets a plain ASCII byte in the last position through.
        if (extra < 0 || i + static_cast<size_t>(extra) >= s.size() + (extra == 0)) {
            out.push_back('?');
            ++i;
            continue;
        }
        // For the bytes C3 A9, extra is 1, the mask is 1F and c starts as 3; the loop then adds 29
        // hex, giving 3 * 64 + 41 = 233.
        uint32_t c = extra == 0 ? b : (b & (0x3Fu >> extra));
        bool ok = true;
        for (int k = 1; k <= extra; ++k) {
            const auto n = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((n >> 6) != 2) ok = false;
            c = (c << 6) | (n & 0x3Fu);
        }
        out.push_back(ok ? c : '?');
        // After a bad continuation byte only the lead byte is skipped, so the bytes behind it are
        // decoded afresh and a valid character among them is kept.
        i += ok ? static_cast<size_t>(extra) + 1 : 1;
    }
    return out;
}

Font::Font() : impl_(new Impl) {}
Font::~Font() {
    delete impl_;
}

bool Font::Load(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot open the font " + path + " (package fonts-dejavu-core)";
        return false;
    }
    impl_->file.assign(std::istreambuf_iterator<char>(in), {});
    if (!stbtt_InitFont(&impl_->info, impl_->file.data(), 0)) {
        if (error) *error = path + " is not a TrueType font";
        return false;
    }
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&impl_->info, &asc, &desc, &gap);
    // This scale makes one em equal to 1, so the metrics only need multiplying by the text size
    // later. The descent is negative, below the baseline.
    const float em = stbtt_ScaleForMappingEmToPixels(&impl_->info, 1.0f);
    impl_->ascent = static_cast<float>(asc) * em;
    impl_->descent = static_cast<float>(desc) * em;
    impl_->lineGap = static_cast<float>(gap) * em;

    atlas_.assign(static_cast<size_t>(kAtlasSize) * kAtlasSize, 0);
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows, and the padding of 2 keeps linear filtering from picking
    // up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, atlas_.data(), kAtlasSize, kAtlasSize, 0, 2, nullptr)) {
        atlas_.clear();
        if (error) *error = "cannot pack the font atlas";
        return false;
    }
    stbtt_PackSetOversampling(&pack, 1, 1);
    for (size_t r = 0; r < 2; ++r) {
        impl_->chars[r].resize(kRanges[r].count);
        // STBTT_POINT_SIZE makes the size count per em, not from ascent to descent. That matches
        // `size / kBakeSize` in the layout.
        stbtt_PackFontRange(&pack, impl_->file.data(), 0, STBTT_POINT_SIZE(kBakeSize),
                            static_cast<int>(kRanges[r].first), static_cast<int>(kRanges[r].count),
                            impl_->chars[r].data());
    }
    stbtt_PackEnd(&pack);
    return true;
}

float Font::LineWidth(std::string_view line, float size) const {
    if (!loaded()) return 0;
    float w = 0;
    for (uint32_t c : DecodeUtf8(line)) w += impl_->Find(c)->xadvance;
    return w * size / kBakeSize;
}

void Font::Layout(std::string_view text, float size, const engine::Rect& rect,
                  engine::TextAlignment alignment, std::vector<GlyphQuad>& out) const {
    if (!loaded() || text.empty() || size <= 0) return;
    const float scale = size / kBakeSize;
    const std::vector<uint32_t> chars = DecodeUtf8(text);
    const auto advance = [&](uint32_t c) { return impl_->Find(c)->xadvance * scale; };

    // Greedy word wrap: lines are [begin, end) ranges of `chars`.
    std::vector<std::pair<size_t, size_t>> lines;
    size_t begin = 0;
    while (begin <= chars.size()) {
        float width = 0;
        size_t i = begin, lastBreak = std::string::npos;
        for (; i < chars.size() && chars[i] != '\n'; ++i) {
            if (IsSpace(chars[i])) lastBreak = i;
            width += advance(chars[i]);
            // A line takes at least one character even if it is wider than the rect, so the loop
            // always advances. Spaces never trigger a wrap and may hang over the edge. With a
            // width of 50 and advances of 10, "abcd efgh" overflows at 'e', goes back to the space
            // at 4 and yields [0, 4), then starts again at 5.
            if (width > rect.width && i > begin && !IsSpace(chars[i])) {
                if (lastBreak != std::string::npos && lastBreak > begin) i = lastBreak;
                break;
            }
        }
        lines.emplace_back(begin, i);
        if (i >= chars.size()) break;
        begin = i + 1;  // skips the newline or the space at the break
        // A word cut in the middle has no separator to drop, so its next character opens the new
        // line.
        if (chars[i] != '\n' && !IsSpace(chars[i])) begin = i;
    }

    const float lineHeight = (impl_->ascent - impl_->descent + impl_->lineGap) * size;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The alignment value is read as a 3 by 3 grid: 5 gives column 2 and row 1, the right edge at
    // middle height. Column 0 and row 0 keep the defaults, left and top.
    const int column = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
    float top = rect.yMax();
    if (row == 1) top = rect.center().y + blockHeight * 0.5f;
    if (row == 2) top = rect.yMin() + blockHeight;
    // Half the line gap goes above the first line, then the ascent leads down to the baseline.
    float baseline = top - (impl_->ascent + impl_->lineGap * 0.5f) * size;

    for (const auto& [b, e] : lines) {
        float width = 0;
        for (size_t i = b; i < e; ++i) width += advance(chars[i]);
        float x = rect.xMin();
        if (column == 1) x = rect.center().x - width * 0.5f;
        if (column == 2) x = rect.xMax() - width;
        for (size_t i = b; i < e; ++i) {
            const stbtt_packedchar* g = impl_->Find(chars[i]);
            if (!IsSpace(chars[i])) {
                GlyphQuad q;
                q.x0 = x + g->xoff * scale;
                q.x1 = x + g->xoff2 * scale;
                // stb_truetype's offsets grow downward while y here grows upward, so they are
                // subtracted and the lower offset yoff2 gives y0. The v coordinates swap in the
                // same way.
                q.y0 = baseline - g->yoff2 * scale;
                q.y1 = baseline - g->yoff * scale;
                q.u0 = static_cast<float>(g->x0) / kAtlasSize;
                q.u1 = static_cast<float>(g->x1) / kAtlasSize;
                q.v0 = static_cast<float>(g->y1) / kAtlasSize;
                q.v1 = static_cast<float>(g->y0) / kAtlasSize;
                out.push_back(q);
            }
            x += g->xadvance * scale;
        }
        baseline -= lineHeight;
    }
}

}  // namespace app
