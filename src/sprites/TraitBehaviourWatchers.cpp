// Reporters, Gilda, investigators, skeptics and ghost hunters: the visitors
// who tell the world about the house, and the hunters who take its traps
// apart.
#include <vector>

#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "sprites/Registries.h"
#include "sprites/SpriteLife.h"
#include "sprites/TraitBehaviourParts.h"
#include "world/Reachability.h"

namespace traits {

namespace {
constexpr int ScanRound = 15;
constexpr int ScanPhase = 8;
}  // namespace

void Reporter(Sprite& p) {
    if (!Active(p) || !InHouse(p)) return;
    Announce(p);
    RaiseAwareness(p, Catalogue.Constants.ReporterDrain);
    Say("REPORTER_IN_THE_HOUSE");
}

void Gilda(Sprite& p) {
    // A celebrity medium is news wherever she stands.
    if (!Active(p)) return;
    Announce(p);
    RaiseAwareness(p, static_cast<double>(Catalogue.Constants.GildaDrain));
    Say("GILDA_IN_HOUSE");
}

void Investigator(Sprite& p) {
    if (Active(p) && InHouse(p)) Awareness += Catalogue.Constants.InvestigatorDrain;
}

void Skeptic(Sprite& p) {
    if (Active(p) && InHouse(p)) Awareness += Catalogue.Constants.SkepticDrain;
}

void GhostHunter(Sprite& p) {
    if (!Active(p) || !InHouse(p)) return;
    const TraitConstants& k = Catalogue.Constants;
    Announce(p);
    RaiseAwareness(p, k.GhostHunterDrain);
    Say("GHOSTHUNTER_IN_THE_HOUSE");
    if (!Every(ScanRound, ScanPhase)) return;

    // A scan takes GhostHunterKillTime; the first round after that finds
    // the trap still there and destroys it. A scan gone stale (the hunter
    // wandered off) starts over.
    for (Sprite* trap : AnimatedPropsNear(CellOf(p), k.GhostHunterKillArea)) {
        const int since = TimeSinceEvent(*trap, EventHunted);
        if (since == 0 || since > 2 * k.GhostHunterKillTime) {
            RecordEvent(*trap, EventHunted);
        } else if (since > k.GhostHunterKillTime) {
            RemoveSprite(trap);
        }
    }
}

}  // namespace traits
