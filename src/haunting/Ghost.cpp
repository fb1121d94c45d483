/*
 * Walks and animates the player's ghost and turns its traits into scares paid for with Energy.
 * GhostMoveTo only sets a target and a facing; GhostStep then covers the distance and turns the
 * frames, and RefreshGhostCell derives the tile from the picture. UseTrait and ShowTraitRange read
 * that tile, so it has to be refreshed after movement before they are asked. GhostMoveState holds
 * one activity at a time: a move order replaces a trait's state, and a trait ends a walk.
 */
#include "haunting/Ghost.h"

#include <cmath>
#include <vector>

#include "app/LoopState.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "haunting/Placement.h"
#include "sprites/Fear.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "sprites/SpriteLife.h"
#include "tutorial/TutorialState.h"
#include "ui/Messages.h"
#include "world/Reachability.h"
#include "world/World.h"

std::unique_ptr<Sprite> Ghost;
int GhostMoveState = GhostStanding;

namespace {

constexpr int FramesPerGhostFrame = 3;
// Animations 0 to 3 are the facings and trait k plays animation 4 + k, so trait 2 plays 6.
constexpr int FirstTraitAnimation = 4;
constexpr int LastGhostFacing = 3;
// Using a trait in the early lesson costs nothing and is ready at once.
constexpr int FreeReloadMargin = 15;

// Step 0, with no lesson running, and steps 9 to 23 charge for traits; at step 8 or 24 they are
// free.
bool LessonPaysForTraits() { return TutorialStep == 0 || (TutorialStep >= 9 && TutorialStep <= 23); }

// The elbow room a trait needs around the ghost's cell.
bool RoomAroundGhost(const PlayerTrait& trait, int ghostCell) {
    if (trait.SpecialFactor == 1) {
        for (int drow = 0; drow <= 1; ++drow)
            for (int dcol = 0; dcol <= 1; ++dcol)
                if (!IsFreeSpot(ghostCell, dcol, drow)) return false;
    } else if (trait.SpecialFactor == 2) {
        // Three by three cells, with the ghost's own in the middle of the lowest row; one taken
        // spot is enough to refuse.
        for (int drow = -2; drow <= 0; ++drow)
            for (int dcol = -1; dcol <= 1; ++dcol)
                if (!IsFreeSpot(ghostCell, dcol, drow)) return false;
    }
    return true;
}

}  // namespace

void PrepareGhost() {
    if (Ghost) RemoveSprite(Ghost.get());
    Ghost = CreateSprite(GhostTypeIndex, GhostStartX, GhostStartY, false);
    GhostMoveState = GhostStanding;
}

void GhostMoveTo(double x, double y) {
    if (!Ghost) return;
    const GridPos p = CellAt(x, y);
    const int last = GameWorld.Width - 2;
    if (p.col < 0 || p.row < 0 || p.col > last || p.row > last) return;
    Sprite& g = *Ghost;
    g.stepFrom = g.position;
    g.stepTo = SnapToCellCentre(x, y);
    int facing;
    // A tie counts as not greater: a walk from (510, 390) to (540, 390) gets facing 1.
    if (g.stepFrom.y > g.stepTo.y)
        facing = g.stepFrom.x > g.stepTo.x ? 3 : 2;
    else
        facing = g.stepFrom.x > g.stepTo.x ? 0 : 1;
    g.animation = facing;
    if (g.type != nullptr) g.frame = static_cast<uint32_t>(g.type->Frame(facing));
    g.stepProgress = 0.0;
    GhostMoveState = GhostMoving;
}

void RefreshGhostCell() {
    if (!Ghost || Ghost->type == nullptr) return;
    UpdateSpriteRect(*Ghost);
    const GridPos p = CellAt(Ghost->anchor.x, Ghost->anchor.y);
    Ghost->tile = p.row * GameWorld.Width + p.col;
}

void GhostStep() {
    if (!Ghost || Ghost->type == nullptr) return;
    Sprite& g = *Ghost;
    const SpriteType& t = *g.type;

    g.animTicks += 1;
    if (g.animTicks >= FramesPerGhostFrame) {
        g.animTicks = 0;
        g.frame += 1;
        if (static_cast<long>(g.frame) >= t.Frame(g.animation + 1)) {
            // Facings 0 to 2 repeat and 8 runs on into 9; whatever else ends, 9 included, settles
            // in facing 3.
            int next = LastGhostFacing;
            if (g.animation == 8) {
                next = 9;
            } else if (g.animation >= 0 && g.animation <= 2) {
                next = g.animation;
            }
            g.animation = next;
            g.frame = static_cast<uint32_t>(t.Frame(next));
        }
    }

    if (GhostMoveState == GhostMoving) {
        const double dx = g.stepTo.x - g.position.x;
        const double dy = g.stepTo.y - g.position.y;
        const double distance = std::sqrt(dx * dx + dy * dy);
        // With dx 3 and dy 4 the distance is 5 and the step (0.6, 0.8). The last unit or less is
        // jumped, which prevents overshooting and a division by zero.
        if (distance > 1.0) {
            g.position.x += dx / distance;
            g.position.y += dy / distance;
        } else {
            g.position = g.stepTo;
            GhostMoveState = GhostStanding;
        }
    }
    // The ghost's cell (its tile) is set by the frame's preparation from
    // where its picture stands; a trait's elbow room is judged from that.
}

int UseTrait(int k, int* victims) {
    if (victims != nullptr) *victims = 0;
    PlayerTrait* trait = FindPlayerTrait(k);
    if (trait == nullptr || !Ghost || Ghost->type == nullptr) return TraitIgnored;
    Sprite& g = *Ghost;
    const SpriteType& t = *g.type;
    const long frame = static_cast<long>(g.frame);
    // Only this trait's own frames block it, and without a message; another trait may cut in.
    if (frame >= t.Frame(k + FirstTraitAnimation) && frame < t.Frame(k + FirstTraitAnimation + 1)) return TraitIgnored;

    // Summed in 64 bits so that a late clock cannot overflow. Last used at 1000 with a reload of
    // 600, the trait is refused up to 1599 and ready at 1600.
    if (static_cast<long long>(SimClock) < static_cast<long long>(trait->LastUse) + trait->Reload) {
        ShowMessageCode(MsgPleaseWaitReload);
        return MsgPleaseWaitReload;
    }
    if (trait->EnergyReq > Energy) {
        ShowMessageCode(MsgNotEnoughEnergy);
        return MsgNotEnoughEnergy;
    }
    if (ReputationLevel < trait->RepRequired) {
        ShowMessageCode(MsgLevelTooLow);
        return MsgLevelTooLow;
    }
    if (!RoomAroundGhost(*trait, g.tile)) {
        ShowMessageCode(MsgNearWall);
        return MsgNearWall;
    }

    if (LessonPaysForTraits()) {
        Energy -= trait->EnergyReq;
        trait->LastUse = SimClock;
    } else {
        // Dated back past the reload: at clock 1000 with a reload of 600 this gives 385, so the
        // check above passes at once.
        trait->LastUse = SimClock - trait->Reload - FreeReloadMargin;
    }

    g.frame = static_cast<uint32_t>(t.Frame(k + FirstTraitAnimation));
    GhostMoveState = k + FirstTraitAnimation;
    g.animation = k + FirstTraitAnimation;

    std::vector<Sprite*> scared;
    for (int cell : ReachableCellsInBox(CellIndexAt(g.position), trait->Radius)) {
        for (Sprite* p : CellRef(cell).Sprites) {
            // The index test also leaves out the ghost itself, whose type has Index -1.
            if (p->type == nullptr || p->type->Index <= 0 || p->IsProp()) continue;
            // The dead stay down: a corpse is neither frightened nor counted.
            if (p->animation == SpriteDie) continue;
            scared.push_back(p);
        }
    }
    // Scaring waits until the cell lists have been walked, because a list changed during its own
    // loop would break the iteration.
    for (Sprite* p : scared) TraitScare(*p, *trait, g.position.x, g.position.y);
    if (victims != nullptr) *victims = static_cast<int>(scared.size());

    PlayFromSoundSet(trait->Name, -1);
    return TraitUsed;
}

std::string PlayerTraitText(int k) {
    const PlayerTrait* trait = FindPlayerTrait(k);
    return trait != nullptr ? trait->BobText : "No Text";
}

void ShowTraitRange(int k) {
    const PlayerTrait* trait = FindPlayerTrait(k);
    if (trait == nullptr || !Ghost || Ghost->tile <= 0) return;
    const std::vector<int> cells = ReachableCellsInBox(Ghost->tile, trait->Radius);
    // Replaces the previous reach; the early return above leaves it standing.
    HighlightedCells.clear();
    HighlightedCells.insert(cells.begin(), cells.end());
}
