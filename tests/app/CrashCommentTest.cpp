/*
 * Fills the global breadcrumb variables with known values and checks the exact text
 * FormatCrashComment builds from them, including the text cut to fit a small buffer.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/LoopState.h"
#include "app/View.h"
#include "platform/CrashComment.h"

TEST(CrashComment, ReportsTheBreadcrumbs) {
    ScreenModeCopy = 6;
    DiagSection = 4;
    DiagStep = 4006;
    LastMouseAction = 2;
    LastPointerX = 12.5;
    LastPointerY = -3.25;
    CameraX = 1;
    CameraY = 2;
    CameraZoom = 1.5;
    SetLastLoadedFile("/x/Assets/Music1.wav");
    char buffer[900];
    size_t n = FormatCrashComment(buffer, sizeof buffer);
    EXPECT_EQ(std::string(buffer, n),
              "Mode 6, CS 4, LF 4006, MS 2, MX 12.500000, MY -3.250000, CX 1.000000, CY 2.000000, CZ 1.500000, S "
              "/x/Assets/Music1.wav");
    // A short buffer is cut, never overrun.
    char small[10];
    // Ten bytes hold nine characters and the terminating zero, so the returned count is the length
    // written, not the length of the whole text.
    EXPECT_EQ(FormatCrashComment(small, sizeof small), 9u);
    EXPECT_EQ(std::string(small), "Mode 6, C");
}
