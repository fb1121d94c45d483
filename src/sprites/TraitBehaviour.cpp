/*
 * Sends a person to the handler of its trait and supplies the helpers those handlers share. The
 * helpers decide whether a person may act, where it stands and whether its turn has come, and they
 * change the global Energy and Awareness. Costs and gains apply on each call, while the text over
 * the person appears only every 60 sub-steps.
 */
#include "sprites/TraitBehaviour.h"

#include <algorithm>

#include "app/LoopState.h"
#include "data/SpriteType.h"
#include "haunting/EconomyState.h"
#include "sprites/Fear.h"
#include "sprites/SpriteLife.h"
#include "sprites/TraitBehaviourParts.h"
#include "ui/Messages.h"
#include "ui/Phrases.h"
#include "world/World.h"

namespace {
AnnounceHook Announcer = nullptr;
constexpr double MessageForEver = 2147483647.0;
constexpr double MinimumDrain = 0.25;
constexpr int ShownEvery = 60;
}  // namespace

void SetAnnounceHook(AnnounceHook hook) { Announcer = hook; }

void Announce(const Sprite& sprite) {
    if (Announcer != nullptr) Announcer(sprite);
}

namespace traits {

// A screaming person still counts as active; only dying and running stop a trait.
bool Active(const Sprite& p) { return p.animation != SpriteDie && !p.running; }

int CellOf(const Sprite& p) { return CellIndexAt(p.position); }

bool InHouse(const Sprite& p) {
    const int cell = CellOf(p);
    // The cell is checked first because CellIndexAt gives -1 off the grid, which is no index for
    // CellRef.
    return cell >= 0 && CellRef(cell).Tile > 2;
}

// The phase shifts the turn, so that periodic work need not all fall on one sub-step: n = 60 with
// phase 11 is true at clocks 49, 109 and so on. An n of zero or less never comes due, which also
// avoids dividing by zero.
bool Every(int n, int phase) {
    if (n <= 0) return false;
    return (static_cast<long long>(SimClock) + phase) % n == 0;
}

void Say(const char* phraseKey) { ShowMessageAtTop(LookupPhrase(phraseKey), MessageForEver); }

void DrainEnergy(Sprite& p, double rate) {
    // The drain is a share of the present energy but at least 0.25: a rate of 0.0001 on 1000
    // energy would be 0.1 and is raised to 0.25, shown as -15 for 60 sub-steps.
    const double d = std::max(MinimumDrain, rate * Energy);
    if (Every(ShownEvery)) AddAmountText(p, d * -ShownEvery, DrainColour);
    Energy -= d;
}

void RaiseAwareness(Sprite& p, double share) {
    const double a = share * GameWorld.PropValue;
    Awareness += a;
    if (Every(ShownEvery)) AddAmountText(p, a * ShownEvery, AwarenessColour);
}

}  // namespace traits

void TraitBehaviour(Sprite& person) {
    if (person.type == nullptr) return;
    using namespace traits;
    switch (person.type->Trait) {
        case TraitKind::Police: Police(person); break;
        case TraitKind::Doctor: Doctor(person); break;
        case TraitKind::Exorcist: Exorcist(person); break;
        case TraitKind::Reporter: Reporter(person); break;
        case TraitKind::Zombie: Zombie(person); break;
        case TraitKind::Gilda: Gilda(person); break;
        case TraitKind::Ninja: Ninja(person); break;
        case TraitKind::Investigator: Investigator(person); break;
        case TraitKind::Vivian: Vivian(person); break;
        case TraitKind::Gamer: Gamer(person); break;
        case TraitKind::Renovator: Renovator(person); break;
        case TraitKind::Skeptic: Skeptic(person); break;
        case TraitKind::GhostHunter: GhostHunter(person); break;
        default: break;  // ordinary visitors, goths, scaredy cats, couples, heroes, idiots
    }
}
