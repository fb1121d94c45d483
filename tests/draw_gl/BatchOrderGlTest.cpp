// The world's draws go out grouped by picture, each moved only past draws
// it cannot touch. The picture must be the one the draws make in the
// order asked for, to the pixel, in a crowd where walls of many pictures,
// doors, people of every kind with icons and rising numbers, highlighted
// ones and half see-through walls all meet; and it must take clearly
// fewer draw calls (where walls are half see-through, a program change
// between each wall and each sprite leaves less to group).
#include "BusyScene.h"
#include "app/FrameStats.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "world/FloorLayer.h"
#include "world/QuadStreamDraw.h"

using scene::Apart;
using scene::Compare;
using scene::Frame;

namespace {
class BatchOrderScene : public WorldScene {
protected:
    void TearDown() override {
        SetDrawsReordered(true);
        SetFloorLayerKept(true);
        WorldScene::TearDown();
    }
};

struct Drawn {
    Frame frame;
    uint64_t calls;
};

Drawn RenderCounted() {
    const uint64_t before = FrameDrawCalls;
    Frame f = scene::Render();
    return {std::move(f), FrameDrawCalls - before};
}
}  // namespace

TEST_F(BatchOrderScene, GroupedDrawsMakeThePictureOfTheOrderAsked) {
    busy::BuildBusyHouse();
    if (HasFatalFailure()) return;
    // Both drawn afresh: a floor copied from the frame before would count
    // fewer calls for the second.
    SetFloorLayerKept(false);
    // Icons over some, rising numbers over others, a few lit up as in the
    // ghost's reach, and the ghost among them.
    int k = 0;
    for (auto& [id, owned] : AllSprites) {
        Sprite* s = owned.get();
        if (!s->IsPerson()) continue;
        if (k % 4 == 1 && s->eventClock.size() > size_t(EventDisabled)) s->eventClock[size_t(EventDisabled)] = SimClock;
        if (k % 15 == 2) AddFloatingText(*s, "-25", 1.0f, 0.2f, 0.2f);
        if (k % 25 == 3) s->highlighted = true;
        ++k;
    }
    const WorldPoint middle = CellCentre(busy::HouseColumn + 20, busy::HouseRow + 20);
    Ghost->position = Ghost->stepTo = Ghost->stepFrom = middle;
    struct View {
        int mode;
        double zoom;
    };
    // The tile mode shows the walls half see-through, the prop mode lights
    // up furniture and the trap mode the traps.
    const View views[] = {{ModeGhost, 2.0}, {ModeGhost, 1.0}, {ModeTile, 2.0}, {ModeProp, 2.0}, {ModeScareTrap, 1.0}};
    for (const View& v : views) {
        SCOPED_TRACE("mode " + std::to_string(v.mode) + ", zoom " + std::to_string(v.zoom));
        ScreenMode = v.mode;
        scene::LookAt(middle, v.zoom);
        SetDrawsReordered(true);
        const Drawn grouped = RenderCounted();
        SetDrawsReordered(false);
        const Drawn asked = RenderCounted();
        SetDrawsReordered(true);
        const Apart d = Compare(grouped.frame, asked.frame);
        EXPECT_EQ(d.pixels, 0) << "most " << d.most;
        EXPECT_LT(grouped.calls, asked.calls);
        // In the game's own view of the crowd, some 8 % fewer at least.
        if (v.mode == ModeGhost && v.zoom == 2.0) {
            EXPECT_LE(grouped.calls * 100, asked.calls * 92);
        }
        std::printf("mode %d zoom %.0f: %llu draw calls grouped, %llu as asked\n", v.mode, v.zoom,
                    (unsigned long long)grouped.calls, (unsigned long long)asked.calls);
        if (v.mode == ModeGhost && v.zoom == 2.0) {
            scene::Save(grouped.frame, "batch_order_grouped_zoom2");
            scene::Save(asked.frame, "batch_order_as_asked_zoom2");
        }
    }
}
