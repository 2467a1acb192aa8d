// Shop and body icons of the shipped content: their models drawn into the sprite atlas, and the
// shop slot's background without the letter that used to sit under them.
#include <gtest/gtest.h>

#include <cstdlib>

#include "app/render/SpriteBook.h"
#include "scenes/GameLoader.h"
#include "tests/app/DrawFixture.h"

namespace apptest {
namespace {

class ModelIcon : public DrawTest {
  protected:
    void SetUp() override {
        DrawTest::SetUp();
        ASSERT_EQ(book.Load(scenes::DefaultContentDir() / "sprites.json"), "");
    }
    // Opaque-enough pixels of a cell picture.
    static int Covered(const std::vector<uint8_t>& px) {
        int n = 0;
        for (size_t i = 3; i < px.size(); i += 4) n += px[i] > 128;
        return n;
    }
    app::SpriteBook book;
};

TEST_F(ModelIcon, ShippedIconsAreTheirModelsNotTheFlatOutline) {
    const int cell = app::GlRenderer::SpriteCellSize();
    int models = 0;
    for (const char* name :
         {"icons/FrogBody", "icons/GiraffeBody", "icons/FrogLegs", "icons/TigerHead",
          "icons/EagleWing", "icons/SharkFin", "icons/MechaSharkBody"}) {
        const app::SpriteRecipe recipe = book.Recipe(name);
        ASSERT_FALSE(recipe.model.empty()) << name;
        ++models;
        const std::vector<uint8_t> drawn = renderer->SpritePixels(name);
        // The painted outline, flipped to the atlas's bottom-first rows.
        const std::vector<uint8_t> painted = app::SpriteBook::Paint(recipe, cell);
        // Where no model can be drawn (headless, no framebuffer) the outline is the picture.
        EXPECT_GT(Covered(painted), cell * cell / 8) << name << " has no painted fallback";
        const int covered = Covered(drawn);
        EXPECT_GT(covered, cell * cell / 8) << name << " is nearly empty";
        EXPECT_LT(covered, cell * cell * 9 / 10) << name << " fills its whole cell";
        int differing = 0;
        const size_t row = static_cast<size_t>(cell) * 4;
        for (int y = 0; y < cell; ++y)
            for (size_t x = 0; x < row; x += 4) {
                const size_t a = static_cast<size_t>(y) * row + x;
                const size_t b = static_cast<size_t>(cell - 1 - y) * row + x;
                int d = 0;
                for (int c = 0; c < 4; ++c) d += std::abs(drawn[a + c] - painted[b + c]);
                differing += d > 60;
            }
        EXPECT_GT(differing, cell * cell / 10) << name << " is still the flat outline";
    }
    EXPECT_EQ(models, 7);
}

TEST_F(ModelIcon, EveryShippedIconHasAModel) {
    std::vector<std::string> icons;
    for (const std::string& name : book.Names()) {
        if (name.rfind("icons/", 0) == 0) {
            EXPECT_FALSE(book.Recipe(name).model.empty()) << name;
            icons.push_back(name);
        }
    }
    // With CHIMERA_TEST_SHOTS set, every icon's picture goes on one sheet to look at.
    const char* dir = std::getenv("CHIMERA_TEST_SHOTS");
    if (!dir || !*dir) return;
    const int cell = app::GlRenderer::SpriteCellSize(), columns = 10;
    const int rows = (static_cast<int>(icons.size()) + columns - 1) / columns;
    std::vector<uint8_t> sheet(static_cast<size_t>(cell * columns) * cell * rows * 4, 255);
    for (size_t i = 0; i < icons.size(); ++i) {
        const std::vector<uint8_t> px = renderer->SpritePixels(icons[i]);
        const int ox = static_cast<int>(i) % columns * cell;
        const int oy = (rows - 1 - static_cast<int>(i) / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x)
                for (int c = 0; c < 4; ++c) {
                    const uint8_t v = px[(static_cast<size_t>(y) * cell + x) * 4 + c];
                    const uint8_t a = px[(static_cast<size_t>(y) * cell + x) * 4 + 3];
                    // Premultiplied over white.
                    sheet[(static_cast<size_t>(oy + y) * cell * columns + ox + x) * 4 + c] =
                        c == 3 ? 255 : static_cast<uint8_t>(v + (255 - a));
                }
    }
    app::GlRenderer::WritePng(std::string(dir) + "/ModelIcon.Sheet.png", cell * columns,
                              cell * rows, sheet);
}

TEST_F(ModelIcon, ShopSlotBackgroundsCarryNoLetter) {
    const int cell = app::GlRenderer::SpriteCellSize();
    for (const char* name : {"bg/Legs", "bg/Arms", "bg/Head", "bg/Tail", "bg/Wing", "bg/Fin"}) {
        EXPECT_TRUE(book.Recipe(name).letter.empty()) << name;
        // The middle of the card is its fill: a letter there would show as ink-dark pixels.
        const std::vector<uint8_t> px = renderer->SpritePixels(name);
        const size_t mid = (static_cast<size_t>(cell / 2) * cell + cell / 2) * 4;
        int dark = 0;
        for (int y = cell / 4; y < cell * 3 / 4; ++y)
            for (int x = cell / 4; x < cell * 3 / 4; ++x) {
                const size_t i = (static_cast<size_t>(y) * cell + x) * 4;
                int d = 0;
                for (int c = 0; c < 3; ++c) d += std::abs(px[i + c] - px[mid + c]);
                dark += d > 90;
            }
        EXPECT_EQ(dark, 0) << name;
    }
}

}  // namespace
}  // namespace apptest
