// Police, exorcists and doctors: the visitors who work on the house and on
// the people in it rather than on its reputation.
#include "app/LoopState.h"
#include "data/DataCatalogue.h"
#include "sprites/SpriteLife.h"
#include "sprites/TraitBehaviourParts.h"
#include "sprites/Walking.h"
#include "tutorial/TutorialState.h"
#include "world/Reachability.h"

namespace traits {

namespace {
constexpr int EvictionRound = 15;
constexpr int EvictionMemory = 9000;  // once sent home, left alone for two and a half minutes
constexpr int HealingRound = 60;
constexpr int HealingPhase = 7;
}  // namespace

void Police(Sprite& p) {
    // During the lesson the officer only walks about.
    if (!Active(p) || TutorialStep != 0) return;
    const TraitConstants& k = Catalogue.Constants;
    Say("POLICE_IN_THE_HOUSE");
    Announce(p);
    // Police drain the house wherever they stand, inside or out.
    DrainEnergy(p, k.PoliceDrain);
    if (!Every(EvictionRound)) return;
    for (Sprite* other : PeopleNear(CellOf(p), k.PoliceRadius)) {
        if (other == &p || other->animation == SpriteDie) continue;
        if (EventWithin(*other, EventEvicted, EvictionMemory)) continue;
        RequestPath(*other, OutsideCell);
        RecordEvent(*other, EventEvicted);
    }
}

void Doctor(Sprite& p) {
    if (p.animation == SpriteDie || !Every(HealingRound, HealingPhase)) return;
    for (Sprite* other : PeopleNear(CellOf(p), Catalogue.Constants.DoctorRadius))
        if (other->type != nullptr && other->type->Trait != TraitKind::Doctor) RecordEvent(*other, EventHealed);
}

void Exorcist(Sprite& p) {
    // Outside the walls an exorcist is just another walker.
    if (!Active(p) || !InHouse(p)) return;
    Announce(p);
    DrainEnergy(p, Catalogue.Constants.ExorcistDrain);
    Say("EXORCIST_IN_THE_HOUSE");
}

}  // namespace traits
