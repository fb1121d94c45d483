/*
 * Turns one JSON member into a sprite type and enters it in the Catalogue under its Index,
 * together with its sounds. Parsing starts from the defaults of SpriteType and overwrites or
 * extends them key by key; the view of modifiers ordered by Scare is derived once at the end.
 * Storing adds where the record came from and puts a mod's type in a second list as well.
 */
#include <cstdio>

#include "data/DataCatalogue.h"
#include "data/DefinitionReaders.h"

namespace {
// Unlike the modifiers of a player trait, an unknown key here is skipped and cannot change the
// Name.
ScareModifier ParseModifier(const JsonTree& node) {
    ScareModifier modifier;
    for (const auto& [key, value] : node) {
        if (key == "Name")
            modifier.Name = value.data();
        else if (key == "Scare")
            modifier.Scare = NodeReal(value);
        else if (key == "Damage")
            modifier.Damage = NodeReal(value);
        else if (key == "Awareness")
            modifier.Awareness = NodeReal(value);
    }
    return modifier;
}
}  // namespace

SpriteType ParseSpriteType(const JsonTree& member) {
    SpriteType type;
    for (const auto& [key, value] : member) {
        if (key == "Index")
            type.Index = NodeInt(value);
        else if (key == "Name")
            type.Name = value.data();
        else if (key == "TextureName")
            type.TextureName = value.data();
        else if (key == "JsonName")
            type.JsonName = value.data();
        else if (key == "Animates")
            type.Animates = NodeBool(value);
        else if (key == "Frames")
            type.Frames = NodeInts(value);
        else if (key == "Width")
            type.Width = NodeReal(value);
        else if (key == "Height")
            type.Height = NodeReal(value);
        else if (key == "SludgeX")
            type.SludgeX = NodeFloat(value);
        else if (key == "SludgeY")
            type.SludgeY = NodeFloat(value);
        else if (key == "Prop")
            type.Prop = NodeBool(value);
        else if (key == "PlacementType") {
            // A text that is no placement code leaves the field as it was, Place1X1 unless an
            // earlier key set it.
            if (auto code = PlacementFromText(value.data()))
                type.PlacementType = *code;
            else
                std::fputs("WHAHWHAH", stdout);
        } else if (key == "Cost")
            type.Cost = NodeInt(value);
        else if (key == "ReqEnergy")
            type.ReqEnergy = NodeInt(value);
        else if (key == "RepRequired")
            type.RepRequired = NodeInt(value);
        else if (key == "Health")
            type.Health = NodeFloat(value);
        else if (key == "Trait") {
            // The condition asks whether a trait was found, not what its value is, so
            // NormalCitizen with code 0 is accepted like the others. An unknown text keeps the
            // current trait.
            if (auto trait = TraitFromText(value.data()))
                type.Trait = *trait;
            else
                std::printf("There is an undefined Trait %s\n", value.data().c_str());
        } else if (key == "LeaveHappy")
            type.LeaveHappy = NodeInt(value);
        else if (key == "LeaveFear")
            type.LeaveFear = NodeInt(value);
        else if (key == "LeaveScared")
            type.LeaveScared = NodeInt(value);
        else if (key == "IdleNumber")
            type.IdleNumber = NodeInt(value);
        else if (key == "TileSpawn")
            type.TileSpawn = NodeInt(value);
        else if (key == "SpritesSpawned") {
            type.SpritesSpawned = NodePairs(value);
        } else if (key == "BobText")
            type.BobText = value.data();
        else if (key == "Dialog") {
            // Lines are merged over the default ones: data that gives only "Fine" still leaves the
            // defaults for "Feared" and "Scared".
            for (const auto& [state, line] : value) type.Dialog[state] = line.data();
        } else if (key == "ScareModifiers") {
            for (const auto& entry : value) {
                ScareModifier modifier = ParseModifier(entry.second);
                // The table already holds a "Default" modifier of 1, 1, 1. An entry of that name
                // replaces it; other names join it.
                type.ScareModifiers[modifier.Name] = modifier;
            }
        } else if (key == "Audio") {
            for (const auto& [event, files] : value) type.Audio[event] = NodeTexts(files);
        }
    }
    // Must follow the loop, since the view built with the record knows only the default modifier.
    // Built from the finished table, it holds a name given twice once, with its last values.
    type.ScareModifiersByScare = OrderByScare(type.ScareModifiers);
    return type;
}

void ReadSpriteType(const JsonTree& member, const RecordSource& source) {
    auto type = std::make_shared<SpriteType>(ParseSpriteType(member));
    type->AssetsLoaded = false;
    type->FromMod = source.FromMod;
    type->SourceFolder = source.Folder;
    // The mod list below receives the same shared object, so a change made through one is seen
    // through the other.
    Catalogue.SpriteTypes[type->Index] = type;
    if (source.FromMod) Catalogue.ModSpriteTypes.push_back(type);

    // Freeing comes before registering: in the other order the sounds just added for this Index
    // would go too.
    CatalogueFreeSounds(type->Index);
    for (const auto& [event, files] : type->Audio)
        for (const std::string& file : files) CatalogueAddRecordSound(event, file, type->Index, source);
}
