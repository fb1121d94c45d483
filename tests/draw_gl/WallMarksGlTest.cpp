// The wall stencil only marks the walls that can hide something: those
// near a sprite of a row behind them. Marking every wall must give the
// same picture, pixel for pixel, in a house full of people standing in
// front of, behind and beside its walls, some with a status icon over
// them and some with rising numbers.
#include "WorldScene.h"
#include "haunting/EconomyState.h"
#include "sprites/SpriteLife.h"
#include "world/Rooms.h"
#include "world/WorldDraw.h"

using scene::Apart;
using scene::CellIndex;
using scene::Compare;
using scene::Frame;

namespace {
class WallMarks : public WorldScene {
protected:
    void TearDown() override {
        SetWallMarksWhereNeeded(true);
        WorldScene::TearDown();
    }
};
}  // namespace

TEST_F(WallMarks, OnlyWhereNeededIsTheSamePictureAsEverywhere) {
    Energy = 1e9;
    // Nine rooms of 4 x 4, neighbours in different floors so that walls
    // stand between them, and a visitor on every third cell in and around
    // them, the ghost among them.
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) PlaceRoom(56 + 4 * i, 20 + 4 * j, 59 + 4 * i, 23 + 4 * j, 3 + (i + 2 * j) % 7);
    int people = 0;
    for (int col = 55; col <= 69; ++col)
        for (int row = 19; row <= 33; ++row)
            if ((col + 2 * row) % 3 == 0) {
                Sprite* s = Visitor(col, row, people % 7);
                if (s == nullptr) continue;
                if (people % 4 == 1 && s->eventClock.size() > size_t(EventDisabled))
                    s->eventClock[size_t(EventDisabled)] = SimClock;
                if (people % 5 == 2) AddFloatingText(*s, "-25", 1.0f, 0.2f, 0.2f);
                ++people;
            }
    EXPECT_GT(people, 50);
    Ghost->position = Ghost->stepTo = Ghost->stepFrom = CellCentre(61, 25);
    for (int mode : {int(ModeGhost), int(ModeTile)})
        for (double zoom : {1.0, 2.0}) {
            SCOPED_TRACE("mode " + std::to_string(mode) + ", zoom " + std::to_string(zoom));
            ScreenMode = mode;
            scene::LookAt(CellCentre(62, 26), zoom);
            const Frame needed = scene::Render();
            SetWallMarksWhereNeeded(false);
            const Frame everywhere = scene::Render();
            SetWallMarksWhereNeeded(true);
            const Apart d = Compare(needed, everywhere);
            EXPECT_EQ(d.pixels, 0);
            if (zoom == 2.0 && mode == int(ModeGhost)) scene::Save(needed, "wall_marks_crowd_zoom2");
        }
}
