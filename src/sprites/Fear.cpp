/*
 * Turns a fright into lost health, earned energy and public awareness, then into flight or death.
 * A trap, a trait or the idiot's reaction supplies a ScareSource; MatchModifiers picks one
 * modifier pair and ApplyPair books it straight into the person and the shared Energy and
 * Awareness totals. The entry points then look at the health left: those still standing ask for a
 * path away and scream, the others go to DieOfFright. The running flag set on the way feeds back
 * into CanBeScared, and the die frames keep a death from starting twice.
 */
#include "sprites/Fear.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "platform/AchievementPoints.h"
#include "sprites/Registries.h"
#include "sprites/Spawning.h"
#include "sprites/SpriteLife.h"
#include "sprites/Walking.h"
#include "tutorial/TutorialState.h"
#include "world/Reachability.h"
#include "world/World.h"

namespace {

constexpr int HealedSpan = 900;
constexpr double DeathNotoriety = 15.0;
constexpr int CoupleSearchRadius = 4;
constexpr double LoneCoupleFactor = 12.0;

const ScareModifier OneOneOne{"Default", 1.0, 1.0, 1.0};
const ScareModifier Failed{"FAILED", 0.0, 0.0, 0.0};

bool ScreamsOrDies(const Sprite& p) { return p.animation == SpriteScream || p.animation == SpriteDie; }

void PlayTypeSound(const Sprite& p, const char* event) { PlayFromSoundSet(event, p.typeIndex); }

// Each number is the product of both sides: a source Damage of 2 against a person's 1.5 takes 3
// health. Calling this twice for one scare would book it twice; the energy argument only hands
// back this scare's share.
void ApplyPair(Sprite& person, const ScarePair& pair, double& energy) {
    person.health -= pair.person.Damage * pair.source.Damage;
    Awareness += pair.person.Awareness * pair.source.Awareness;
    energy = pair.person.Scare * pair.source.Scare;
    Energy += energy;
}

// Another person of the Couple trait is enough, not one particular partner. The identity check
// keeps the person from counting as their own company.
bool PartnerNear(const Sprite& person) {
    for (const Sprite* other : PeopleNear(CellIndexAt(person.position), CoupleSearchRadius))
        if (other != &person && other->type != nullptr && other->type->Trait == TraitKind::Couple) return true;
    return false;
}

}  // namespace

// The result only points into the type's own maps, so it must not outlive the type.
ScareSource SourceOf(const SpriteType& trapType) { return {&trapType.ScareModifiers, &trapType.ScareModifiersByScare}; }
ScareSource SourceOf(const PlayerTrait& trait) { return {&trait.ScareModifiers, &trait.ScareModifiersByScare}; }

void AddAmountText(Sprite& s, double amount, TextColour colour) {
    char text[32];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(std::trunc(amount)));
    AddFloatingText(s, text, colour.red, colour.green, colour.blue);
}

ScarePair MatchModifiers(const Sprite& person, const ScareSource& source) {
    // The zeros of Failed turn the later products into zero, so callers need no separate check for
    // a person without a type.
    if (person.type == nullptr) return {Failed, Failed};
    const ScareModifierMap& own = person.type->ScareModifiers;
    if (source.byScare != nullptr) {
        for (auto it = source.byScare->rbegin(); it != source.byScare->rend(); ++it) {
            auto mine = own.find(it->second.Name);
            if (mine != own.end()) return {it->second, mine->second};
        }
    }
    auto ownDefault = own.find("Default");
    if (ownDefault == own.end()) return {Failed, Failed};
    ScareModifier sourceDefault = OneOneOne;
    if (source.byName != nullptr) {
        auto d = source.byName->find("Default");
        if (d != source.byName->end()) sourceDefault = d->second;
    }
    return {sourceDefault, ownDefault->second};
}

double ScareAmounts(Sprite& person, const ScareSource& source) {
    double energy = 0.0;
    ApplyPair(person, MatchModifiers(person, source), energy);
    return energy;
}

bool CanBeScared(const Sprite& person) {
    if (person.type == nullptr) return false;
    // These traits react to a trap only while running is set. TraitScare and RunFrom set it
    // without asking here, which is what opens them to traps.
    switch (person.type->Trait) {
        case TraitKind::Police:
        case TraitKind::Exorcist:
        case TraitKind::Reporter:
        case TraitKind::Zombie:
        case TraitKind::Vivian:
        case TraitKind::Gamer:
        case TraitKind::Renovator:
            return person.running;
        default:
            return true;
    }
}

bool LessonSparesLives() { return TutorialStep >= 1 && TutorialStep <= 12; }

bool InDieRange(const Sprite& person) {
    if (person.type == nullptr) return false;
    const long frame = static_cast<long>(person.frame);
    // The next animation's first frame is the exclusive end of the range, so the table must reach
    // that entry before it is read.
    return person.type->Frames.size() > static_cast<size_t>(SpriteDie + 1) &&
           frame >= person.type->Frame(SpriteDie) && frame < person.type->Frame(SpriteDie + 1);
}

void TrapScare(Sprite& person, const SpriteType& trapType, double x, double y) {
    if (person.IsProp() || ScreamsOrDies(person) || !CanBeScared(person)) return;
    const ScareSource source = SourceOf(trapType);
    const double energy = ScareAmounts(person, source);
    // The scare is already booked, so health may be zero or less here. The lesson or an
    // EventHealed within HealedSpan still lets the person flee, but the lost health is not given
    // back.
    if (person.health > 0.0 || LessonSparesLives() || EventWithin(person, EventHealed, HealedSpan)) {
        AddAmountText(person, energy, GainColour);
        Flee(person, x, y);
    } else {
        DieOfFright(person, source);
    }
}

// Unlike TrapScare, this asks neither CanBeScared nor about a recent EventHealed. Having no path
// to the corner is fatal here, while Flee only falls back to idling.
void TraitScare(Sprite& person, const PlayerTrait& trait, double x, double y) {
    const ScareSource source = SourceOf(trait);
    double energy = 0.0;
    ApplyPair(person, MatchModifiers(person, source), energy);
    CountTraitScare(person.type != nullptr ? static_cast<int>(person.type->Trait) : 0);

    if (person.health <= 0.0 && !LessonSparesLives()) {
        DieOfFright(person, source);
        return;
    }

    double shown = energy;
    if (person.type != nullptr && person.type->Trait == TraitKind::Couple && !PartnerNear(person)) {
        // Alone, a frightened newlywed is worth twelve.
        Energy += (LoneCoupleFactor - 1.0) * energy;
        shown = LoneCoupleFactor * energy;
    }
    AddAmountText(person, shown, GainColour);

    const int goal = FleeCorner(person, x, y);
    if (PathFromTo(person, CellIndexAt(person.position), goal)) {
        person.prevAnimation = person.animation;
        person.running = true;
        SetAnimation(person, SpriteScream);
        PlayTypeSound(person, "Scream");
    } else {
        DieOfFright(person, source);
    }
}

void Flee(Sprite& person, double x, double y) {
    if (person.IsProp() || ScreamsOrDies(person)) return;
    if (RequestPath(person, FleeCorner(person, x, y))) {
        person.running = true;
        SetAnimation(person, SpriteScream);
        PlayTypeSound(person, "Scream");
    } else {
        SetIdle(person);
    }
}

void RunFrom(Sprite& person, double x, double y) {
    person.running = true;
    if (!PathFromTo(person, CellIndexAt(person.position), FleeCorner(person, x, y))) Kill(person);
}

void DieOfFright(Sprite& person, const ScareSource& source) {
    const ScarePair pair = MatchModifiers(person, source);
    // This comes on top of the single share ApplyPair booked for the same pair: with a product of
    // 2, the scare adds 2 and the death another 30.
    Awareness += pair.person.Awareness * pair.source.Awareness * DeathNotoriety;
    if (InDieRange(person)) return;
    PlayTypeSound(person, "Die");
    SetAnimation(person, SpriteDie);
}

void Kill(Sprite& person) {
    if (InDieRange(person)) return;
    PlayTypeSound(person, "Die");
    // Jumping to the first die frame lets a second call find the person in the die range and
    // return early. A type with too few frames gets only the sound.
    if (person.type != nullptr && person.type->Frames.size() >= static_cast<size_t>(SpriteDie + 2)) {
        person.prevAnimation = person.animation;
        person.animation = SpriteDie;
        person.frame = static_cast<uint32_t>(person.type->Frame(SpriteDie));
    }
}

void IdiotReaction(Sprite& person, const SpriteType& trapType, const Sprite& trap, double x, double y) {
    if (person.IsProp() || ScreamsOrDies(person)) return;
    if (AnimatedProps.size() <= 1) {
        TrapScare(person, trapType, x, y);
        return;
    }
    // The set is cut down to one id below, so the same trap does nothing while it is still the one
    // recorded. That happens before the path is sought, so a try that ends in idling counts too.
    if (!person.scaredBy.empty() && *person.scaredBy.begin() == trap.id) return;

    person.scaredBy.clear();
    person.scaredBy.insert(trap.id);
    const Sprite* next = nullptr;
    // Draws again while the pick is the trap itself. With that trap as the single entry this would
    // never end, which the size check above rules out.
    do {
        auto it = AnimatedProps.begin();
        std::advance(it, static_cast<long>(static_cast<size_t>(std::rand()) % AnimatedProps.size()));
        next = it->second;
    } while (next == &trap);

    const int side = FreeSide(CellIndexAt(next->position));
    // Nothing has been booked yet, so without a free side or a path the person loses no health and
    // the house earns nothing.
    if (side < 0 || !RequestPath(person, side)) {
        SetIdle(person);
        return;
    }
    person.running = true;
    SetAnimation(person, SpriteScream);
    const ScareSource source = SourceOf(trapType);
    const double energy = ScareAmounts(person, source);
    if (person.health > 0.0 || LessonSparesLives() || EventWithin(person, EventHealed, HealedSpan)) {
        AddAmountText(person, energy, GainColour);
        PlayTypeSound(person, "Scream");
    } else {
        DieOfFright(person, source);
    }
}

int FleeCorner(const Sprite& person, double x, double y) {
    // The width serves for the rows as well, which relies on a square grid. At width 128, a larger
    // x and a smaller y than the person's give column 0 and row 127, cell 16256.
    const int w = GameWorld.Width > 0 ? GameWorld.Width : GridSize;
    const int col = x >= person.position.x ? 0 : w - 1;
    const int row = y >= person.position.y ? 0 : w - 1;
    return row * w + col;
}
