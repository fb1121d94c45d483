/*
 * Creates sprites, files them in the registries and takes them out again. CreateSprite builds a
 * record and may put raw pointers to it in the category maps, EnterSprite then gives the record to
 * AllSprites, and RemoveSprite undoes both along with the marks in the grid. The maps share the
 * sprite's id as key, and only AllSprites owns, so a view entry must go before its record is
 * freed.
 */
#include "sprites/Registries.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "world/Props.h"

std::map<int, std::unique_ptr<Sprite>> AllSprites;
std::map<int, Sprite*> People;
std::map<int, Sprite*> AnimatedProps;
std::map<int, Sprite*> StaticProps;
std::map<int, Sprite*> HostileSprites;

namespace {
std::vector<SpriteRemovedListener> RemovedListeners;

int CellIndexUnder(double x, double y) {
    GridPos p = CellAt(x, y);
    // GridSize stands in for the row length while the world has no width. With a width of 100, row
    // 3 and column 5 give 305.
    int w = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    return p.row * w + p.col;
}

bool InTable(const std::map<float, int>& table, int index) {
    for (const auto& entry : table)
        if (entry.second == index) return true;
    return false;
}
}  // namespace

void AddSpriteRemovedListener(SpriteRemovedListener listener) {
    if (std::find(RemovedListeners.begin(), RemovedListeners.end(), listener) == RemovedListeners.end())
        RemovedListeners.push_back(listener);
}

// The answer follows the reputation level in force at the call. CreateSprite asks once, so a later
// change of level does not move a sprite into or out of HostileSprites.
bool IsHostile(const SpriteType* type) {
    if (type == nullptr) return false;
    const RepLevel* level = FindRepLevel(ReputationLevel);
    if (level == nullptr) return false;
    return InTable(level->BadSpawn, type->Index) || InTable(level->Authorities, type->Index);
}

std::unique_ptr<Sprite> CreateSprite(int typeIndex, double x, double y, bool registerIt) {
    SpriteType* type = FindSpriteType(typeIndex);
    if (type == nullptr) {
        std::printf("The Sprite Type Was Not Found \n");
        return nullptr;
    }
    auto s = std::make_unique<Sprite>();
    s->typeIndex = typeIndex;
    s->id = NextSerial();
    s->idleLimit = type->IdleNumber;
    s->position = {x, y};
    s->type = type;
    s->stepFrom = {x, y};
    s->stepTo = {x, y};
    s->lastSeenClock = SimClock;
    s->tile = CellIndexUnder(x, y);
    s->spawnPosition = {x, y};
    s->createdClock = SimClock;
    s->lastFireClock = SimClock;
    s->health = type->Health;

    // The views get raw pointers to a record the caller still holds alone, so it must go to
    // EnterSprite, or through RemoveSprite before it is freed.
    if (registerIt) {
        if (type->Prop && type->Animates) {
            AnimatedProps[s->id] = s.get();
        } else if (type->Prop) {
            if (!type->IsTree) StaticProps[s->id] = s.get();
        } else {
            People[s->id] = s.get();
        }
        // The draw buffers of a hostile sprite are made by the drawing code
        // the first time it is drawn.
        if (IsHostile(type)) HostileSprites[s->id] = s.get();
    }
    return s;
}

Sprite* EnterSprite(std::unique_ptr<Sprite> sprite) {
    if (!sprite) return nullptr;
    Sprite* raw = sprite.get();
    AllSprites[raw->id] = std::move(sprite);
    return raw;
}

void ReleaseFootprint(Sprite* sprite) {
    for (int32_t cell : sprite->markedTiles) {
        if (!IsCellIndex(cell)) continue;
        Cell& c = CellRef(cell);
        c.Occupied = 0;
        if (c.PropSprite == sprite) c.PropSprite = nullptr;
    }
    sprite->markedTiles.clear();
}

void RemoveSprite(Sprite* sprite) {
    if (sprite == nullptr) return;
    SelectedProp = nullptr;
    CarryingProp = false;

    if (IsCellIndex(sprite->tile)) {
        // tile is the cell RefreshSprite listed the sprite under, so the right list is found even
        // when the sprite has moved since.
        auto& list = CellRef(sprite->tile).Sprites;
        list.erase(std::remove(list.begin(), list.end(), sprite), list.end());
    }

    // Holding the record here keeps the pointer valid for the registries and listeners below until
    // the function returns.
    std::unique_ptr<Sprite> owned;
    auto it = AllSprites.find(sprite->id);
    if (it != AllSprites.end() && it->second.get() == sprite) {
        owned = std::move(it->second);
        AllSprites.erase(it);
    }

    // This test comes first because ReleaseFootprint empties markedTiles.
    if (!sprite->markedTiles.empty()) GameWorld.GeometryDirty = true;
    ReleaseFootprint(sprite);

    AnimatedProps.erase(sprite->id);
    People.erase(sprite->id);
    StaticProps.erase(sprite->id);
    HostileSprites.erase(sprite->id);
    for (SpriteRemovedListener listener : RemovedListeners) listener(sprite);

    sprite->floatingTexts.clear();
    sprite->path.clear();
    sprite->scaredBy.clear();
    sprite->eventClock.clear();
    // owned goes out of scope here and frees the record
}

void RemoveAllSprites() {
    while (!AllSprites.empty()) RemoveSprite(AllSprites.begin()->second.get());
    // The loop misses registered sprites that never entered AllSprites, so the views are emptied
    // as well.
    People.clear();
    AnimatedProps.clear();
    StaticProps.clear();
    HostileSprites.clear();
    for (Cell& c : GameWorld.Cells) {
        c.Sprites.clear();
        c.PropSprite = nullptr;
        c.Occupied = 0;
    }
}
