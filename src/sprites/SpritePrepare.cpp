/*
 * Turns each sprite's current state into vertices in the frame's stream and notes in
 * Sprite::drawBuffers where they went, so that drawing later only looks the places up.
 * UpdateSpriteBuffers does this for one sprite; the preparation steps call it for the listed
 * sprites, the ghost, the placement preview and the bulldozers. The picture is built from the
 * screen rectangle, so that must be current first. Bulldozers are added to the cell lists, so
 * their step has to follow the sorting in PrepareSprites.
 */
#include <memory>

#include "app/Commands.h"
#include "app/LoopState.h"
#include "data/SpriteType.h"
#include "haunting/Bulldozer.h"
#include "haunting/Ghost.h"
#include "sprites/PlacementPreview.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteDraw.h"
#include "sprites/SpriteQuads.h"
#include "text/TextMesh.h"
#include "world/QuadStreamDraw.h"
#include "world/World.h"

namespace {
bool Cutting = true;

// A sprite's stream places are only good for the frame that wrote them.
void ClaimForThisFrame(Sprite& s) {
    const uint32_t generation = FrameQuadGeneration();
    // Several builders claim the same sprite in one frame; only the first may clear the slots, or
    // a later one would wipe places already stored.
    if (s.drawBuffers[DrawSlotGeneration] == generation) return;
    s.drawBuffers[DrawSlotGeneration] = generation;
    s.drawBuffers[DrawSlotPicture] = s.drawBuffers[DrawSlotShadow] = s.drawBuffers[DrawSlotIcon] = 0;
    s.drawBuffers[DrawSlotIconKind] = 0;
    s.drawBuffers[DrawSlotCutPicture] = s.drawBuffers[DrawSlotCutPictureCount] = s.drawBuffers[DrawSlotShadowCount] = 0;
}

void Store(Sprite& s, int slot, const StripQuad& q) {
    ClaimForThisFrame(s);
    // The place is kept plus one because 0 means none: a quad starting at vertex 0 is stored as 1.
    s.drawBuffers[slot] = unsigned(AddFrameQuad(q.v, 4) + 1);
}

// The quad cut to the outline of the sprite's frame; whole when the
// outline is not known.
void StoreCut(Sprite& s, int slot, int countSlot, const StripQuad& q) {
    ClaimForThisFrame(s);
    const Outline* outline = Cutting && s.type != nullptr ? FrameOutline(*s.type, int(s.frame)) : nullptr;
    CutQuad cut;
    // An empty outline also counts as cut and leaves a count of 0, so the count has to be read
    // along with the place.
    if (outline != nullptr && CutStripQuad(q, *outline, cut)) {
        s.drawBuffers[slot] = unsigned(AddFrameQuad(cut.v, cut.count) + 1);
        s.drawBuffers[countSlot] = unsigned(cut.count);
        return;
    }
    s.drawBuffers[slot] = unsigned(AddFrameQuad(q.v, 4) + 1);
    s.drawBuffers[countSlot] = 4;
}

// The cell index under a point, or -1 off the grid.
int GridCellAt(double x, double y) {
    const GridPos p = CellAt(x, y);
    // Column and row are tested apart, since the index alone can look valid: on a grid 100 wide,
    // column 100 of row 2 would give 300, the first cell of row 3.
    if (p.col < 0 || p.row < 0 || p.col >= GameWorld.Width || p.row >= GameWorld.Height) return -1;
    return p.row * GameWorld.Width + p.col;
}

int UnclampedCellAt(const WorldPoint& at) {
    const GridPos p = CellAt(at.x, at.y);
    return p.row * GameWorld.Width + p.col;
}
}  // namespace

void SetPictureCutting(bool on) { Cutting = on; }

bool HasPictureQuad(const Sprite& s) {
    // The generation is compared too, because a sprite not prepared this frame still holds places
    // from an older stream.
    return s.drawBuffers[DrawSlotGeneration] == FrameQuadGeneration() && s.drawBuffers[DrawSlotPicture] != 0;
}

void BuildShadow(Sprite& s, double x, double y) {
    if (s.type == nullptr) return;
    StoreCut(s, DrawSlotShadow, DrawSlotShadowCount, SpriteShadowQuad(*s.type, int(s.frame), x, y));
}

void BuildStatusIcon(Sprite& s) {
    const int slot = StatusIconSlot(s);
    if (slot < 0 || s.type == nullptr) return;
    const double cx = s.anchor.x + s.type->SludgeX, cy = s.anchor.y + 15.0;
    Store(s, DrawSlotIcon, StatusIconQuad(cx, cy, StatusIconHalfSize(SimClock)));
    s.drawBuffers[DrawSlotIconKind] = unsigned(slot + 1);
}

void PlaceFloatingTexts(Sprite& s) {
    for (auto& text : s.floatingTexts) {
        if (!text->mesh) text->mesh = std::make_shared<TextMesh>();
        TextMesh& mesh = *text->mesh;
        const float x = float(s.anchor.x), y = float(s.anchor.y + 15.0 + text->rise), size = float(text->size);
        // Layout depends on place and size, so the mesh is marked dirty only when one of them
        // changed, as it does while the text rises.
        if (mesh.x != x || mesh.y != y || mesh.size != size) {
            mesh.x = x;
            mesh.y = y;
            mesh.size = size;
            mesh.dirty = true;
        }
        mesh.colour = {text->red, text->green, text->blue, 1.0f};
        SetText(mesh, text->text);
        LayoutTextCentred(mesh);
        AddFloatingTextTriangles(*text, mesh.vertices);
    }
}

void UpdateSpriteBuffers(Sprite& s) {
    // Claimed before the type is checked, so that a sprite without a type also drops its old
    // places.
    ClaimForThisFrame(s);
    if (s.type == nullptr) return;
    // For other sprites the shadow slot stays 0 from the claim.
    if (s.IsPerson() || s.IsTree()) BuildShadow(s, s.anchor.x, s.anchor.y);
    const StripQuad picture = SpritePictureQuad(s);
    Store(s, DrawSlotPicture, picture);
    StoreCut(s, DrawSlotCutPicture, DrawSlotCutPictureCount, picture);
    PlaceFloatingTexts(s);
    BuildStatusIcon(s);
}

void PrepareSprites() {
    RefreshAllSprites(UpdateSpriteBuffers);
    // The ghost gets its quads here, apart from the pass over the registered sprites.
    if (Ghost && Ghost->type != nullptr) {
        RefreshGhostCell();
        UpdateSpriteBuffers(*Ghost);
    }
}

void PrepareGhostCell() {
    if (Ghost) GhostDrawCell = UnclampedCellAt(Ghost->position);
}

void FollowPointer() {
    if (!PlacementPreview) return;
    UpdatePointerWorld();
    Sprite& p = *PlacementPreview;
    const GridPos at = CellAt(Pointer.worldX, Pointer.worldY);
    // The preview snaps to the centre of the cell under the pointer; rectangle and quads follow
    // from that position, in this order.
    p.position = CellCentre(at.col, at.row);
    UpdateSpriteRect(p);
    UpdateSpriteBuffers(p);
    PreviewCell = GridCellAt(p.position.x, p.position.y);
}

void PrepareBulldozers() {
    for (auto& entry : Bulldozers) {
        if (!entry.second.sprite) continue;
        Sprite& s = *entry.second.sprite;
        UpdateSpriteRect(s);
        UpdateSpriteBuffers(s);
        // Listed after the sort: a bulldozer comes last in its cell.
        const int cell = UnclampedCellAt(s.position);
        if (!IsCellIndex(cell)) continue;
        auto& list = CellRef(cell).Sprites;
        // Tested before the sprite is added, so a cell is entered once: a second bulldozer there
        // finds the list filled.
        if (list.empty()) OccupiedCells.push_back(cell);
        list.push_back(&s);
    }
}
