/*
 * A result panel is wired to a made-up catalogue, Win is called, and the display is compared at
 * once and again after engine time has passed. The panel and the tests share state through Data:
 * ActiveSiluete is the index of the first part of the pair on show, and LevelShow is the level.
 * Tests set these before Win, since it reads them right away. A pair takes two wins, from 0 to 50
 * % and from 50 to 100 %, and the second win moves the index on by two.
 */
#include <gtest/gtest.h>

#include "core/Data.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Mask.h"
#include "rewards/WinPanel.h"
#include "tests/core/GameFixture.h"

using engine::GameObject;
using engine::Image;
using engine::TextLabel;

namespace {

// A result panel wired like a level scene's, over a catalogue of `parts` records.
class WinPanelTest : public GameFixture {
  protected:
    WinPanel* panel = nullptr;
    std::vector<PartData*> records;

    void Build(int parts) {
        GameObject* catalogue = GameObject::Create("Catalogue");
        auto* collection = catalogue->AddComponent<BodyPartDataCollection>();
        for (int i = 0; i < parts; ++i) {
            auto* rec = GameObject::Create("Part" + std::to_string(i), &catalogue->transform())
                            ->AddComponent<PartData>();
            rec->_name = "Part " + std::to_string(i);
            // Health differs from part to part, so a health text shows which record it came from;
            // damage is the same for all.
            rec->_health = 10.4f + static_cast<float>(i);
            rec->_damage = 3.5f;
            rec->icon = "icons/" + std::to_string(i);
            records.push_back(rec);
            collection->Datas.emplace_back(rec);
        }
        GameObject* root = GameObject::Create("ResultPanel");
        GameObject* content = GameObject::Create("Content", &root->transform());
        content->SetActive(false);
        auto child = [&](const char* name) {
            return GameObject::Create(name, &content->transform());
        };
        panel = root->AddComponent<WinPanel>();
        panel->bodyPartData = collection;
        panel->winObj = child("Won");
        panel->failedObj = child("Failed");
        panel->levelTextObj = child("Caption");
        panel->levelText = child("Level")->AddComponent<TextLabel>();
        panel->nextButton = &child("Next")->transform();
        panel->retryButton = &child("Retry")->transform();
        panel->pieceRateText = child("Rate")->AddComponent<TextLabel>();
        panel->newItemPanel = child("NewItems");
        GameObject* complete = child("Complete");
        complete->AddComponent<engine::CanvasGroup>();
        panel->pieceComplete = complete;
        // Parts are shown in pairs, so each list gets two entries, and the same index in every
        // list means the same piece.
        for (int i = 0; i < 2; ++i) {
            GameObject* picture = child("Piece");
            auto* img = picture->AddComponent<Image>();
            // The mask sits on the picture itself with the cover as its child; the completed pair
            // is later recognised by this mask being off.
            picture->AddComponent<engine::Mask>();
            GameObject::Create("Cover", &picture->transform())->AddComponent<Image>();
            panel->pieceImages.emplace_back(img);
            GameObject* silParent = child("SilhouetteHolder");
            panel->siluetePieceImages.emplace_back(
                GameObject::Create("Silhouette", &silParent->transform())->AddComponent<Image>());
            panel->pieceNames.emplace_back(child("Name")->AddComponent<TextLabel>());
            panel->pieceHps.emplace_back(child("Hp")->AddComponent<TextLabel>());
            panel->pieceDmgs.emplace_back(child("Dmg")->AddComponent<TextLabel>());
            panel->piecesImagePos.emplace_back(&child("Target")->transform());
            panel->bgImages.emplace_back(child("Bg")->AddComponent<Image>());
        }
    }
    float Fill(int i) const { return panel->pieceImages[i]->fillAmount(); }
    std::string Rate() const { return panel->pieceRateText->text(); }
};

TEST_F(WinPanelTest, FirstWinFillsTheNextPairFromZeroToHalf) {
    Build(10);
    panel->Win(true);
    EXPECT_EQ(panel->pieceImages[0]->sprite(), "icons/6");
    // The second piece is the record after the active index, 6 + 1.
    EXPECT_EQ(panel->pieceNames[1]->text(), "Part 7");
    EXPECT_EQ(panel->pieceHps[0]->text(), "33");  // 2 x 16.4, rounded
    EXPECT_EQ(panel->pieceDmgs[0]->text(), "4");  // 3.5 rounds away from zero
    // Win shows the starting value at once, and only the run below brings it to one half.
    EXPECT_FLOAT_EQ(Fill(0), 0.0f);
    EXPECT_EQ(Rate(), "%0");
    EXPECT_EQ(panel->levelText->text(), "Level 1");
    engine.RunSeconds(3);
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    EXPECT_FLOAT_EQ(Fill(1), 0.5f);
    EXPECT_EQ(Rate(), "%50");
    // One win is half a pair, so the index stays where it was.
    EXPECT_EQ(Data::ActiveSiluete(), 6);
}

TEST_F(WinPanelTest, SecondWinCompletesThePairAndOpensItInTheShop) {
    Build(10);
    // Level 2 is the second of its pair, so the fill starts at one half.
    Data::SetLevelShow(2);
    panel->Win(true);
    // The index moves on inside Win, before the fill animation has played.
    EXPECT_EQ(Data::ActiveSiluete(), 8);
    EXPECT_EQ(panel->pieceImages[0]->sprite(), "icons/6");  // chosen before the pair opens
    EXPECT_FLOAT_EQ(Fill(0), 0.5f);
    engine.RunSeconds(2);
    EXPECT_FLOAT_EQ(Fill(0), 1.0f);
    EXPECT_EQ(Rate(), "%100");
    // Eight seconds after the win the rate text has given way to the completed pair, shown without
    // its masks.
    engine.RunSeconds(6);
    EXPECT_FALSE(panel->pieceRateText->gameObject().activeSelf());
    EXPECT_TRUE(panel->pieceComplete->activeSelf());
    EXPECT_FALSE(panel->pieceImages[0]->GetComponent<engine::Mask>()->enabled());
}

TEST_F(WinPanelTest, LostLevelsShowEarnedProgressWithoutAnimation) {
    // Losing level 2 still shows the half earned on level 1; level 3 begins a new pair, so nothing
    // is earned yet.
    const std::pair<int, float> cases[] = {{2, 0.5f}, {3, 0.0f}};
    for (auto [shown, fill] : cases) {
        Build(10);
        Data::SetLevelShow(shown);
        panel->Win(false);
        EXPECT_FLOAT_EQ(Fill(0), fill);
        engine.RunSeconds(3);
        // The same value three seconds later shows that no fill animation was started.
        EXPECT_FLOAT_EQ(Fill(0), fill);
        EXPECT_TRUE(panel->failedObj->activeSelf());
        EXPECT_FALSE(panel->winObj->activeSelf());
        EXPECT_EQ(panel->levelText->text(), "Level " + std::to_string(shown));
        // A loss does not move the pair index.
        EXPECT_EQ(Data::ActiveSiluete(), 6);
    }
}

TEST_F(WinPanelTest, ButtonsSlideToAHeightThatDependsOnTheScreen) {
    // 1920 itself still belongs to the lower position; one pixel more gives the higher one.
    EXPECT_EQ(WinPanel::ButtonTargetY(1920), 225.0f);
    EXPECT_EQ(WinPanel::ButtonTargetY(1921), 300.0f);
    Build(10);
    // Set before Win, so the height of 2340 leads to the 300 target.
    engine::Screen::SetSize(1080, 2340);
    panel->Win(true);
    engine.RunSeconds(2.9);
    EXPECT_NE(panel->nextButton->position().y, 300.0f);  // waits 3 s while progress shows
    // 4.1 s have passed by now, which leaves 1.1 s for the slide after the wait.
    engine.RunSeconds(1.2);
    EXPECT_FLOAT_EQ(panel->nextButton->position().y, 300.0f);
}

TEST_F(WinPanelTest, ExhaustedCatalogueHidesProgressAndHurriesTheButton) {
    Build(8);
    // Eight records end at index 7, so 8 leaves no pair to show.
    Data::SetActiveSiluete(8);
    panel->Win(true);
    EXPECT_FALSE(panel->_isRate);
    EXPECT_FALSE(panel->newItemPanel->activeSelf());
    EXPECT_FALSE(panel->pieceComplete->activeSelf());
    // Shorter than the 3 s wait of the test above, so arriving by now proves the wait was cut.
    engine.RunSeconds(2.8);
    EXPECT_FLOAT_EQ(panel->nextButton->position().y, 225.0f);
}

TEST_F(WinPanelTest, MissingRecordIsLoggedAndSkipped) {
    Build(10);
    // Only the reference is cleared and the entry stays, so record 7 keeps its index.
    panel->bodyPartData->Datas[6].Reset();
    engine::LogCapture log;
    panel->Win(true);
    EXPECT_TRUE(log.Contains("Win Piece : 0. Data is null"));
    // One missing record does not stop the other piece of the pair from being filled in.
    EXPECT_EQ(panel->pieceNames[1]->text(), "Part 7");
}

}  // namespace
