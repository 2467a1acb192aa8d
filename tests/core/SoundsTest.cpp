/*
 * Checks the sound effects from recipe to playback. Recipes are rendered by the synth and
 * measured, compared with a second rendering and with a recorded hash, while played effects are
 * read back from the record that Audio keeps. That record is shared by the whole program, so the
 * fixture clears it around each test. The switch test ties the stored setting to its buttons and
 * to whether playing leaves any trace in the record.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <set>
#include <string>

#include "core/Data.h"
#include "core/SoundSwitch.h"
#include "core/Sounds.h"
#include "platform/audio/Audio.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "support/TempPrefs.h"
#include "tests/core/GameFixture.h"

using engine::Audio;

namespace {

class SoundsTest : public GameFixture {
  protected:
    SoundsTest() { Audio::ClearRecord(); }
    ~SoundsTest() override { Audio::ClearRecord(); }
};

// Written out by hand, so a new effect must be added here too; the first test compares its length
// with the number of recipe names.
const Sfx kAll[] = {Sfx::ShopTap, Sfx::PickUp,     Sfx::Snap, Sfx::TakeBack, Sfx::Trash,
                    Sfx::Refused, Sfx::FightStart, Sfx::Hit,  Sfx::Death,    Sfx::Win,
                    Sfx::Lose,    Sfx::WheelTick,  Sfx::Prize};

TEST_F(SoundsTest, EveryEffectRendersShortAudibleAndRepeatable) {
    Sounds::Load();
    std::set<std::string> names;
    for (const engine::EffectRecipe& recipe : Sounds::Recipes()) {
        names.insert(recipe.name);
        const engine::SoundBuffer* b = Audio::Find(recipe.name);
        ASSERT_NE(b, nullptr) << recipe.name;
        const double seconds = engine::Synth::Duration(recipe);
        // Rounded to the nearest whole sample, so the renderer must round the same way and not cut
        // off.
        EXPECT_EQ(b->samples.size(), static_cast<size_t>(std::lround(seconds * Audio::kSampleRate)))
            << recipe.name;
        // Feedback, not music: each is over within a second and clearly heard.
        EXPECT_GT(seconds, 0.02) << recipe.name;
        EXPECT_LT(seconds, 1.0) << recipe.name;
        EXPECT_GT(b->Peak(), 0.2f) << recipe.name;
        // Compares every sample exactly: rendering may not depend on leftover state or on a random
        // source that moves on between calls.
        EXPECT_EQ(b->samples, engine::Synth::Render(recipe, Audio::kSampleRate).samples)
            << recipe.name;
    }
    for (Sfx effect : kAll) EXPECT_TRUE(names.count(Sounds::Name(effect))) << Sounds::Name(effect);
    // With the line above this works both ways: each effect has a recipe, and a recipe that
    // belongs to no effect makes the count too high.
    EXPECT_EQ(names.size(), std::size(kAll));
}

// The effects sound as they always did: every shipped recipe renders to the samples recorded
// here (a hash of their bits), so a faster synth cannot drift from what players hear.
TEST_F(SoundsTest, EveryEffectRendersToItsRecordedSamples) {
    uint64_t hash = 1469598103934665603ull;
    size_t samples = 0;
    for (const engine::EffectRecipe& recipe : Sounds::Recipes()) {
        const engine::SoundBuffer b = engine::Synth::Render(recipe, Audio::kSampleRate);
        samples += b.samples.size();
        for (float s : b.samples) {
            uint32_t bits;
            // Copying the bits is the defined way to read a float as an integer, and it makes even
            // a change in the last bit count.
            std::memcpy(&bits, &s, sizeof bits);
            // The multiplication makes the order matter, so moving a recipe in the list changes
            // the hash as well. Unsigned overflow wraps by definition.
            hash = (hash ^ bits) * 1099511628211ull;
        }
    }
    // Tells a change of length from a change of values. Both numbers may be replaced only when the
    // sound is meant to change.
    EXPECT_EQ(samples, 182795u);
    EXPECT_EQ(hash, 1494101563622940595ull);
}

TEST_F(SoundsTest, HeavierHitsPlayLouderAndDeeper) {
    // The damage is 0.05, 0.6 and 5 times the health; the last is capped at 1, which gives full
    // gain and the lowest pitch, 0.75.
    Sounds::Hit(5, 100);
    Sounds::Hit(60, 100);
    Sounds::Hit(500, 100);  // more than the whole health counts as all of it
    ASSERT_EQ(Audio::played().size(), 3u);
    const auto& p = Audio::played();
    EXPECT_EQ(p[0].name, "Hit");
    EXPECT_LT(p[0].gain, p[1].gain);
    EXPECT_GT(p[0].pitch, p[1].pitch);
    EXPECT_FLOAT_EQ(p[2].gain, 1.0f);
    EXPECT_FLOAT_EQ(p[2].pitch, 0.75f);
}

TEST_F(SoundsTest, TheSwitchPersistsAtOnceAndMutesEveryEffect) {
    testing_support::TempPrefs file;
    EXPECT_TRUE(Data::Sound());  // on at first launch

    engine::GameObject* go = engine::GameObject::Create("SoundButton");
    auto* button = go->AddComponent<engine::Button>();
    go->AddComponent<SoundSwitch>();
    auto* on =
        engine::GameObject::Create("On", &go->transform())->AddComponent<engine::CanvasGroup>();
    auto* off =
        engine::GameObject::Create("Off", &go->transform())->AddComponent<engine::CanvasGroup>();
    // The pictures were added after the switch, so it gets a frame to find them and show the
    // stored state.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(on->alpha(), 1.0f);
    EXPECT_FLOAT_EQ(off->alpha(), 0.0f);

    // A second switch, as the pause panel holds, follows a press on the first.
    engine::GameObject* other = engine::GameObject::Create("PauseSoundButton");
    other->AddComponent<engine::Button>();
    other->AddComponent<SoundSwitch>();
    auto* otherOff =
        engine::GameObject::Create("Off", &other->transform())->AddComponent<engine::CanvasGroup>();
    engine.RunFrames(1);

    button->Press();
    EXPECT_FALSE(Data::Sound());
    EXPECT_FLOAT_EQ(on->alpha(), 0.0f);
    EXPECT_FLOAT_EQ(off->alpha(), 1.0f);
    // The pressed switch changes its own pictures at once; the other one catches up on the next
    // frame.
    engine.RunFrames(1);
    EXPECT_FLOAT_EQ(otherOff->alpha(), 1.0f);
    file.Reopen();  // saved with the press, not later
    // The default is the opposite of the expected value, so a setting missing from the file fails
    // the test.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", 1), 0);

    // Drops what was played so far, so that an empty record speaks for the muted calls alone.
    Audio::ClearRecord();
    for (Sfx effect : kAll) Sounds::Play(effect);
    Sounds::Hit(10, 100);
    EXPECT_TRUE(Audio::played().empty());

    button->Press();  // back on, answered with a tap
    EXPECT_TRUE(Data::Sound());
    // The setting has to be turned on before the tap is played, or the tap would be muted with the
    // rest.
    ASSERT_EQ(Audio::played().size(), 1u);
    EXPECT_EQ(Audio::played()[0].name, "Tap");
    file.Reopen();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("Sound", 0), 1);
}

}  // namespace
