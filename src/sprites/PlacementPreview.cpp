/*
 * Keeps the sprite that previews what is about to be placed. ChoosePlacement, reached through the
 * hook installed here, drops the old preview and prop selection, then builds a new sprite at the
 * pointer; PlacementPreview owns it and may be empty.
 */
#include "sprites/PlacementPreview.h"

#include "app/Commands.h"
#include "data/DataCatalogue.h"
#include "haunting/Placement.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "ui/Messages.h"
#include "world/Props.h"

SpriteType* PlacementChoice = nullptr;
std::unique_ptr<Sprite> PlacementPreview;
int PreviewCell = -1;
int GhostDrawCell = -1;
int DebugAnimation = 0;

void ChoosePlacement(int typeIndex) {
    SelectedSpriteType = typeIndex;
    PlacementChoice = FindSpriteType(typeIndex);
    SelectedProp = nullptr;
    CarryingProp = false;
    PlacementPreview.reset();
    // Here -1 means no choice: the old preview is already gone, and the selected type goes back to
    // 0.
    if (typeIndex == -1) {
        SelectedSpriteType = 0;
        return;
    }
    PlacementPreview = CreateSprite(typeIndex, Pointer.worldX, Pointer.worldY, false);
    if (!PlacementPreview) return;
    Sprite& s = *PlacementPreview;
    if (s.IsPerson()) {
        // Someone waiting to be placed stands still in their idle pose.
        s.prevAnimation = s.animation;
        const SpriteType& t = *s.type;
        const int first = t.Frame(SpriteIdle), end = t.Frame(SpriteIdle + 1);
        // A frame already inside the idle range, end excluded, is kept; one outside it moves to
        // the first idle frame.
        if (t.Frames.size() >= 12 && (int(s.frame) < first || int(s.frame) >= end)) {
            s.frame = uint32_t(first);
            s.animation = SpriteIdle;
        }
    }
}

void InstallPlacementPreview() { SetChoosePlacementHook(ChoosePlacement); }

void ShowAnimationName() { ShowMessageAtTop(AnimationName(DebugAnimation), 0.0); }
