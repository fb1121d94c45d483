/*
 * Keeps one flag per trait code in a growing list and converts it to and from a 32-bit mask.
 */
#include "save/IntroducedTraits.h"

#include <cstddef>

std::vector<bool> IntroducedTraits;

bool MarkTraitIntroduced(int code) {
    if (code < 0) return true;
    const size_t slot = static_cast<size_t>(code);
    // Code 5 on an empty list grows it to six entries.
    if (IntroducedTraits.size() <= slot) IntroducedTraits.resize(slot + 1, false);
    const bool before = IntroducedTraits[slot];
    IntroducedTraits[slot] = true;
    return before;
}

uint32_t PackIntroducedTraits() {
    uint32_t bits = 0;
    // Stopping at 32 also keeps the shift within the width of bits.
    for (size_t t = 0; t < IntroducedTraits.size() && t < 32; ++t)
        if (IntroducedTraits[t]) bits |= uint32_t{1} << t;
    return bits;
}

void UnpackIntroducedTraits(uint32_t bits) {
    IntroducedTraits.assign(32, false);
    for (size_t t = 0; t < 32; ++t) IntroducedTraits[t] = (bits >> t) & 1u;
}
