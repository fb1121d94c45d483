#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/WindowRetry.h"
#include "platform/ProblemBox.h"
#include "platform/ProgramDirectory.h"

TEST(WindowRetry, LowersMultisamplingAfterEachFailure) {
    struct Case {
        int start;
        int succeedAt;  // the count whose attempt works; -1 never
        std::vector<int> tried;
        bool result;
        int resets;
    };
    // Each failure is followed by one reset, the last one included: from 16 with success at 0, the
    // attempts at 16, 4 and 1 fail, giving three resets; with no success there are four.
    const Case cases[] = {
        {16, 16, {16}, true, 0},
        {16, 0, {16, 4, 1, 0}, true, 3},
        {4, 0, {4, 1, 0}, true, 2},
        {1, 0, {1, 0}, true, 1},
        {16, 1, {16, 4, 1}, true, 2},
        // Nothing works: the attempt without multisampling is the last one.
        {16, -1, {16, 4, 1, 0}, false, 4},
        {4, -1, {4, 1, 0}, false, 3},
    };
    for (const Case& c : cases) {
        int resets = 0;
        // The first function plays the window creation and succeeds at one count only; the second
        // counts the resets.
        WindowAttempts attempts{[&](int samples) { return samples == c.succeedAt; }, [&] { ++resets; }};
        int multisample = c.start;
        std::vector<int> tried;
        EXPECT_EQ(CreateWindowWithRetries(attempts, multisample, &tried), c.result);
        EXPECT_EQ(tried, c.tried);
        EXPECT_EQ(resets, c.resets);
    }
}

TEST(WindowRetry, NextMultisampleTable) {
    // Pairs of a count and the one tried next. 15 and 16 mark the boundary between falling to 1
    // and falling to 4.
    const int table[][2] = {{16, 4}, {32, 4}, {15, 1}, {4, 1}, {1, 0}, {0, 0}, {2, 2}, {3, 3}};
    for (auto& row : table) EXPECT_EQ(NextMultisample(row[0]), row[1]) << row[0];
}

TEST(WindowRetry, SoftwareRenderersDrawWithoutSamplesUnlessThePlayerAsked) {
    struct Case {
        int samples;
        bool chosen;
        const char* renderer;
        bool drop;
    };
    // The AMD row has LLVM in its name yet is a hardware renderer, so that word alone must not
    // decide. With 0 samples there is nothing to drop.
    const Case cases[] = {
        {4, false, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {16, false, "softpipe", true},
        {4, true, "llvmpipe (LLVM 15.0.6, 256 bits)", false},  // MultiMid on the command line
        {0, false, "llvmpipe (LLVM 15.0.6, 256 bits)", false},
        {4, false, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {4, false, "AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6)", false},
        {4, false, nullptr, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DropMultisampling(c.samples, c.chosen, c.renderer), c.drop)
            << (c.renderer ? c.renderer : "(none)") << " " << c.samples << (c.chosen ? " chosen" : "");
}

// A software renderer makes the window twice; a missing icon is told the
// first time only, and the second window gets the same answer.
TEST(WindowRetry, AMissingIconIsToldOnce) {
    namespace fs = std::filesystem;
    const fs::path assets = fs::temp_directory_path() / ("wraithly_icon_" + std::to_string(::getpid()));
    fs::create_directories(assets);
    OverrideAssetDirectory(assets.string() + "/");
    // The count runs for the whole program, so only its growth is compared.
    const int shown = ProblemsShown();
    // Captured only to keep the expected complaint out of the test output; the text is not
    // examined.
    testing::internal::CaptureStderr();
    EXPECT_EQ(WindowIconPath(), "null");
    EXPECT_EQ(WindowIconPath(), "null");
    testing::internal::GetCapturedStderr();
    EXPECT_EQ(ProblemsShown(), shown + 1);
    OverrideAssetDirectory("");
    fs::remove_all(assets);
}
