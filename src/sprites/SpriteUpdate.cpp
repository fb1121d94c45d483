#include "sprites/SpriteUpdate.h"

#include <algorithm>
#include <vector>

#include "app/LoopState.h"
#include "data/SpriteType.h"
#include "haunting/Traps.h"
#include "sprites/PathSearch.h"
#include "sprites/Registries.h"
#include "sprites/Spawning.h"
#include "sprites/SpriteLife.h"
#include "sprites/TraitBehaviour.h"
#include "sprites/Walking.h"
#include "world/Reachability.h"
#include "world/World.h"

namespace {

// Sub-steps a dead person lies on its last frame lose this much of the
// three-unit timer each.
constexpr double DieTimerFall = 1.0 / 120.0;

// Unseen this long, an idle person may slip away.
constexpr int UnseenBeforeLeaving = 400;

bool WandersWhenIdle(TraitKind t) {
    switch (t) {
        case TraitKind::NormalCitizen:
        case TraitKind::Doctor:
        case TraitKind::Exorcist:
        case TraitKind::Zombie:
        case TraitKind::Vivian:
        case TraitKind::Gamer:
        case TraitKind::Skeptic:
            return true;
        default:
            return false;
    }
}

bool LeavesUnseenWhenBored(TraitKind t) {
    return t == TraitKind::Goth || t == TraitKind::ScaredyCat || t == TraitKind::Couple;
}

void UpdateTrap(Sprite& s) {
    if (!TrapDisabled(s)) TrapTrigger(s);
    if (s.animTicks > 1) {
        s.frame += 1;
        s.animTicks = 0;
        // The firing animation runs once, then the trap rests again.
        const long end = s.type->Frame(s.animation + 1, 0);
        if (static_cast<long>(s.frame) >= end) {
            s.frame = 0;
            s.animation = 0;
        }
    }
}

// Every fourth sub-step a person's animation moves on by one frame.
// Answers false when the person is lying dead and nothing else may happen.
bool StepPersonFrame(Sprite& s) {
    const SpriteType& t = *s.type;
    if (s.animation == SpriteDie && static_cast<long>(s.frame) == static_cast<long>(t.Frame(SpriteDie + 1, 0)) - 1) {
        s.dieTimer = static_cast<float>(static_cast<double>(s.dieTimer) - DieTimerFall);
        if (s.dieTimer < 0.0f) s.removeMe = true;
        return false;
    }
    s.frame += 1;
    if (AnimationAvailable(s, s.animation)) {
        if (static_cast<long>(s.frame) >= static_cast<long>(t.Frame(s.animation + 1))) {
            s.frame = static_cast<uint32_t>(t.Frame(s.animation));
            if (s.animation == SpriteScream) {
                // The scream is over: back to walking (or running) the way
                // the person was going.
                int d = s.prevAnimation < 8 ? s.prevAnimation % 4
                                            : DirectionBetween(CellIndexAt(s.position), CellIndexAt(s.stepTo));
                if (s.running) d += 4;
                s.animation = d;
            }
        }
    } else {
        // An animation the type has no frames for (set directly by a
        // caller) shows the type's first frame rather than running off.
        s.frame = static_cast<uint32_t>(t.Frame(0, 0));
    }
    s.animTicks = 0;
    return true;
}

void UpdatePerson(Sprite& s) {
    TraitBehaviour(s);

    if (s.animTicks > 3 && !StepPersonFrame(s)) return;
    if (s.animation == SpriteScream || s.animation == SpriteDie) return;
    if (s.animation == SpriteIdle) s.idleTicks += 1;
    MoveStep(s);
}

}  // namespace

void UpdateSprite(Sprite& s) {
    AdvanceFloatingTexts(s);
    s.animTicks += 1;
    if (s.type == nullptr) return;
    if (s.IsTrap()) {
        UpdateTrap(s);
        return;
    }
    if (s.IsProp()) return;
    UpdatePerson(s);
}

void SpriteStep() {
    SpawnSchedule();

    // Walk by id rather than by iterator: a ghost hunter may destroy a trap
    // (never the sprite being updated) while the walk goes on.
    std::vector<int> leaving;
    for (auto it = AllSprites.begin(); it != AllSprites.end(); it = AllSprites.upper_bound(it->first)) {
        Sprite& s = *it->second;
        UpdateSprite(s);
        if (s.removeMe) leaving.push_back(s.id);
        if (s.IsTrap() && (static_cast<long long>(s.createdClock) + SimClock) % 300 == 0) TrapRoomCheck(s);
    }
    for (int id : leaving) {
        auto found = AllSprites.find(id);
        if (found != AllSprites.end()) RemoveSprite(found->second.get());
    }
}

void ArrivedNowhere(Sprite& s) {
    s.stepFrom = s.stepTo;
    const int w = GameWorld.Width;
    GridPos at = CellAt(s.stepTo.x, s.stepTo.y);
    if (at.col == 0 || at.col == w - 1 || at.row == 0 || at.row == w - 1) s.removeMe = true;

    SetIdle(s);
    const TraitKind trait = s.type->Trait;
    if (WandersWhenIdle(trait) && s.idleLimit != NeverWander) RequestPath(s, RandomHouseCell());

    if (s.idleTicks >= s.idleLimit) {
        const bool unseen = s.lastSeenClock < SimClock - UnseenBeforeLeaving;
        if (LeavesUnseenWhenBored(trait) && unseen) {
            s.removeMe = true;
            return;
        }
        if (s.idleTicks % 30 == 0 && !RequestPath(s, OutsideCell) && unseen) s.removeMe = true;
    }
}
