/*
 * Translates catalogue texts to trait and placement codes by linear search, and codes back to
 * texts by indexing. An entry's position in its table is its meaning, so reordering a table
 * changes what every code stands for.
 */
#include "data/Traits.h"

namespace {
const char* const TraitTexts[TraitCount] = {
    "NORMAL_CITIZEN", "POLICE",    "DOCTOR",  "GOTH",        "EXORCIST", "REPORTER",     "SCAREDYCAT",
    "COUPLE",         "ZOMBIE",    "GILDA",   "HERO",        "NINJA",    "INVESTIGATOR", "VIVIAN",
    "GAMER",          "RENOVATOR", "SKEPTIC", "GHOSTHUNTER", "IDIOT",
};

// Codes start at 1 but the table at 0: "2X2" sits at index 2, so it reads as code 3.
const char* const PlacementTexts[PlacementCodeCount] = {
    "1X1", "1X1LW", "2X2", "3X3", "3X2L", "2X1U", "2X1L", "2X1UW", "3X1L", "3X1LWallR", "3X2U", "6X3L", "2X8",
};
}  // namespace

std::optional<TraitKind> TraitFromText(const std::string& text) {
    for (int code = 0; code < TraitCount; ++code)
        if (text == TraitTexts[code]) return TraitKind(code);
    return std::nullopt;
}

const char* TraitText(int code) { return code >= 0 && code < TraitCount ? TraitTexts[code] : ""; }

const char* TraitText(TraitKind trait) { return TraitText(int(trait)); }

std::optional<int> PlacementFromText(const std::string& text) {
    for (int i = 0; i < PlacementCodeCount; ++i)
        if (text == PlacementTexts[i]) return i + 1;
    return std::nullopt;
}

const char* PlacementText(int code) { return code >= 1 && code <= PlacementCodeCount ? PlacementTexts[code - 1] : ""; }
