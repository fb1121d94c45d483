#pragma once
// Every kind of thing that stands in the world as a sprite: visitors and
// authorities (each with a trait), furniture, scare traps, trees, the
// player's ghost (Index -1) and the bulldozer (Index -2).
#include <map>
#include <string>
#include <vector>

#include "data/Atlas.h"
#include "data/PictureOutline.h"
#include "data/ScareModifier.h"
#include "data/Traits.h"

inline constexpr int GhostTypeIndex = -1;
inline constexpr int BulldozerTypeIndex = -2;

// A person's animations, in the order of the Frames list: each animation
// runs from Frames[a] up to (not including) Frames[a + 1].
enum PersonAnimation : int {
    AnimWalkUpLeft = 0,
    AnimWalkUpRight = 1,
    AnimWalkDownRight = 2,
    AnimWalkDownLeft = 3,
    AnimRunUpLeft = 4,
    AnimRunUpRight = 5,
    AnimRunDownRight = 6,
    AnimRunDownLeft = 7,
    AnimScream = 8,
    AnimDie = 9,
    AnimIdle = 10,
};
inline constexpr int PersonFrameListLength = 12;

struct SpriteType {
    int Index = 0;
    std::string Name;
    std::string TextureName;
    std::string JsonName;
    bool Animates = false;
    std::vector<int> Frames;  // read entries through FrameNumber()
    // Animated: half-extents of an untrimmed frame. Plain picture: full size.
    double Width = 0, Height = 0;
    float SludgeX = 0, SludgeY = 0;
    bool Prop = false;  // furniture, trap or tree rather than a person
    int PlacementType = Place1X1;
    int Cost = 0;
    int ReqEnergy = 5;
    int RepRequired = 0;
    float Health = 100;
    TraitKind Trait = TraitKind::NormalCitizen;
    int LeaveHappy = -10;
    int LeaveFear = 5;
    int LeaveScared = 20;
    int IdleNumber = 60;
    int TileSpawn = -1;
    std::map<float, int> SpritesSpawned;  // threshold -> sprite type Index
    std::string BobText = "Not much to say about them.";
    std::map<std::string, std::string> Dialog = {
        {"Fine", "I Am Fine."}, {"Feared", "I Am Filled With Fear."}, {"Scared", "I Am Scared"}};
    ScareModifierMap ScareModifiers = {{"Default", ScareModifier{"Default", 1, 1, 1}}};
    ScareModifiersOrdered ScareModifiersByScare = OrderByScare(ScareModifiers);
    // Event name ("Scream", "Die", ...) -> sound file names, in data order.
    std::map<std::string, std::vector<std::string>> Audio;

    bool IsTree = false;  // mirrors the catalogue's tree list
    bool AssetsLoaded = false;
    unsigned Texture = 0;
    AtlasFrames Atlas;
    // What each atlas frame (or the plain picture, one entry) can show;
    // empty until the picture is loaded, and then drawn whole.
    std::vector<Outline> Outlines;
    bool FromMod = false;
    std::string SourceFolder;

    bool IsPerson() const { return !Prop; }
    bool IsTrap() const { return Prop && Animates; }
    int Frame(int i, int fallback = 0) const { return FrameNumber(Frames, i, fallback); }
};
