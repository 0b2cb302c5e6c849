#include "platform/audio/clip_library.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>

#include "platform/audio/music_loops.h"
#include "platform/audio/sound_effects.h"
#include "platform/audio/synth.h"

using engine::Clip;
using engine::ClipLibrary;

namespace {

// Mean level as a share of full scale: a pulse wave left off centre shows up here.
double Offset(const Clip& c) {
    double sum = 0;
    for (auto s : c.samples) sum += s;
    return std::abs(sum / double(c.samples.size()) / 32767.0);
}

int Peak(const Clip& c) {
    int top = 0;
    for (auto s : c.samples) top = std::max(top, std::abs(int(s)));
    return top;
}

const char* const kEffects[] = {"button",
                                "win",
                                "lose",
                                "go",
                                "count",
                                "out",
                                "game1_bochay",
                                "game2_dalan",
                                "game3_chimcanhcut",
                                "game4_boomno",
                                "game5_khoan",
                                "game6_cauthuchay",
                                "game7_banten",
                                "game8_attack"};
const char* const kMusic[] = {"music_menu",  "music_game1", "music_game2",
                              "music_game3", "music_game4", "music_game5",
                              "music_game6", "music_game7", "music_game8"};

}  // namespace

TEST(ClipLibrary, EveryEffectIsShortAudibleAndBelowFullScale) {
    ClipLibrary lib = ClipLibrary::Standard();
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        const Clip* c = lib.Find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->name, name);
        EXPECT_GT(c->Seconds(), 0.03f);
        EXPECT_LT(c->Seconds(), 1.5f);
        // Loud enough to hear, with headroom so two at once do not clip.
        EXPECT_GT(Peak(*c), 32767 / 2);
        EXPECT_LT(Peak(*c), 32767 * 8 / 10);
        // Starts and ends near silence: no click at either end.
        EXPECT_LT(std::abs(int(c->samples.front())), 2000);
        EXPECT_LT(std::abs(int(c->samples.back())), 2000);
        EXPECT_LT(Offset(*c), 0.01);
    }
}

TEST(ClipLibrary, MusicLoopsAreAFewSecondsEachDistinctAndSeamless) {
    ClipLibrary lib = ClipLibrary::Standard();
    std::set<size_t> lengths;
    for (const char* name : kMusic) {
        SCOPED_TRACE(name);
        const Clip* c = lib.Find(name);
        ASSERT_NE(c, nullptr);
        EXPECT_GT(c->Seconds(), 3.0f);
        EXPECT_LT(c->Seconds(), 12.0f);
        EXPECT_GT(Peak(*c), 32767 / 3);
        EXPECT_LT(Peak(*c), 32767 * 6 / 10);
        EXPECT_LT(Offset(*c), 0.01);
        // The step from the last sample back to the first is no bigger than steps inside.
        int largestStep = 0;
        for (size_t i = 1; i < c->samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(c->samples[i] - c->samples[i - 1]));
        EXPECT_LE(std::abs(c->samples.front() - c->samples.back()), largestStep);
        lengths.insert(c->samples.size());
    }
    // Every scene has its own tempo, so no two loops are the same length.
    EXPECT_EQ(lengths.size(), std::size(kMusic));
}

TEST(ClipLibrary, SynthesisIsDeterministicAndAddReplacesByName) {
    ClipLibrary a = ClipLibrary::Standard();
    ClipLibrary b = ClipLibrary::Standard();
    EXPECT_EQ(a.Names(), b.Names());
    EXPECT_EQ(a.Find("music_game3")->samples, b.Find("music_game3")->samples);
    EXPECT_EQ(a.Find("unknown"), nullptr);

    Clip own;
    own.name = "button";
    own.samples.assign(10, 0);
    a.Add(own);
    EXPECT_EQ(a.Find("button")->samples.size(), 10u);
    // The shared set is untouched by a copy's change.
    EXPECT_GT(ClipLibrary::Standard().Find("button")->samples.size(), 10u);
}

TEST(ClipLibrary, SamplesMadeWhenFirstNeededAreTheOnesMadeAtOnce) {
    std::vector<Clip> atOnce = engine::SynthesiseEffects();
    for (Clip& c : engine::SynthesiseMusic()) atOnce.push_back(std::move(c));
    ClipLibrary lib;
    {
        engine::Synth::Deferral later;
        for (Clip& c : engine::SynthesiseEffects()) lib.Add(std::move(c));
        for (Clip& c : engine::SynthesiseMusic()) lib.Add(std::move(c));
    }
    ASSERT_EQ(lib.size(), atOnce.size());
    for (const Clip& c : atOnce) {
        SCOPED_TRACE(c.name);
        // A mixer that only counts time gets the length without the samples.
        const Clip* unmade = lib.FindUnmade(c.name);
        ASSERT_NE(unmade, nullptr);
        EXPECT_TRUE(unmade->samples.empty());
        EXPECT_EQ(unmade->Seconds(), c.Seconds());
        const Clip* made = lib.Find(c.name);
        EXPECT_EQ(made, unmade);
        EXPECT_EQ(made->samples, c.samples);
        EXPECT_EQ(made->Seconds(), c.Seconds());
    }
}
