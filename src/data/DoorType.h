#pragma once
// A door kind the player sets into walls, drawn from its own atlas.
#include <string>
#include <vector>

#include "data/Atlas.h"

struct DoorType {
    std::string Name;
    int Index = 0;
    bool TwoByTwo = false;  // "PlacementType": "2X2"
    std::string TextureName;
    std::string JsonName;
    std::string BrainName;
    double Width = 0;   // half-width of the drawn door, world units
    double Height = 0;  // half-height
    bool Animates = false;
    bool Prop = false;
    // [0] closed and [1] open on a ColWall edge, [2] closed and [3] open on
    // a RowWall edge. Read it through ColClosedFrame() and friends.
    std::vector<int> Frames;
    float SludgeX_L = 0, SludgeY_L = 0;  // drawing offset on a ColWall edge
    float SludgeX_R = 0, SludgeY_R = 0;  // drawing offset on a RowWall edge

    AtlasFrames Atlas;
    unsigned Texture = 0;
    bool AssetsLoaded = false;
    bool FromMod = false;
    std::string SourceFolder;

    int ColClosedFrame() const { return FrameNumber(Frames, 0); }
    int ColOpenFrame() const { return FrameNumber(Frames, 1, ColClosedFrame()); }
    int RowClosedFrame() const { return FrameNumber(Frames, 2); }
    int RowOpenFrame() const { return FrameNumber(Frames, 3, RowClosedFrame()); }
};
