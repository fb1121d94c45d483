/*
 * Keeps one process-wide map from names to codes, filled on first use and extended by each lookup
 * of a name it lacks.
 */
#include "data/PropertyNames.h"

#include <unordered_map>

namespace {
std::unordered_map<std::string, PropertyCode>& Table() {
    static std::unordered_map<std::string, PropertyCode> table;
    return table;
}
}  // namespace

void EnsurePropertyNames() {
    auto& table = Table();
    if (!table.empty()) return;
    // Position is the code, so this list must follow the order of PropertyCode exactly; "Name" is
    // 0 and "BobText" is 22.
    static const char* const names[] = {
        "Name",       "Index",   "EnergyReq",      "Radius", "RepRequired",
        "IconOffset", "Audio",   "ScareModifiers", "Damage", "Awareness",
        "Scare",      "Reload",  "SpecialFactor",  "frame",  "spriteSourceSize",
        "sourceSize", "trimmed", "rotated",        "x",      "y",
        "w",          "h",       "BobText",
    };
    for (int code = 0; code <= PropBobText; ++code) table.emplace(names[code], PropertyCode(code));
}

PropertyCode LookupPropertyName(const std::string& name) {
    // Must come before the emplace: an unknown name entered first would make the table non-empty,
    // and the known names would then never be added.
    EnsurePropertyNames();
    // emplace leaves an existing entry alone and returns it, so known names keep their code.
    return Table().emplace(name, PropName).first->second;
}

size_t PropertyNameCount() { return Table().size(); }
