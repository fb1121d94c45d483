#pragma once
// What the world's frame preparation hands to its drawing: the grid's two
// static vertex arrays, the square around the view and its floor runs, and
// where each door's quad sits in the frame's vertex stream.
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

#include "world/WorldGeometry.h"

struct Door;

// The wall pictures of RowWalls, and of ColWalls.
using WallPictureSet = std::pair<std::vector<unsigned>, std::vector<unsigned>>;

struct WorldDrawState {
    unsigned floorArray = 0, floorBuffer = 0;      // rectangles
    unsigned diamondArray = 0, diamondBuffer = 0;  // the same floors as diamonds
    unsigned wallArray = 0, wallBuffer = 0;
    std::vector<float> wallVertices;  // what the wall array holds (the wall stencil reads it)
    bool wallArrayBuilt = false;
    WallPictureSet wallPictures;        // what the walls were cut for
    WallBand rowWallBand, colWallBand;  // and the bands they were cut to
    int gridWidth = 0, gridHeight = 0;  // the grid the static buffers were built for
    // How often those were built, ahead of a game or on its first frame.
    int gridBuilds = 0, wallBuilds = 0;
    ViewSquare square;
    VisibleRuns runs;
    // Each door's first vertex of its 8-vertex quad, with the stream it was
    // written to: the entries stay from frame to frame (a busy house has
    // doors by the hundred), and one of an older stream means no quad.
    struct DoorQuad {
        int first = -1;
        uint32_t generation = 0;
    };
    std::unordered_map<const Door*, DoorQuad> doorQuads;
    // Preparations that found the world edited (tiles, walls, doors, props'
    // footprints, reachability): the drawing reads the cells as it goes.
    uint32_t editsSeen = 0;
};

extern WorldDrawState WorldDrawing;

// The door's quad in this frame's stream, or -1.
int DoorQuadFirst(const Door& door);
