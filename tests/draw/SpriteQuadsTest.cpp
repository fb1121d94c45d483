// The quads a sprite is drawn with: its picture, its shadow and its
// pulsing status icon.
#include <gtest/gtest.h>

#include <memory>

#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "sprites/SpriteQuads.h"

namespace {
// An atlas of one untrimmed 64 x 96 frame.
void GiveOneFrameAtlas(SpriteType& t) {
    t.Animates = true;
    t.Atlas.AtlasWidth = 64;
    t.Atlas.AtlasHeight = 96;
    t.Atlas.UntrimmedWidth = 64;
    t.Atlas.UntrimmedHeight = 96;
    t.Atlas.FrameRects = {0, 0, 64, 96};
    t.Atlas.SourceRects = {0, 0, 64, 96};
    t.Frames = {0, 1, 0};
}

Sprite SpriteOf(SpriteType& t, double x, double y) {
    Sprite s;
    s.type = &t;
    s.position = {x, y};
    return s;
}

struct Corner {
    float x, y, u, v;
};
Corner CornerOf(const StripQuad& q, int i) { return {q.v[i * 4], q.v[i * 4 + 1], q.v[i * 4 + 2], q.v[i * 4 + 3]}; }
}  // namespace

TEST(SpriteQuads, AnUntrimmedAtlasFrameIsTwiceThePlainPicture) {
    SpriteType animated, plain;
    GiveOneFrameAtlas(animated);
    animated.Width = plain.Width = 8;
    animated.Height = plain.Height = 12;
    animated.SludgeX = plain.SludgeX = 1.0f;
    animated.SludgeY = plain.SludgeY = 2.0f;

    Sprite a = SpriteOf(animated, 100, 50), p = SpriteOf(plain, 100, 50);
    UpdateSpriteRect(a);
    UpdateSpriteRect(p);
    const StripQuad qa = SpritePictureQuad(a), qp = SpritePictureQuad(p);
    // Strip order: (left, bottom), (left, top), (right, bottom), (right, top).
    EXPECT_FLOAT_EQ(CornerOf(qa, 0).x, 100 - 8 + 1);
    EXPECT_FLOAT_EQ(CornerOf(qa, 0).y, 50 - 12 + 2);
    EXPECT_FLOAT_EQ(CornerOf(qa, 3).x, 100 + 8 + 1);
    EXPECT_FLOAT_EQ(CornerOf(qa, 3).y, 50 + 12 + 2);
    EXPECT_FLOAT_EQ(CornerOf(qp, 0).x, 100 - 4 + 1);
    EXPECT_FLOAT_EQ(CornerOf(qp, 3).y, 50 + 6 + 2);
    EXPECT_FLOAT_EQ(CornerOf(qa, 3).x - CornerOf(qa, 0).x, 2 * (CornerOf(qp, 3).x - CornerOf(qp, 0).x));
    // The plain picture shows its whole texture, upright.
    EXPECT_EQ(CornerOf(qp, 0).u, 0.0f);
    EXPECT_EQ(CornerOf(qp, 0).v, 1.0f);
    EXPECT_EQ(CornerOf(qp, 3).u, 1.0f);
    EXPECT_EQ(CornerOf(qp, 3).v, 0.0f);
}

TEST(SpriteQuads, TheShadowLiesFlatAndLeansLeft) {
    SpriteType animated, plain;
    GiveOneFrameAtlas(animated);
    animated.Width = plain.Width = 10;
    animated.Height = plain.Height = 20;
    struct Case {
        SpriteType* type;
        float halfWidth, halfHeight, lean;
    };
    // The lean is 0.9 of an animated picture's width, a third of a plain one's.
    for (Case c : {Case{&animated, 10, 20, 18.0f}, Case{&plain, 5, 10, 10 * 0.33333333f}}) {
        const StripQuad q = SpriteShadowQuad(*c.type, 0, 200, 100);
        // The bottom corners stay where the picture's are.
        EXPECT_FLOAT_EQ(CornerOf(q, 1).x, 200 - c.halfWidth);
        EXPECT_FLOAT_EQ(CornerOf(q, 1).y, 100 - c.halfHeight);
        EXPECT_FLOAT_EQ(CornerOf(q, 3).x, 200 + c.halfWidth);
        // The top corners drop to a hundredth of their height and lean left.
        EXPECT_FLOAT_EQ(CornerOf(q, 0).y, 100 + 0.01f * c.halfHeight);
        EXPECT_NEAR(CornerOf(q, 0).x, 200 - c.halfWidth - c.lean, 1e-4);
        EXPECT_NEAR(CornerOf(q, 2).x, 200 + c.halfWidth - c.lean, 1e-4);
        // Top corners take the top of the picture.
        EXPECT_EQ(CornerOf(q, 0).v, 0.0f);
        EXPECT_EQ(CornerOf(q, 1).v, 1.0f);
    }
}

TEST(SpriteQuads, StatusIconPulsesEveryHundredAndTwentySubSteps) {
    EXPECT_FLOAT_EQ(StatusIconHalfSize(0), 3.3f);
    EXPECT_FLOAT_EQ(StatusIconHalfSize(60), 3.825f);
    EXPECT_FLOAT_EQ(StatusIconHalfSize(120), 3.3f);
    EXPECT_FLOAT_EQ(StatusIconHalfSize(6000), 3.3f);
    float previous = StatusIconHalfSize(0);
    for (int c = 1; c <= 60; ++c) {
        const float e = StatusIconHalfSize(c);
        EXPECT_GE(e, previous) << "grows until sub-step 60: " << c;
        EXPECT_FLOAT_EQ(e, StatusIconHalfSize(120 - c)) << "and shrinks the same way: " << c;
        previous = e;
    }
    const StripQuad q = StatusIconQuad(10, 20, 3.5f);
    EXPECT_FLOAT_EQ(CornerOf(q, 0).x, 6.5f);
    EXPECT_FLOAT_EQ(CornerOf(q, 0).y, 16.5f);
    EXPECT_FLOAT_EQ(CornerOf(q, 3).x, 13.5f);
    EXPECT_FLOAT_EQ(CornerOf(q, 3).y, 23.5f);
}

TEST(SpriteQuads, StatusIconsTakeTurnsByPriority) {
    ResetCatalogue();
    Catalogue.Constants.GhostHunterKillTime = 600;
    SpriteType t;
    Sprite s = SpriteOf(t, 0, 0);
    SimClock = 10000;
    EXPECT_EQ(StatusIconSlot(s), -1);
    RecordEvent(s, EventHealed);
    EXPECT_EQ(StatusIconSlot(s), int(EventHealed));
    RecordEvent(s, EventHunted);
    EXPECT_EQ(StatusIconSlot(s), int(EventHunted));
    RecordEvent(s, EventDisabled);
    EXPECT_EQ(StatusIconSlot(s), int(EventDisabled));
    // Each notice lasts its own time: disabled 300, hunted the kill time,
    // healed 900 sub-steps.
    SimClock = 10300;
    EXPECT_EQ(StatusIconSlot(s), int(EventHunted));
    SimClock = 10600;
    EXPECT_EQ(StatusIconSlot(s), int(EventHealed));
    SimClock = 10900;
    EXPECT_EQ(StatusIconSlot(s), -1);
}
