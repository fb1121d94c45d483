/*
 * Turns JSON members of the data file into player traits and reputation levels and stores them in
 * the shared Catalogue. The Parse functions start from a record's defaults and overwrite what the
 * member gives, so a key that is absent keeps its default. The Read functions then place the
 * result: traits in a table at their Index, levels in a map under their number, where a later
 * record with the same number replaces the earlier one whole. A trait also registers its sounds on
 * the way.
 */
#include <cstdio>

#include "data/DataCatalogue.h"
#include "data/DefinitionReaders.h"
#include "data/PropertyNames.h"

namespace {
// Inside a trait everything goes through the shared name table, so an
// unexpected key inside a modifier also renames it.
ScareModifier ParseTraitModifier(const JsonTree& node) {
    // The three factors start at 1.0, so a modifier that gives only Scare leaves Damage and
    // Awareness neutral.
    ScareModifier modifier;
    for (const auto& [key, value] : node) {
        switch (LookupPropertyName(key)) {
            case PropName:
                modifier.Name = value.data();
                break;
            case PropScare:
                modifier.Scare = NodeReal(value);
                break;
            case PropDamage:
                modifier.Damage = NodeReal(value);
                break;
            case PropAwareness:
                modifier.Awareness = NodeReal(value);
                break;
            default:
                break;
        }
    }
    return modifier;
}
}  // namespace

// Keys may come in any order, because no case reads what another has set. A plain value given
// twice keeps the last one, while modifiers and sound files accumulate.
PlayerTrait ParsePlayerTrait(const JsonTree& member) {
    PlayerTrait trait;
    for (const auto& [key, value] : member) {
        switch (LookupPropertyName(key)) {
            case PropName:
                trait.Name = value.data();
                break;
            case PropIndex:
                trait.Index = NodeInt(value);
                break;
            case PropEnergyReq:
                trait.EnergyReq = NodeInt(value);
                break;
            case PropRadius:
                trait.Radius = NodeInt(value);
                break;
            case PropRepRequired:
                trait.RepRequired = NodeInt(value);
                break;
            case PropIconOffset:
                trait.IconOffset = NodeInt(value);
                break;
            case PropReload:
                trait.Reload = NodeInt(value);
                break;
            case PropSpecialFactor:
                trait.SpecialFactor = value.data() == "2X2" ? 1 : 2;
                break;
            case PropBobText:
                trait.BobText = value.data();
                break;
            case PropScareModifiers:
                for (const auto& entry : value) {
                    ScareModifier modifier = ParseTraitModifier(entry.second);
                    // The table by name keeps only the last modifier of a name. Two entries called
                    // "Default" with Scare 1 and 3 leave one entry here, with Scare 3, but two in
                    // the ordered view, under 1 and under 3.
                    trait.ScareModifiers[modifier.Name] = modifier;
                    // Each modifier joins the Scare-ordered view as it is
                    // read: one given twice under a name is there twice.
                    trait.ScareModifiersByScare.emplace(modifier.Scare, modifier);
                }
                break;
            case PropAudio:
                for (const std::string& file : NodeTexts(value)) trait.Audio.insert(file);
                break;
            default:
                break;
        }
    }
    return trait;
}

void ReadPlayerTrait(const JsonTree& member, const RecordSource& source) {
    PlayerTrait trait = ParsePlayerTrait(member);
    // This check has to come before the sounds and the table are touched, so a refused record
    // leaves both as they were. A negative Index cast to size_t would become a huge number and the
    // growing loop below would run until memory is gone; the upper limit bounds that growth too.
    if (trait.Index < 0 || trait.Index > MaxPlayerTraitIndex) {
        std::fprintf(stderr, "The player trait %s has an Index (%d) the table cannot hold\n", trait.Name.c_str(),
                     trait.Index);
        return;
    }
    for (const std::string& file : trait.Audio) CatalogueAddRecordSound(trait.Name, file, -1, source);

    // The table grows with copies of this record until its Index fits; later
    // entries overwrite the copies in the gap.
    auto& table = Catalogue.PlayerTraits;
    while (table.size() < size_t(trait.Index) + 1) table.push_back(trait);
    // With 2 entries and Index 4 the loop adds three copies, at 2, 3 and 4, and this line changes
    // nothing. With 6 entries the loop adds none, and this line is what replaces slot 4.
    table[size_t(trait.Index)] = trait;
}

// The level number comes from the member's own name, not from a key inside it. Keys are compared
// directly here, so an unknown one is skipped and never enters the shared name table. LowEnergy
// and MidEnergy are read as whole numbers and then widened to double.
RepLevel ParseRepLevel(const std::string& memberName, const JsonTree& member) {
    RepLevel level;
    level.Level = TextToInt(memberName);
    for (const auto& [key, value] : member) {
        if (key == "RequireMent")
            level.RequireMent = NodeInt(value);
        else if (key == "Influence")
            level.Influence = NodeInt(value);
        else if (key == "BobText")
            level.BobText = value.data();
        else if (key == "InfoText")
            level.InfoText = value.data();
        else if (key == "SpawningInWoods")
            level.SpawningInWoods = NodeInt(value);
        else if (key == "WoodsSpawn")
            level.WoodsSpawn = NodePairs(value);
        else if (key == "NumberBadGuy")
            level.NumberBadGuy = NodeInt(value);
        else if (key == "MaxBadGuy")
            level.MaxBadGuy = NodeInt(value);
        else if (key == "BadSpawn")
            level.BadSpawn = NodePairs(value);
        else if (key == "NumberAuthorities")
            level.NumberAuthorities = NodeInt(value);
        else if (key == "MaxAuthGuy")
            level.MaxAuthGuy = NodeInt(value);
        else if (key == "Authorities")
            level.Authorities = NodePairs(value);
        else if (key == "EnergyDrain")
            level.EnergyDrain = NodeReal(value);
        else if (key == "LowEnergy")
            level.LowEnergy = double(NodeInt(value));
        else if (key == "MidEnergy")
            level.MidEnergy = double(NodeInt(value));
    }
    return level;
}

void ReadRepLevel(const std::string& memberName, const JsonTree& member) {
    RepLevel level = ParseRepLevel(memberName, member);
    Catalogue.RepLevels[level.Level] = level;
}
