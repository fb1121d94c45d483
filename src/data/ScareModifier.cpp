/*
 * Copies each modifier under its Scare value; equal values stay in name order.
 */
#include "data/ScareModifier.h"

ScareModifiersOrdered OrderByScare(const ScareModifierMap& modifiers) {
    ScareModifiersOrdered ordered;
    for (const auto& [name, modifier] : modifiers) ordered.emplace(modifier.Scare, modifier);
    return ordered;
}
