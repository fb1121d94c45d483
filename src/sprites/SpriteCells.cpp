/*
 * Measures where each live sprite's picture lies and lists the recently seen ones under the cell
 * they stand in. A full pass empties the old lists, refreshes every sprite of AllSprites, then
 * sorts what was filled. OccupiedCells links these steps: refreshing records the cells it fills,
 * so clearing and sorting visit those instead of the whole grid.
 */
#include "sprites/SpriteCells.h"

#include <algorithm>

#include "app/LoopState.h"
#include "data/SpriteType.h"
#include "sprites/Registries.h"
#include "sprites/ViewTests.h"
#include "world/World.h"

std::vector<int> OccupiedCells;

FrameQuadResult SpriteFrameQuad(const SpriteType& type, int frame) {
    if (frame == -1) frame = type.Frame(2);
    if (type.Animates) return AtlasFrameQuad(type.Atlas, frame, type.Width, type.Height);
    FrameQuadResult q;
    q.uLeft = 0.0f;
    q.vTop = 0.0f;
    q.uRight = 1.0f;
    q.vBottom = 1.0f;
    q.left = static_cast<float>(-type.Width / 2.0);
    q.right = static_cast<float>(type.Width / 2.0);
    q.bottom = static_cast<float>(-type.Height / 2.0);
    q.top = static_cast<float>(type.Height / 2.0);
    q.corners[0] = {q.left, q.top, q.uLeft, q.vTop};
    q.corners[1] = {q.left, q.bottom, q.uLeft, q.vBottom};
    q.corners[2] = {q.right, q.top, q.uRight, q.vTop};
    q.corners[3] = {q.right, q.bottom, q.uRight, q.vBottom};
    return q;
}

void UpdateSpriteRect(Sprite& s) {
    // Without a type the old rectangle and anchor stay, and RefreshSprite goes on with them.
    if (s.type == nullptr) return;
    const SpriteType& t = *s.type;
    s.atlas = &t.Atlas;
    const FrameQuadResult q = SpriteFrameQuad(t, static_cast<int>(s.frame));
    const double x = s.position.x, y = s.position.y;
    s.anchor = {x, y};
    if (t.Animates) {
        s.textureCorners[0] = q.uLeft;
        s.textureCorners[1] = q.vBottom;
        s.textureCorners[2] = q.uRight;
        s.textureCorners[3] = q.vTop;
    } else {
        s.textureCorners[0] = 0.0;
        s.textureCorners[1] = 1.0;
        s.textureCorners[2] = 1.0;
        s.textureCorners[3] = 0.0;
    }
    // The offset moves the picture alone; the anchor, and so the cell, stays at the position. A
    // plain picture 64 wide at x 100 with SludgeX 3 spans 71 to 135.
    const double ox = t.SludgeX, oy = t.SludgeY;
    s.screenRect[0] = q.left + x + ox;
    s.screenRect[1] = q.bottom + y + oy;
    s.screenRect[2] = q.right + x + ox;
    s.screenRect[3] = q.top + y + oy;
}

void ClearSpriteCells() {
    for (int cell : OccupiedCells)
        if (IsCellIndex(cell)) CellRef(cell).Sprites.clear();
    OccupiedCells.clear();
}

bool RefreshSprite(Sprite& s) {
    UpdateSpriteRect(s);
    const bool onScreen = RectOnScreen(s.screenRect);
    if (onScreen) s.lastSeenClock = SimClock;
    GridPos p = CellAt(s.anchor.x, s.anchor.y);
    s.tile = p.row * GameWorld.Width + p.col;
    // A sprite made in the last sub-step still counts as seen, so it is
    // listed even off screen for this one frame.
    if (IsCellIndex(s.tile) && s.lastSeenClock == SimClock) {
        auto& list = CellRef(s.tile).Sprites;
        // Tested before the push: a cell left unrecorded would keep its pointers through the next
        // ClearSpriteCells.
        if (list.empty()) OccupiedCells.push_back(s.tile);
        list.push_back(&s);
    }
    return onScreen;
}

void SortSpriteCells() {
    for (int cell : OccupiedCells) {
        auto& list = CellRef(cell).Sprites;
        // Sprites of equal y may come out in either order, since std::sort is not stable.
        std::sort(list.begin(), list.end(),
                  [](const Sprite* a, const Sprite* b) { return a->position.y < b->position.y; });
    }
}

void RefreshAllSprites(void (*onScreen)(Sprite&)) {
    ClearSpriteCells();
    for (auto& entry : AllSprites) {
        Sprite& s = *entry.second;
        // The callback runs before the sort and must not erase the current sprite from AllSprites,
        // which would invalidate the loop's iterator.
        if (RefreshSprite(s) && onScreen != nullptr) onScreen(s);
    }
    SortSpriteCells();
}
