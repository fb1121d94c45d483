#pragma once
// What a fright does to a person. A scare comes from a source (a trap's
// type or one of the ghost's scare traits) whose modifiers are matched
// against the person's own: the pair decides the health lost, the energy
// the house earns and the awareness the public gains. Frightened people
// scream and run for a corner of the map, or die of fright.
#include "data/ScareModifier.h"
#include "sprites/Sprite.h"

struct SpriteType;
struct PlayerTrait;

// The two views of a source's modifiers: by name and by Scare value.
struct ScareSource {
    const ScareModifierMap* byName = nullptr;
    const ScareModifiersOrdered* byScare = nullptr;
};
ScareSource SourceOf(const SpriteType& trapType);
ScareSource SourceOf(const PlayerTrait& trait);

// The outcome of matching: the source's modifier, then the person's.
struct ScarePair {
    ScareModifier source;
    ScareModifier person;
};

// Colours of the rising numbers.
struct TextColour {
    float red, green, blue;
};
constexpr TextColour GainColour{0.9137255f, 0.8f, 0.7254902f};       // energy a scare earned
constexpr TextColour DrainColour{0.7098039f, 0.1411765f, 0.1411765f};  // energy an authority took
constexpr TextColour AwarenessColour{0.9411765f, 0.9411765f, 0.0823529f};

// A whole number over the sprite, truncated, without a plus sign.
void AddAmountText(Sprite& s, double amount, TextColour colour);

// The source's modifiers from the strongest down: the first whose name the
// person's type also lists gives the pair. No name in common: the two
// "Default"s (a source without one counts as 1, 1, 1). A person's type
// without "Default": a pair named "FAILED" with every number 0.
ScarePair MatchModifiers(const Sprite& person, const ScareSource& source);

// Health, awareness and energy of one scare; answers the energy earned.
double ScareAmounts(Sprite& person, const ScareSource& source);

// Authorities and the aura visitors shrug traps off until something else
// has sent them running.
bool CanBeScared(const Sprite& person);

// Nobody dies of fright while the lesson's first twelve steps run.
bool LessonSparesLives();

void TrapScare(Sprite& person, const SpriteType& trapType, double x, double y);
void TraitScare(Sprite& person, const PlayerTrait& trait, double x, double y);

// Scream and run for the far corner; with no way there the person stays,
// frightened but unhurt.
void Flee(Sprite& person, double x, double y);

// Run without a scream (from the bulldozer); with no way out, death.
void RunFrom(Sprite& person, double x, double y);

// Death of fright is fifteen times as notorious as a scare.
void DieOfFright(Sprite& person, const ScareSource& source);

// Death without notoriety (the ninja's work).
void Kill(Sprite& person);

// The idiot never learns: each trap sends it running to another one.
void IdiotReaction(Sprite& person, const SpriteType& trapType, const Sprite& trap, double x, double y);

// The map corner away from (x, y): column 0 when x is at or beyond the
// person's x, else the last column; row 0 when y is at or beyond the
// person's y, else the last row.
int FleeCorner(const Sprite& person, double x, double y);

// The frame lies in the type's Die range.
bool InDieRange(const Sprite& person);
