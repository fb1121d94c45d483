// The frame statistics printed at exit with WRAITHLY_FRAME_STATS=1.
#include <gtest/gtest.h>

#include <string>

#include "app/FrameStats.h"

// The percentile p of n values is the one at rank p * n / 100, rounded up, in ascending order, so
// the answer is one of the samples and not a value between two. No samples give 0.
TEST(FrameStats, PercentilesByNearestRank) {
    EXPECT_EQ(Percentile({}, 50), 0.0);
    EXPECT_EQ(Percentile({7.0}, 95), 7.0);
    // 1 ... 20, unsorted: the median is the 10th value, the 95th
    // percentile the 19th.
    std::vector<double> v;
    for (int i = 20; i >= 1; --i) v.push_back(i);
    EXPECT_EQ(Percentile(v, 50), 10.0);
    EXPECT_EQ(Percentile(v, 95), 19.0);
    EXPECT_EQ(Percentile(v, 100), 20.0);
}

TEST(FrameStats, EachPhaseIsSummarisedAndCountersAveragedPerPass) {
    ResetFrameStats();
    for (int pass = 0; pass < 4; ++pass) {
        RecordPhase(PhaseRender, 10.0 + pass);  // 10, 11, 12, 13
        // Only passes 0 and 2 prepare a frame, which gives the 2 samples expected below and the
        // divisor for the bytes per prepared frame.
        if (pass % 2 == 0) RecordPhase(PhasePrepare, 2.0);
        FrameDrawCalls = 100;
        FrameUploadedBytes = 64 * (pass + 1);  // 64, 128, 192, 256
        EndFramePass();
    }
    EXPECT_EQ(FrameDrawCalls, 0u) << "a pass's counters start again at zero";
    const PhaseSummary render = SummarisePhase(PhaseRender);
    EXPECT_EQ(render.samples, 4u);
    // Rank 2 of 10, 11, 12, 13 is 11, not the midpoint 11.5; the 95th percentile has rank 3.8,
    // rounded up to 4, which is 13.
    EXPECT_EQ(render.median, 11.0);
    EXPECT_EQ(render.p95, 13.0);
    EXPECT_EQ(render.max, 13.0);
    EXPECT_EQ(SummarisePhase(PhasePrepare).samples, 2u);
    const std::string report = FrameStatsReport();
    EXPECT_NE(report.find("RenderFrame  n=4 median=11.000 ms p95=13.000 ms max=13.000 ms"), std::string::npos)
        << report;
    // The uploads add up to 64 + 128 + 192 + 256 = 640 bytes, or 160 for each of the 4 passes.
    EXPECT_NE(report.find("passes=4 draw calls/pass=100.0 uploaded bytes/pass=160"), std::string::npos) << report;
    // Uploads happen when a prepared frame is first drawn: per prepared
    // frame they are 640 / 2.
    EXPECT_NE(report.find("uploaded bytes/prepared frame=320"), std::string::npos) << report;
    for (const char* phase : {"events", "tick", "PrepareFrame", "swap", "whole pass"})
        EXPECT_NE(report.find(phase), std::string::npos) << phase;
    ResetFrameStats();
}

// Fifteen passes, each noting what it did: the report keeps the ten
// longest, longest first (the earlier of two equal ones first), each with
// its number and its own events only, and the first picture it loaded.
TEST(FrameStats, TheTenLongestPassesNameWhatTheyDid) {
    SetFrameStatsEnabled(true);
    ResetFrameStats();
    const double lengths[15] = {5, 70, 6, 12, 12, 40, 3, 9, 80, 11, 13, 7, 10, 2, 14};
    for (int pass = 0; pass < 15; ++pass) {
        if (pass == 1) NoteFrameEvent(FrameEventSave);
        if (pass == 5) {
            NoteTextureLoaded("/game/Assets/BobBody.png");
            NoteTextureLoaded("/game/Assets/BobHead.png");
            NoteFrameEvent(FrameEventGuideSlide);
        }
        if (pass == 8) NoteFrameEvent(FrameEventLevelUp);
        NotePassLength(lengths[pass]);
        EndFramePass();
    }
    const std::vector<LongPass>& longest = LongestPasses();
    ASSERT_EQ(longest.size(), LongPassesKept);
    const uint64_t expectedOrder[10] = {9, 2, 6, 15, 11, 4, 5, 10, 13, 8};
    for (size_t i = 0; i < longest.size(); ++i) EXPECT_EQ(longest[i].pass, expectedOrder[i]) << i;
    EXPECT_EQ(longest[0].milliseconds, 80.0);
    EXPECT_EQ(DescribeLongPass(longest[0]), "a level-up");
    EXPECT_EQ(DescribeLongPass(longest[1]), "a save");
    EXPECT_EQ(DescribeLongPass(longest[2]), "the guide sliding in, 2 pictures loaded (first BobBody.png)");
    EXPECT_EQ(DescribeLongPass(longest[3]), "nothing noted") << "events end with their pass";

    const std::string report = FrameStatsReport();
    EXPECT_NE(report.find("frame stats:   pass 9: 80.000 ms: a level-up\n"), std::string::npos) << report;
    EXPECT_NE(report.find("frame stats:   pass 6: 40.000 ms: the guide sliding in, 2 pictures loaded"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("pass 14:"), std::string::npos) << "a short pass is not among the longest";
    ResetFrameStats();
    EXPECT_TRUE(LongestPasses().empty());
    SetFrameStatsEnabled(false);
}

// A long pass says where its time went, phase by phase, and whether the
// menu had been shown before it; the report ends with the longest pass
// after the menu, the figure a player waits through. A long pass before
// the menu (the loading) does not count for it, however long.
TEST(FrameStats, ALongPassGivesItsPhasesAndTheLongestAfterTheMenu) {
    SetFrameStatsEnabled(true);
    ResetFrameStats();
    struct Pass {
        double prepare, draw, swap;
        bool menu;
        uint32_t event;
    };
    const Pass passes[] = {
        {0.0, 180.0, 3.0, false, FrameEventLoading},  // 1: loading, before the menu
        {0.0, 2.0, 8.0, true, 0},                     // 2: the menu's first pass
        {0.0, 2.0, 9.0, true, 0},                     // 3
        {29.0, 49.5, 6.5, false, FrameEventProgramBuilt | FrameEventSoundLoaded | FrameEventNewGame},  // 4
        {0.5, 1.0, 9.0, false, 0},                                                                     // 5
    };
    for (const Pass& p : passes) {
        RecordPhase(PhasePrepare, p.prepare);
        RecordPhase(PhaseRender, p.draw);
        RecordPhase(PhaseSwap, p.swap);
        if (p.menu) NoteMenuShown();
        NoteFrameEvent(p.event);
        NotePassLength(p.prepare + p.draw + p.swap);
        EndFramePass();
    }
    EXPECT_EQ(MenuFirstPass(), 2u) << "the first pass that drew it, not a later one";
    const std::vector<LongPass>& longest = LongestPasses();
    ASSERT_EQ(longest.size(), 5u);
    EXPECT_EQ(longest[0].pass, 1u);
    EXPECT_FALSE(longest[0].afterMenu);
    EXPECT_EQ(longest[1].pass, 4u);
    EXPECT_TRUE(longest[1].afterMenu);
    EXPECT_EQ(longest[1].phases[PhasePrepare], 29.0);
    EXPECT_EQ(longest[1].phases[PhaseRender], 49.5);

    const std::string report = FrameStatsReport();
    EXPECT_NE(report.find("pass 1: 183.000 ms: loading (draw 180.0, swap 3.0 ms)\n"), std::string::npos) << report;
    EXPECT_NE(
        report.find(
            "pass 4: 85.000 ms: a shader program built, a sound read, a new game begun (prepare 29.0, draw 49.5, swap "
            "6.5 ms; after the menu)\n"),
        std::string::npos)
        << report;
    EXPECT_NE(report.find("the menu first shown at pass 2; the longest pass after it: 85.000 ms\n"), std::string::npos)
        << report;
    ResetFrameStats();
    EXPECT_EQ(MenuFirstPass(), 0u);
    EXPECT_EQ(FrameStatsReport().find("the menu first shown"), std::string::npos) << "no menu, no line";
    SetFrameStatsEnabled(false);
}
