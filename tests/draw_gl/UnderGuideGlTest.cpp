// The game under Bob is kept as a picture while he holds it: copied back
// it must be the picture drawing it afresh would give, and anything that
// changes what it shows while he speaks must draw it again.
#include <cstdlib>
#include <functional>

#include "WorldScene.h"
#include "app/UnderGuide.h"
#include "haunting/EconomyState.h"
#include "tutorial/Guide.h"
#include "tutorial/GuideGeometry.h"
#include "tutorial/TutorialState.h"
#include "ui/Messages.h"
#include "world/Rooms.h"
#include "world/WorldDrawOptions.h"

using scene::CellIndex;
using scene::ExpectSamePicture;
using scene::Frame;

namespace {

class UnderGuide : public WorldScene {
protected:
    void SetUp() override {
        WorldScene::SetUp();
        if (IsSkipped()) return;
        TutorialStep = 0;
        GuideVisible = true;
        GuideSlide = 3.0f;
        SetUnderGuideKept(true);
    }
    void TearDown() override {
        SetUnderGuideKept(true);
        GuideVisible = false;
        GuideSlide = -100.0f;
        MarkedCells.clear();
        if (Ghost) Ghost->path.clear();
        ClearMessages();
        WorldScene::TearDown();
    }

    // A frame with Bob in the same pose each time: he moves on every
    // frame, the game under him need not.
    static Frame Shot() {
        GuideFigure = GuideFigureState{};
        GuideTicks = 0;
        std::srand(7);
        return scene::Render();
    }

    // The same frame with the game drawn straight under him.
    static Frame Fresh() {
        SetUnderGuideKept(false);
        const Frame f = Shot();
        EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Drawn);
        SetUnderGuideKept(true);
        return f;
    }
};

}  // namespace

TEST_F(UnderGuide, WhileNothingChangesTheKeptPictureIsCopiedAndIsTheGameDrawnAfresh) {
    for (int k = 0; k < 4; ++k) ASSERT_NE(Visitor(62 + 2 * k, 8 + k, k % 3), nullptr);
    ShowMessageAtTop("The house is waiting.", 5.0);
    const Frame first = Shot();
    EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Redrawn);
    const Frame again = Shot();
    EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Copied);
    const Frame drawn = Fresh();
    ExpectSamePicture(first, drawn, "the game drawn into the kept picture");
    ExpectSamePicture(again, drawn, "the game copied from it");
    scene::Save(again, "under_guide_copied");

    // However long he speaks over an unchanged game, it is only copied,
    // and the copy stays the game drawn afresh (the straight frame above
    // let the picture go, so it is drawn once first).
    Shot();
    EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Redrawn);
    int redrawn = 0;
    Frame late;
    for (int k = 0; k < 90; ++k) {
        late = Shot();
        if (LastUnderGuideOutcome() != UnderGuideOutcome::Copied) ++redrawn;
    }
    EXPECT_EQ(redrawn, 0);
    ExpectSamePicture(late, Fresh(), "the game copied after three seconds of copies");

    // Once he lets go the game is drawn straight again.
    GuideVisible = false;
    GuideSlide = -1.0f;
    Shot();
    EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Drawn);
}

// Made ahead on the loading screen, the picture leaves the frame it was
// made in alone, and the first held frame is still the game drawn afresh.
TEST_F(UnderGuide, ThePictureMadeAheadLeavesTheFrameAloneAndShowsTheGame) {
    ASSERT_NE(Visitor(63, 9), nullptr);
    glViewport(3, 5, 321, 203);  // a size no picture was made for yet
    GLint before[4] = {0, 0, 0, 0}, after[4] = {0, 0, 0, 0};
    GLint framebufferBefore = -1, framebufferAfter = -1;
    glGetIntegerv(GL_VIEWPORT, before);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebufferBefore);
    PrepareUnderGuidePicture();
    glGetIntegerv(GL_VIEWPORT, after);
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebufferAfter);
    EXPECT_EQ(framebufferAfter, framebufferBefore);
    for (int k = 0; k < 4; ++k) EXPECT_EQ(after[k], before[k]);
    const Frame held = Shot();
    EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Redrawn);
    ExpectSamePicture(held, Fresh(), "the first held frame on the picture made ahead");
}

// Each change shows on screen (else a stale copy would pass unseen) and
// must reach the very next frame.
TEST_F(UnderGuide, WhatChangesUnderHimIsDrawnAtOnce) {
    Sprite* leaving = Visitor(63, 9);
    ASSERT_NE(leaving, nullptr);
    ASSERT_NE(Visitor(65, 11, 1), nullptr);
    Energy = 1e6;
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Change> changes = {
        {"the camera is pulled along", [] { CameraX += 14.0; }},
        {"a message comes up", [] { ShowMessageAtTop("Somebody is coming up the road.", 5.0); }},
        {"the energy changes", [] { Energy += 4321.0; }},
        {"the lesson marks a cell", [] { MarkedCells.insert(CellIndex(64, 12)); }},
        {"the ghost's way is shown",
         [] {
             for (int col = 60; col <= 64; ++col) Ghost->path.push_back(PathNode{CellIndex(col, 13), 0, 0.0, 0.0});
         }},
        {"a visitor leaves", [leaving] { RemoveSprite(leaving); }},
        {"a room is laid", [] { PlaceRoom(58, 8, 60, 10, 4); }},
        {"the pointer moves on in the floor tool",
         [] {
             ScreenMode = ModeTile;
             HoverCell = CellIndex(63, 12);
         }},
    };
    for (const Change& change : changes) {
        Shot();
        const Frame before = Shot();
        ASSERT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Copied) << change.what;
        change.apply();
        const Frame after = Shot();
        EXPECT_EQ(LastUnderGuideOutcome(), UnderGuideOutcome::Redrawn) << change.what;
        EXPECT_GT(scene::Compare(before, after).beyondTwo, 20) << change.what << " shows";
        ExpectSamePicture(after, Fresh(), change.what);
    }
}
