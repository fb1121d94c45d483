#pragma once
// How strongly a scare source frightens a kind of visitor. Traps, player
// traits and people each carry a table of these keyed by Name; a scare is
// settled by matching the source's table against the person's.
#include <map>
#include <string>

struct ScareModifier {
    std::string Name;
    double Scare = 1.0;
    double Damage = 1.0;
    double Awareness = 1.0;
};

// The table by name, and the same modifiers ordered by Scare (several may
// share a value). A scare walks the second view from the strongest down.
using ScareModifierMap = std::map<std::string, ScareModifier>;
using ScareModifiersOrdered = std::multimap<double, ScareModifier>;

// Rebuilds the Scare-ordered view from the table by name.
ScareModifiersOrdered OrderByScare(const ScareModifierMap& modifiers);
