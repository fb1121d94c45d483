// Pictures and shadows are drawn cut to the outline of what they can show:
// every furniture, trap and person picture of the game, in every program
// the world draws them with, must give the picture the whole rectangles
// give.
#include "WorldScene.h"
#include "haunting/EconomyState.h"
#include "sprites/SpriteDraw.h"
#include "sprites/SpriteLife.h"
#include "sprites/SpriteQuads.h"
#include "world/Props.h"
#include "world/Rooms.h"

using scene::Apart;
using scene::CellIndex;
using scene::Compare;
using scene::Frame;

namespace {
double OutlineArea(const Outline& o) {
    double twice = 0;
    for (size_t i = 0; i < o.size(); ++i)
        twice += o[i].u * o[(i + 1) % o.size()].v - o[(i + 1) % o.size()].u * o[i].v;
    return std::abs(twice) / 2;
}

class CutPictures : public WorldScene {
protected:
    void TearDown() override {
        SetPictureCutting(true);
        WorldScene::TearDown();
    }

    static Frame Drawn(bool cut) {
        SetPictureCutting(cut);
        const Frame f = scene::Render();
        SetPictureCutting(true);
        return f;
    }
};
}  // namespace

// The software renderer sets up each triangle with its own rounding: where
// a cut edge crosses a soft edge of a picture a few pixels come out a step
// apart (up to 143 of them in these views, one by 4 steps, measured). An
// outline a texel too tight already moved 18 to 74 pixels by more than two
// steps.
TEST_F(CutPictures, AreTheSamePictureAsWholePictures) {
    Energy = 1e9;
    // A hall of two rooms with every furniture and trap type in it.
    PlaceRoom(54, 18, 63, 27, 4);
    PlaceRoom(64, 18, 73, 27, 6);
    int props = 0, tried = 0;
    std::vector<Sprite*> placed;
    for (const auto& entry : Catalogue.SpriteTypes) {
        SpriteType& t = *entry.second;
        if (entry.first <= 0 || !t.Prop || t.IsTree) continue;
        ++tried;
        for (int k = 0; k < 100; ++k) {
            const int col = 55 + (props * 3 + k) % 18, row = 19 + ((props * 3 + k) / 18) * 3 % 8;
            if (Sprite* s = PlaceProp(CellIndex(col, row), &t)) {
                placed.push_back(s);
                ++props;
                break;
            }
        }
    }
    EXPECT_GE(props, tried - 2) << "nearly every furniture and trap type stands in the hall";
    // One of every person type in front of them, each in another frame of
    // its atlas, one of them dying.
    int people = 0;
    for (int typeOffset = 0;; ++typeOffset) {
        Sprite* s = Visitor(54 + (typeOffset * 3) % 20, 28 + typeOffset % 4, typeOffset);
        if (s == nullptr) break;
        s->frame = uint32_t((typeOffset * 7) % std::max(1, s->type->Atlas.FrameCount()));
        if (typeOffset == 3) s->dieTimer = 0.5f;
        ++people;
    }
    EXPECT_GT(people, 10);
    Ghost->position = Ghost->stepTo = Ghost->stepFrom = CellCentre(60, 24);

    // The furniture's pictures leave much of their rectangles empty.
    double area = 0;
    for (Sprite* s : placed) {
        const Outline* o = FrameOutline(*s->type, int(s->frame));
        ASSERT_NE(o, nullptr) << s->type->Name;
        area += OutlineArea(*o);
    }
    EXPECT_LT(area / double(placed.size()), 0.8);

    for (int mode : {int(ModeGhost), int(ModeProp), int(ModeTile)})
        for (double zoom : {0.75, 1.0, 2.0}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", zoom " + std::to_string(zoom));
            ScreenMode = mode;
            scene::LookAt(CellCentre(64, 26), zoom);
            const Frame cut = Drawn(true);
            // The cut was drawn: a piece of furniture's picture is more than
            // four corners.
            // The cut was drawn: every piece of furniture in sight is drawn
            // with more than four corners.
            int inSight = 0;
            for (const Sprite* p : placed)
                if (HasPictureQuad(*p)) {
                    ++inSight;
                    EXPECT_GT(p->drawBuffers[DrawSlotCutPictureCount], 4u) << p->type->Name;
                }
            EXPECT_GT(inSight, 10);
            const Frame whole = Drawn(false);
            const Apart d = Compare(cut, whole);
            EXPECT_LT(d.pixels, cut.width * cut.height / 2000);
            EXPECT_LE(d.beyondTwo, 6);
            if (zoom == 2.0 && mode == int(ModeGhost)) scene::Save(cut, "cut_pictures_zoom2");
        }
}
