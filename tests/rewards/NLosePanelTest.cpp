/*
 * A lose panel is wired by hand, given a level through Lose, and checked both at once and after
 * engine time has passed. Build must come before Lose because it fills the fields the panel works
 * on. Levels count from zero here; the icon strip repeats every five levels, while each piece set
 * covers two.
 */
#include <gtest/gtest.h>

#include "rewards/NLosePanel.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;
using engine::Image;

namespace {

class NLosePanelTest : public GameFixture {
  protected:
    NLosePanel* panel = nullptr;

    // Icons, lines and sets start switched off or empty, so whatever a test finds lit or filled
    // was changed by the panel. Calling it again leaves the earlier panel in the scene and points
    // `panel` at the new one.
    void Build() {
        GameObject* root = GameObject::Create("LosePanel");
        GameObject* content = GameObject::Create("Content", &root->transform());
        panel = root->AddComponent<NLosePanel>();
        panel->nextLevelIcon = "strip/next";
        panel->nextLevelBossIcon = "strip/boss";
        for (int i = 0; i < 5; ++i) {
            auto* icon = GameObject::Create("Icon", &content->transform())->AddComponent<Image>();
            icon->SetEnabled(false);
            panel->levelIcons.emplace_back(icon);
            // Five icons have four gaps between them, so the last icon gets no line.
            if (i < 4) {
                auto* line =
                    GameObject::Create("Line", &content->transform())->AddComponent<Image>();
                line->SetFillAmount(0);
                panel->levelIconLines.emplace_back(line);
            }
        }
        panel->levelText =
            GameObject::Create("Level", &content->transform())->AddComponent<engine::TextLabel>();
        panel->pieceRateText =
            GameObject::Create("Rate", &content->transform())->AddComponent<engine::TextLabel>();
        for (int s = 0; s < 2; ++s) {
            WinPieces set;
            set.pieces = GameObject::Create("Set", &content->transform());
            set.pieces->SetActive(false);
            for (int p = 0; p < 2; ++p)
                set.winPieces.push_back(
                    {GameObject::Create("Piece", &set.pieces->transform())->AddComponent<Image>(),
                     nullptr});
            panel->pieces.push_back(set);
        }
    }
    bool IconOn(int i) const { return panel->levelIcons[i]->enabled(); }
};

// The place in the strip is level % 5. Level 4 lights all five icons and puts the boss sprite on
// the last, and level 5 starts again with one icon.
TEST_F(NLosePanelTest, StripShowsTheCycleWithTheBossAsFifth) {
    struct Case {
        int level;
        int iconsOn;  // icons 0..iconsOn-1 enabled, the rest off
        const char* nextSprite;
    };
    const Case cases[] = {
        {0, 1, "strip/next"}, {3, 4, "strip/next"}, {4, 5, "strip/boss"}, {5, 1, "strip/next"}};
    for (const Case& c : cases) {
        Build();
        panel->Lose(c.level);
        SCOPED_TRACE("level " + std::to_string(c.level));
        for (int i = 0; i < 5; ++i) EXPECT_EQ(IconOn(i), i < c.iconsOn) << i;
        // The last lit icon stands for the current level and carries the next or boss sprite.
        EXPECT_EQ(panel->levelIcons[c.iconsOn - 1]->sprite(), c.nextSprite);
        EXPECT_EQ(panel->levelText->text(), "Level " + std::to_string(c.level + 1));
        engine.RunSeconds(3);
        // Lines fill only between levels already passed: level 3 has three full lines, levels 0
        // and 5 have none to check.
        const int done = c.level % 5;
        for (int i = 0; i < done; ++i) EXPECT_FLOAT_EQ(panel->levelIconLines[i]->fillAmount(), 1);
    }
}

TEST_F(NLosePanelTest, PieceSetsFillOverTwoLevelsAndRunOut) {
    Build();
    // 3 / 2 picks set 1, and the remainder 1 means half of it was filled by the level before.
    panel->Lose(3);  // second level of set 1: 50 -> 100 %
    EXPECT_TRUE(panel->pieces[1].pieces->activeSelf());
    EXPECT_FLOAT_EQ(panel->pieces[1].winPieces[0].image->fillAmount(), 0.5f);
    EXPECT_EQ(panel->pieceRateText->text(), "%50");
    engine.RunSeconds(4.2);
    EXPECT_FLOAT_EQ(panel->pieces[1].winPieces[0].image->fillAmount(), 1.0f);
    EXPECT_EQ(panel->pieceRateText->text(), "%100");

    Build();
    // 4 / 2 gives set 2, but only sets 0 and 1 were built, so the rate display is switched off.
    panel->Lose(4);  // beyond the last set
    EXPECT_FALSE(panel->_isRate);
    EXPECT_FALSE(panel->pieceRateText->gameObject().activeSelf());
}

}  // namespace
