/*
 * Follows sound from recipe to output: Synth renders tone segments to samples, Mixer sums playing
 * voices into a caller's buffer, and Audio joins the two behind named effects and keeps a record
 * of what was played. The Synth and Mixer tests use their own local objects. Audio's state is
 * static and outlives a test, so its tests clear the record before and after.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/audio/Mixer.h"
#include "platform/audio/Synth.h"
#include "platform/log/Log.h"

using engine::Audio;
using engine::EffectRecipe;
using engine::Mixer;
using engine::SoundBuffer;
using engine::Synth;
using engine::ToneSegment;
using engine::Wave;

namespace {

// A low rate keeps the buffers small and the counts round: 0.25 s gives 2000 samples.
constexpr int kRate = 8000;

EffectRecipe TwoSegments() {
    // The second segment starts before the first ends and runs past it: the length is its end.
    return {"Two",
            {ToneSegment{Wave::Square, 0.0f, 0.1f, 400, 800, 0.5f, 0.004f, 10},
             ToneSegment{Wave::Noise, 0.05f, 0.2f, 1, 1, 0.3f, 0.004f, 8}},
            7};
}

// A flat buffer makes each mixed sample simple arithmetic: value times gain, added over the
// voices.
std::shared_ptr<const SoundBuffer> Constant(int samples, float value) {
    auto b = std::make_shared<SoundBuffer>();
    b->sampleRate = kRate;
    b->samples.assign(static_cast<size_t>(samples), value);
    return b;
}

TEST(SynthTest, EachWaveRendersNonSilentAtItsLengthAndRepeats) {
    for (Wave wave : {Wave::Sine, Wave::Square, Wave::Triangle, Wave::Saw, Wave::Noise}) {
        const EffectRecipe r{"One", {ToneSegment{wave, 0.0f, 0.25f, 300, 600, 0.5f, 0.01f, 4}}, 3};
        const SoundBuffer a = Synth::Render(r, kRate);
        EXPECT_EQ(a.samples.size(), 2000u) << static_cast<int>(wave);
        EXPECT_GT(a.Peak(), 0.2f) << static_cast<int>(wave);
        EXPECT_LE(a.Peak(), 1.0f);
        // Exact equality is intended, for noise too: the same recipe and seed must give the same
        // samples.
        EXPECT_EQ(a.samples, Synth::Render(r, kRate).samples) << static_cast<int>(wave);
    }
}

TEST(SynthTest, SegmentsOverlapAndTheEffectEndsWithTheLastOne) {
    const EffectRecipe r = TwoSegments();
    // The second segment ends at 0.05 + 0.2 = 0.25 s, the first already at 0.1 s.
    EXPECT_FLOAT_EQ(Synth::Duration(r), 0.25f);
    const SoundBuffer b = Synth::Render(r, kRate);
    EXPECT_EQ(b.samples.size(), 2000u);
    EXPECT_DOUBLE_EQ(b.Seconds(), 0.25);
    // Sound in the tail, where only the noise segment plays, and a faded last sample.
    float tail = 0.0f;
    // The first segment stops at sample 800, so from 1000 on only the noise can be heard.
    for (size_t i = 1000; i < 1900; ++i) tail = std::max(tail, std::fabs(b.samples[i]));
    EXPECT_GT(tail, 0.0f);
    EXPECT_LT(std::fabs(b.samples.back()), 0.01f);
}

TEST(SynthTest, NoiseFollowsItsSeed) {
    EffectRecipe a = TwoSegments(), b = TwoSegments();
    // The seed is the one difference between the two recipes.
    b.noiseSeed = 8;
    EXPECT_NE(Synth::Render(a, kRate).samples, Synth::Render(b, kRate).samples);
}

TEST(SynthTest, Int16ConversionScalesAndClips) {
    SoundBuffer b;
    b.sampleRate = kRate;
    b.samples = {0.0f, 0.5f, -1.0f, 1.0f, 1.5f};
    // The scale is 32767 both ways: 0.5 gives 16383.5, rounded to 16384, and −1 gives −32767. The
    // 1.5 is clipped to full scale instead of wrapping round.
    EXPECT_EQ(b.ToInt16(), (std::vector<int16_t>{0, 16384, -32767, 32767, 32767}));
}

TEST(MixerTest, VoicesSumClipAndEndWithTheirBuffers) {
    Mixer mixer(4);
    mixer.Start(Constant(3, 0.25f), 1.0f);
    mixer.Start(Constant(5, 0.5f), 2.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    // Filled with 9 to show that Mix overwrites the buffer, including the part after the voices
    // have ended.
    std::vector<float> out(8, 9.0f);
    mixer.Mix(out.data(), 8);
    EXPECT_EQ(out, (std::vector<float>{1, 1, 1, 1, 1, 0, 0, 0}));  // 0.25 + 1.0 clips to 1
    EXPECT_EQ(mixer.ActiveVoices(), 0);
    mixer.Mix(out.data(), 8);
    EXPECT_EQ(out, std::vector<float>(8, 0.0f));
}

TEST(MixerTest, AVoiceSpansPullsAndPitchShortensIt) {
    Mixer mixer(2);
    mixer.Start(Constant(10, 0.1f), 1.0f, 2.0f);  // read twice as fast: 5 samples
    std::vector<float> out(3);
    mixer.Mix(out.data(), 3);
    EXPECT_EQ(mixer.ActiveVoices(), 1);
    // The first pull takes three of the five samples; the second takes the other two and ends in
    // silence.
    mixer.Mix(out.data(), 3);
    EXPECT_FLOAT_EQ(out[1], 0.1f);
    EXPECT_FLOAT_EQ(out[2], 0.0f);
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(MixerTest, AFullMixerGivesUpTheVoiceNearestItsEnd) {
    Mixer mixer(2);
    mixer.Start(Constant(100, 0.1f));
    mixer.Start(Constant(4, 0.2f));
    mixer.Start(Constant(50, 0.4f));  // takes the short voice's place
    std::vector<float> out(6);
    mixer.Mix(out.data(), 6);
    // 0.1 from the long voice plus 0.4 from the newcomer. The two voices with the most left to
    // play are the ones that remain.
    EXPECT_FLOAT_EQ(out[5], 0.5f);
    EXPECT_EQ(mixer.ActiveVoices(), 2);
    mixer.StopAll();
    EXPECT_EQ(mixer.ActiveVoices(), 0);
}

TEST(AudioTest, PlayRecordsAndMixesOnlyWithAnOutput) {
    Audio::ClearRecord();
    Audio::Register(TwoSegments());
    ASSERT_TRUE(Audio::Has("Two"));
    EXPECT_EQ(Audio::Find("Two")->samples.size(),
              static_cast<size_t>(Audio::kSampleRate / 4));  // 0.25 s

    Audio::Play("Two", 0.5f, 1.5f);
    EXPECT_EQ(Audio::mixer().ActiveVoices(), 0);  // headless: recorded, not mixed
    Audio::SetOutputAttached(true);
    Audio::Play("Two");
    // Only the second Play is mixed; attaching an output does not start the one recorded earlier.
    EXPECT_EQ(Audio::mixer().ActiveVoices(), 1);
    std::vector<float> out(256);
    Audio::Mix(out.data(), 256);
    EXPECT_TRUE(std::any_of(out.begin(), out.end(), [](float s) { return s != 0.0f; }));
    // Detaching the output also drops the voices that were still playing.
    Audio::SetOutputAttached(false);
    EXPECT_EQ(Audio::mixer().ActiveVoices(), 0);

    engine::LogCapture log;
    Audio::Play("Missing");
    // The unknown name is logged but not recorded, so the record holds just the two plays of
    // "Two".
    ASSERT_EQ(Audio::played().size(), 2u);
    EXPECT_EQ(Audio::played()[0].name, "Two");
    EXPECT_FLOAT_EQ(Audio::played()[0].gain, 0.5f);
    EXPECT_FLOAT_EQ(Audio::played()[0].pitch, 1.5f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].message, "audio: no effect named Missing");
    Audio::ClearRecord();
}

TEST(AudioTest, TheRecordKeepsTheNewestWhenItFillsUp) {
    Audio::ClearRecord();
    Audio::Register(TwoSegments());
    // The gain carries the play's index, so the last entry shows that the newest plays were kept.
    // The size bounds leave open exactly how much is trimmed at a time.
    for (int i = 0; i < 9000; ++i) Audio::Play("Two", static_cast<float>(i));
    EXPECT_LE(Audio::played().size(), 8192u);
    EXPECT_GT(Audio::played().size(), 4096u);
    EXPECT_FLOAT_EQ(Audio::played().back().gain, 8999.0f);
    Audio::ClearRecord();
}

}  // namespace
