#pragma once
// The world's picture makers: floors, walls, people, the ghost, traps,
// doors, the bulldozer, furniture and trees. Each family keeps a table from
// picture name to the function that draws it, so the catalogue decides what
// exists and a name nobody can draw shows up as a listed gap.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/Toolkit.h"
#include "world/AtlasPacker.h"
#include "world/Iso.h"
#include "world/WorldCatalogue.h"

namespace assetgen::world {

// ---- floors and walls (Floors.cpp, Walls.cpp)

// Floor pictures are the cell's diamond filling the whole image.
constexpr int kFloorW = 256, kFloorH = 129;
// Wall pictures fill the 10 x 24.9 unit wall quads.
constexpr int kWallW = 128, kWallH = 319;

using FloorPainter = std::function<void(tk::Canvas&)>;
const std::map<std::string, FloorPainter>& FloorTable();

enum class WallSide { Left, Right };  // Left: RowWall edges, Right: ColWall edges
// Draws the wall picture of a material for one side.
void DrawWallPicture(tk::Canvas& c, const std::string& material, WallSide side);

// Where a wall lies in a picture: image point = origin + t * dt + z * dz for
// t along the edge (0 at its left end, 1 at its right end) and z in world
// units above the floor line. Doors use the same walls around their openings.
struct WallFrame {
    WallSide side = WallSide::Left;
    tk::Pt origin, dt, dz;
    tk::Pt At(double t, double z) const { return {origin.x + t * dt.x + z * dz.x, origin.y + t * dt.y + z * dz.y}; }
};
// The frame of an edge in a view anchored on the centre of the cell owning
// it (Left: the cell's lower-right edge, Right: its lower-left edge).
WallFrame EdgeFrame(const IsoView& iso, WallSide side);
// How high the painted face of every wall is; the cap sits on top of it.
constexpr double kWallFace = 18.85;
constexpr double kWallCap = 0.9;
// Paints a stretch of wall (t0..t1) of the named material, face and cap,
// into a canvas; a `hole` in (t, z) is left open (doorways). Unknown
// material names throw.
struct WallHole {
    double t0 = 0, t1 = 0, z1 = 0;  // open from the floor up to z1
};
void PaintWall(tk::Canvas& c, const WallFrame& wf, const std::string& material, double t0, double t1,
               const WallHole* hole = nullptr);
bool HasWallMaterial(const std::string& material);

// ---- solids drawn in the iso projection (Solids.cpp)

struct Look {
    tk::Color base;
    double outline = 2;  // px
};
// An upright box from lo to hi (cell units on the ground, world units up):
// top, lower-left and lower-right faces, lit from the upper left.
void IsoBox(cairo_t* cr, const IsoView& iso, V3 lo, V3 hi, const tk::Color& base, double outline);
// Polygon in 3D, filled flat and outlined.
void IsoFace(cairo_t* cr, const IsoView& iso, const std::vector<V3>& pts, const tk::Color& c, double outline);
// Upright cylinder (ellipse on the ground) centred at (u, v).
void IsoCylinder(cairo_t* cr, const IsoView& iso, double u, double v, double z0, double z1, double radius,
                 const tk::Color& base, double outline);
// Soft shadow pooled on the floor under a footprint.
void IsoFloorShadow(cairo_t* cr, const IsoView& iso, double u0, double v0, double u1, double v1, double alpha);
// The outline width for world pictures at a given scale (px per world unit).
inline double WorldOutline(double scale) { return std::max(1.5, scale * 0.16); }
// A deterministic seed from a name, so every picture has its own scatter.
std::uint64_t SeedOf(const std::string& name);

// ---- animated sprites

// Everything a sprite drawer needs to fit its pictures to the catalogue
// entry: the untrimmed frame size, the scale and where the sprite's anchor
// (its cell centre) lands in the frame.
struct SpriteFrameGeometry {
    int frameW = 0, frameH = 0;
    double scale = 1;
    double anchorX = 0, anchorY = 0;  // image px of the sprite position
    IsoView Iso() const { return {scale, anchorX, anchorY}; }
};
SpriteFrameGeometry FrameGeometryFor(const SpriteEntry& e, double scale);

// Frame counts per animation taken from a Frames list: entry a runs from
// Frames[a] to Frames[a + 1]; the total is the last entry.
std::vector<int> AnimationLengths(const std::vector<int>& frames);

// Person atlases (People.cpp): costume by picture name.
bool HasPersonLook(const std::string& name);
std::vector<std::string> PersonLookNames();
std::unique_ptr<AtlasBuilder> BuildPersonAtlas(const SpriteEntry& e, const std::string& name);
// One frame of a visitor straight onto a canvas (previews): animation 0-10
// at a phase in [0, 1), feet at `anchor`, `scale` pixels per world unit.
void DrawPerson(cairo_t* cr, const std::string& look, int animation, double phase, double scale, tk::Pt anchor);
// The suit of armour trap's body (People.cpp), on the visitors' rig.
struct Pose;
void DrawArmour(cairo_t* cr, const Pose& pose, double scale, tk::Pt anchor, double eyeGlow);
// The ghost (Ghost.cpp).
std::unique_ptr<AtlasBuilder> BuildGhostAtlas(const SpriteEntry& e, const WorldCatalogue& c);
// The bulldozer (Bulldozer.cpp).
std::unique_ptr<AtlasBuilder> BuildBulldozerAtlas(const SpriteEntry& e);
// Traps (Traps.cpp), by picture name.
bool HasTrap(const std::string& name);
std::unique_ptr<AtlasBuilder> BuildTrapAtlas(const SpriteEntry& e, const std::string& name);
// Doors (Doors.cpp), by picture name.
bool HasDoor(const std::string& name);
std::unique_ptr<AtlasBuilder> BuildDoorAtlas(const DoorEntry& e, const std::string& name);

// ---- plain props (Furniture.cpp, Trees.cpp)

// Pictures sized to their footprint; the drawer gets the view anchored on
// the prop's anchor cell and the footprint in cells.
struct PropCanvas {
    std::unique_ptr<tk::Canvas> canvas;
    IsoView iso;
    Footprint foot;
};
PropCanvas NewPropCanvas(const SpriteEntry& e);
using PropPainter = std::function<void(cairo_t*, const PropCanvas&)>;
const std::map<std::string, PropPainter>& FurnitureTable();
const std::map<std::string, PropPainter>& TreeTable();

}  // namespace assetgen::world
