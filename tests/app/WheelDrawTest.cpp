// The prize wheel of a won boss level, drawn the way `chimera` draws it: it visibly turns while
// it spins. Set CHIMERA_TEST_SHOTS to keep the last frame.
#include <gtest/gtest.h>

#include "platform/core/GameObject.h"
#include "platform/ui/DrawList.h"
#include "tests/app/DrawFixture.h"
#include "tests/support/LevelPlay.h"

namespace apptest {
namespace {

class WheelDraw : public DrawTest {
  protected:
    WheelDraw() { testing_support::FreshInstall(); }
    ~WheelDraw() override { engine::PlayerPrefs::Close(); }
};

TEST_F(WheelDraw, TheWheelTurnsOnScreenWhileItSpins) {
    testing_support::LevelPlay play(5);
    ASSERT_TRUE(play.ChooseBody(1));
    for (const testing_support::Placement& p : {testing_support::Placement{"TigerLegs", false, 0},
                                                testing_support::Placement{"RabbitLegs", false, 1},
                                                testing_support::Placement{"TigerHead", true, 0},
                                                testing_support::Placement{"TigerTail", true, 1}})
        ASSERT_TRUE(play.Craft(p)) << p.asset;
    ASSERT_TRUE(play.Fight(testing_support::Steer::Key).opponentDied);
    ASSERT_TRUE(play.Tap("Canvas/WheelPanel"));
    play.engine().RunSeconds(1.0);
    ASSERT_TRUE(play.Tap("Canvas/WheelPanel/SpinButton"));
    play.engine().RunSeconds(1.5);

    engine::GameObject* wheel = engine::GameObject::Find("Canvas/WheelPanel/PickerWheel/Wheel");
    ASSERT_TRUE(wheel);
    // The draw item carries the wheel's turn.
    const float turn = wheel->transform().rotation().eulerAngles().z;
    bool found = false;
    for (const engine::DrawItem& item : engine::BuildDrawList())
        if (item.source && &item.source->gameObject() == wheel) {
            found = true;
            EXPECT_NEAR(item.rotation, turn > 0.01f && turn < 359.99f ? turn : 0, 0.01f);
        }
    EXPECT_TRUE(found);

    // Two frames a tenth of a second apart differ over the wheel's face (its slices are pale, so
    // a turn changes a few per cent of it; a wheel drawn still changes next to none).
    window->UpdateScreenSize();
    Draw();
    const std::vector<unsigned char> before = pixels;
    play.engine().RunSeconds(0.1);
    Draw();
    const auto rect = engine::RectTransform::Of(*wheel).WorldRect();
    const float sx = static_cast<float>(width) / 1080.0f, sy = static_cast<float>(height) / 1920.0f;
    int changed = 0, total = 0;
    for (int y = static_cast<int>(rect.y * sy); y < static_cast<int>(rect.yMax() * sy); ++y)
        for (int x = static_cast<int>(rect.x * sx); x < static_cast<int>(rect.xMax() * sx); ++x) {
            const size_t i = (static_cast<size_t>(y) * width + x) * 4;
            ++total;
            if (std::abs(before[i] - pixels[i]) + std::abs(before[i + 1] - pixels[i + 1]) +
                    std::abs(before[i + 2] - pixels[i + 2]) >
                60)
                ++changed;
        }
    ASSERT_GT(total, 0);
    EXPECT_GT(changed, total / 200) << changed << " of " << total << " pixels changed";
}

}  // namespace
}  // namespace apptest
