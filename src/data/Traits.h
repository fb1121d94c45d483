#pragma once
// The closed vocabularies of the catalogue: a visitor's trait and a prop's
// footprint code, with the texts the data file writes them as.
#include <optional>
#include <string>

// Every visitor carries exactly one of these; the codes are stored in
// saves and compared by the simulation.
enum class TraitKind : int {
    NormalCitizen = 0,
    Police = 1,
    Doctor = 2,
    Goth = 3,
    Exorcist = 4,
    Reporter = 5,
    ScaredyCat = 6,
    Couple = 7,
    Zombie = 8,
    Gilda = 9,
    Hero = 10,
    Ninja = 11,
    Investigator = 12,
    Vivian = 13,
    Gamer = 14,
    Renovator = 15,
    Skeptic = 16,
    GhostHunter = 17,
    Idiot = 18,
};
inline constexpr int TraitCount = 19;

// "POLICE" -> Police; case matters, anything else is no trait.
std::optional<TraitKind> TraitFromText(const std::string& text);
// The data file's spelling of a trait ("NORMAL_CITIZEN", "POLICE", ...);
// empty for a code outside the list.
const char* TraitText(TraitKind trait);
const char* TraitText(int code);

// A prop's footprint; what each shape covers on the grid is the world's
// business, the catalogue only names it.
enum PlacementCode : int {
    Place1X1 = 1,
    Place1X1LW = 2,
    Place2X2 = 3,
    Place3X3 = 4,
    Place3X2L = 5,
    Place2X1U = 6,
    Place2X1L = 7,
    Place2X1UW = 8,
    Place3X1L = 9,
    Place3X1LWallR = 10,
    Place3X2U = 11,
    Place6X3L = 12,
    Place2X8 = 13,
};
inline constexpr int PlacementCodeCount = 13;

// "3X3" -> 4; anything else is no code.
std::optional<int> PlacementFromText(const std::string& text);
// "1X1" for 1 ... "2X8" for 13; empty for any other code.
const char* PlacementText(int code);
