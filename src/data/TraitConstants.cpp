/*
 * Sets and reads the numeric fields of TraitConstants by text name. One table ties each name to a
 * conversion kind and a function that finds the field in a given object; ApplyMetaValue and
 * TraitConstantByName both look names up there and then switch on the kind, so a row added to the
 * table serves both directions.
 */
#include "data/TraitConstants.h"

#include <cmath>
#include <limits>

#include "data/JsonValues.h"

namespace {
// Truncates toward zero and keeps the result inside int, so a huge or
// non-numeric purse never becomes undefined behaviour.
int TruncateToInt(double value) {
    // NaN must be caught first, since each comparison below is false for it and the cast would
    // then be undefined.
    if (std::isnan(value)) return 0;
    if (value >= double(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (value <= double(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    // Drops the fraction: 12.9 gives 12 and -12.9 gives -12.
    return int(std::trunc(value));
}

// Says both how the text is converted and what type the field has. Int and TruncatedInt both store
// an int but read text differently: "1e3" gives 1 through Int, as atoi stops at the letter, and
// 1000 through TruncatedInt.
enum class Kind { Int, Real, Float, TruncatedInt, Drain };

struct MetaKey {
    const char* name;
    Kind kind;
    // Returns the field's address without its type, so kind must match the member's real type; the
    // compiler cannot check the casts made from it.
    void* (*field)(TraitConstants&);
};

// The lambda captures nothing, which lets it convert to the plain function pointer in MetaKey.
#define META_FIELD(member) [](TraitConstants& c) -> void* { return &c.member; }

const MetaKey MetaKeys[] = {
    {"CoupleRadius", Kind::Int, META_FIELD(CoupleRadius)},
    {"CoupleBoost", Kind::Real, META_FIELD(CoupleBoost)},
    {"DoctorRadius", Kind::Int, META_FIELD(DoctorRadius)},
    {"ExorcistDrain", Kind::Real, META_FIELD(ExorcistDrain)},
    {"GamerRadius", Kind::Int, META_FIELD(GamerRadius)},
    {"GhostHunterDrain", Kind::Real, META_FIELD(GhostHunterDrain)},
    {"GhostHunterKillArea", Kind::Int, META_FIELD(GhostHunterKillArea)},
    {"GhostHunterKillTime", Kind::Int, META_FIELD(GhostHunterKillTime)},
    {"GildaDrain", Kind::Float, META_FIELD(GildaDrain)},
    {"InvestigatorDrain", Kind::Real, META_FIELD(InvestigatorDrain)},
    {"NinjaRadius", Kind::Int, META_FIELD(NinjaRadius)},
    {"NinjaKillTime", Kind::Int, META_FIELD(NinjaKillTime)},
    {"NinjaRepGain", Kind::Real, META_FIELD(NinjaRepGain)},
    {"PoliceDrain", Kind::Real, META_FIELD(PoliceDrain)},
    {"PoliceRadius", Kind::Int, META_FIELD(PoliceRadius)},
    {"SkepticDrain", Kind::Real, META_FIELD(SkepticDrain)},
    {"RenovatorRadius", Kind::Int, META_FIELD(RenovatorRadius)},
    {"ReporterDrain", Kind::Real, META_FIELD(ReporterDrain)},
    {"VivianRadius", Kind::Int, META_FIELD(VivianRadius)},
    {"ZombieRadius", Kind::Int, META_FIELD(ZombieRadius)},
    {"StartingEnergy", Kind::TruncatedInt, META_FIELD(StartingEnergy)},
    {"ReputationBuffer", Kind::TruncatedInt, META_FIELD(ReputationBuffer)},
    {"ReputationDrain", Kind::Drain, META_FIELD(ReputationDrain)},
    {"TUT_TEENAGER_A", Kind::Int, META_FIELD(TutTeenagerA)},
    {"TUT_TEENAGER_B", Kind::Int, META_FIELD(TutTeenagerB)},
    {"TUT_EXORCIST", Kind::Int, META_FIELD(TutExorcist)},
    {"TUT_POLICE", Kind::Int, META_FIELD(TutPolice)},
    {"CostToAwareness", Kind::Real, META_FIELD(CostToAwareness)},
};

#undef META_FIELD

// Exact, case-sensitive search from the top; the returned pointer stays valid because the table is
// static.
const MetaKey* FindMetaKey(const std::string& name) {
    for (const MetaKey& key : MetaKeys)
        if (name == key.name) return &key;
    return nullptr;
}
}  // namespace

bool ApplyMetaValue(TraitConstants& constants, const std::string& name, const std::string& text) {
    const MetaKey* key = FindMetaKey(name);
    // An unknown name changes nothing, and the false result lets the caller tell.
    if (!key) return false;
    void* field = key->field(constants);
    switch (key->kind) {
        case Kind::Int:
            *static_cast<int*>(field) = TextToInt(text);
            break;
        case Kind::Real:
            *static_cast<double*>(field) = TextToReal(text);
            break;
        case Kind::Float:
            *static_cast<float*>(field) = float(TextToReal(text));
            break;
        case Kind::TruncatedInt:
            *static_cast<int*>(field) = TruncateToInt(TextToReal(text));
            break;
        case Kind::Drain:
            // Sets the running value along with the base one, so applying this name also discards
            // any change made to CurrentReputationDrain.
            constants.ReputationDrain = TextToReal(text);
            constants.CurrentReputationDrain = constants.ReputationDrain;
            break;
    }
    return true;
}

// Leaves value untouched when the name is unknown, so the result must be tested before value is
// used.
bool TraitConstantByName(const TraitConstants& constants, const std::string& name, double& value) {
    const MetaKey* key = FindMetaKey(name);
    if (!key) return false;
    // The accessors take a non-const object; the cast only obtains an address, and the field is
    // just read below.
    void* field = key->field(const_cast<TraitConstants&>(constants));
    switch (key->kind) {
        case Kind::Int:
        // Reads back what was stored, not the original text: a TruncatedInt set from "12.9"
        // returns 12.
        case Kind::TruncatedInt:
            value = *static_cast<int*>(field);
            break;
        case Kind::Float:
            value = *static_cast<float*>(field);
            break;
        case Kind::Real:
        // Gives the base ReputationDrain, not the current one.
        case Kind::Drain:
            value = *static_cast<double*>(field);
            break;
    }
    return true;
}
