/*
 * Checks when choosing a drawing program does its work and when it is skipped as already in force.
 * BeginSelection takes a row, with a colour or a translation where the row uses one, and returns
 * whether it worked. Its decision rests on globals that outlive a call, chiefly ActiveProgramState
 * and LastColorShift, so the tests clear the state wherever a fresh start is meant. The effect is
 * read from the shared projection and modelview matrices.
 */
#include <gtest/gtest.h>

#include "render/ProgramState.h"

namespace {

// The camera is off the origin so that the matrices tell the two spaces apart: element 12 of the
// modelview is 30 after a world selection and 0 after a screen one.
struct ProgramStateTest : ::testing::Test {
    void SetUp() override {
        ActiveProgramState = StateNone;
        LastColorShift = {0, 0, 0, 0};
        ViewHalfWidth = 100.0;
        ViewHalfHeight = 75.0;
        CameraX = 30.0;
        CameraY = -12.0;
        CameraZoom = 1.0;
    }
};

// A sequence of selections and whether each one had to do its work.
struct Step {
    // Points at one of the shared rows, which outlive the sequence.
    const SelectionRow* row;
    Rgba colour;
    bool works;
};

// The state is cleared only before the first step, so each later step meets what the one before it
// left. LastColorShift is not cleared, yet a sequence that opens with the red left by the previous
// one must still work, because the state alone forces it.
void RunSequence(const char* name, std::initializer_list<Step> steps) {
    ActiveProgramState = StateNone;
    int i = 0;
    for (const Step& s : steps) {
        EXPECT_EQ(BeginSelection(*s.row, s.colour), s.works) << name << ", step " << i;
        // Holds after a skipped step too: the code in force must be that of the row asked for,
        // even if no work was done.
        EXPECT_EQ(ActiveProgramState, s.row->code) << name << ", step " << i;
        ++i;
    }
}

TEST_F(ProgramStateTest, RepeatedSelectionsFollowTheirRule) {
    const Rgba red{1, 0, 0, 1};
    const Rgba blue{0, 0, 1, 1};
    RunSequence("same selection twice", {{&SelNormalFastWorld, {}, true}, {&SelNormalFastWorld, {}, false}});
    RunSequence("world then screen", {{&SelNormalFastWorld, {}, true}, {&SelNormalFastScreen, {}, true}});
    RunSequence("alpha keeps its first value",
                {{&SelAlphaWorld, {}, true}, {&SelAlphaWorld, {}, false}, {&SelAlphaScreen, {}, true}});
    RunSequence("select world always works", {{&SelSelectWorld, {}, true}, {&SelSelectWorld, {}, true}});
    RunSequence("select screen always works", {{&SelSelectScreen, {}, true}, {&SelSelectScreen, {}, true}});
    RunSequence("draw colour always works", {{&SelDrawColor, red, true}, {&SelDrawColor, red, true}});
    RunSequence("colour shift, same colour", {{&SelColorShiftScreen, red, true}, {&SelColorShiftWorld, red, false}});
    RunSequence(
        "colour shift, new colour",
        {{&SelColorShiftScreen, red, true}, {&SelColorShiftWorld, blue, true}, {&SelColorShiftScreen, blue, false}});
    RunSequence("overlay sets", {{&SelOverlayA, {}, true}, {&SelOverlayA, {}, false}, {&SelOverlayB, {}, true}});
}

TEST_F(ProgramStateTest, ColourShiftSkippedKeepsTheScreenMatrices) {
    const Rgba c{0.2f, 0.4f, 0.6f, 1.0f};
    ASSERT_TRUE(BeginSelection(SelColorShiftScreen, c));
    EXPECT_FLOAT_EQ(ModelviewMatrix[12], 0.0f);
    EXPECT_FALSE(BeginSelection(SelColorShiftWorld, c));
    EXPECT_FLOAT_EQ(ModelviewMatrix[12], 0.0f) << "a skipped selection must not touch the matrices";

    // Differs from the first colour in red alone, 0.9 against 0.2, so a change in one component is
    // enough to make the selection work.
    const Rgba other{0.9f, 0.4f, 0.6f, 1.0f};
    ASSERT_TRUE(BeginSelection(SelColorShiftWorld, other));
    EXPECT_FLOAT_EQ(ModelviewMatrix[12], 30.0f);
    EXPECT_FLOAT_EQ(ModelviewMatrix[13], -12.0f);
    EXPECT_EQ(LastColorShift, other);
}

TEST_F(ProgramStateTest, ScreenAtSkipsANewTranslationUntilTheStateChanges) {
    ASSERT_TRUE(BeginSelection(SelNormalFastScreenAt, {}, 0.0f, -5.0f));
    EXPECT_FLOAT_EQ(ModelviewMatrix[13], -5.0f);
    // The translation plays no part in the decision: -9 is asked for, but the matrix keeps -5.
    EXPECT_FALSE(BeginSelection(SelNormalFastScreenAt, {}, 0.0f, -9.0f));
    EXPECT_FLOAT_EQ(ModelviewMatrix[13], -5.0f);
    // A new frame preparation clears the state.
    ActiveProgramState = StateNone;
    ASSERT_TRUE(BeginSelection(SelNormalFastScreenAt, {}, 0.0f, -9.0f));
    EXPECT_FLOAT_EQ(ModelviewMatrix[13], -9.0f);
}

TEST_F(ProgramStateTest, RowsUseTheirOwnProgramsAndMatrices) {
    // The two NormalFast instances are separate programs.
    EXPECT_NE(SelNormalFastScreen.program, SelNormalFastWorld.program);
    EXPECT_EQ(SelNormalFastScreenAt.program, SelNormalFastScreen.program);
    EXPECT_EQ(SelOverlayA.program, SelNormalFastWorld.program);
    EXPECT_EQ(SelOverlayB.program, SelNormalFastWorld.program);

    CameraZoom = 2.0;
    ASSERT_TRUE(BeginSelection(SelShadowWorld));
    // The view is 2 x 100 wide, and zoom 2 makes it 400, so the scale is 2 / 400 = 0.005. The
    // screen row below stays at 2 / 200 = 0.01.
    EXPECT_FLOAT_EQ(ProjectionMatrix[0], 2.0f / 400.0f) << "zoom 2 shows twice the world";
    EXPECT_FLOAT_EQ(ModelviewMatrix[12], 30.0f);
    ASSERT_TRUE(BeginSelection(SelDeselectScreen));
    EXPECT_FLOAT_EQ(ProjectionMatrix[0], 2.0f / 200.0f) << "the interface ignores zoom";
    EXPECT_FLOAT_EQ(ModelviewMatrix[12], 0.0f);
}

}  // namespace
