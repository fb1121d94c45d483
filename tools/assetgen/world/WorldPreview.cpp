// Art review sheets, drawn only when WRAITHLY_ART_PREVIEW names a folder:
// the starting house at game scale, laid out and stacked the way the game
// draws it (floors, then walls, doors and sprites back to front, atlas
// frames placed by their trimmed rectangles), plus strips of every atlas and
// a sheet of tiled floors and joined walls. Nothing here reaches Assets/.
#include <algorithm>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>

#include "core/Registry.h"
#include "world/WorldArt.h"

namespace assetgen::world {

namespace {

namespace fs = std::filesystem;
using namespace tk;

// A plain handle that copies freely: copies share one surface, and the Library's destructor is
// what frees it. A null s marks a picture that could not be loaded.
struct Picture {
    cairo_surface_t* s = nullptr;
    int w = 0, h = 0;
};

struct Atlas {
    Picture tex;
    // x, y, w, h is the trimmed rectangle inside the texture; sx, sy is where its top left corner
    // sat in the untrimmed picture.
    struct F {
        double x, y, w, h, sx, sy;
    };
    std::vector<F> frames;
    // One untrimmed size serves the whole atlas, taken from the last frame read, so placement
    // relies on the frames sharing it.
    double uw = 0, uh = 0;
};

// Loads pictures and atlases on demand and keeps them until it is destroyed. The pointers it hands
// out stay valid that long, because std::map does not move its entries when new ones are added.
class Library {
public:
    Library(fs::path dir, fs::path fallback) : dir_(std::move(dir)), fallback_(std::move(fallback)) {}
    ~Library() {
        for (auto& [k, p] : pictures_)
            if (p.s) cairo_surface_destroy(p.s);
    }
    const Picture* Get(const std::string& name) {
        auto it = pictures_.find(name);
        // Failures are kept as entries with a null surface, so a missing file is looked for on
        // disk once and not on each draw.
        if (it != pictures_.end()) return it->second.s ? &it->second : nullptr;
        Picture p;
        fs::path file = dir_ / name;
        if (!fs::exists(file)) file = fallback_ / name;
        // An empty name would make the path the folder itself, which exists, so it has to be ruled
        // out by hand.
        if (!name.empty() && fs::exists(file)) {
            p.s = cairo_image_surface_create_from_png(file.string().c_str());
            if (cairo_surface_status(p.s) != CAIRO_STATUS_SUCCESS) {
                cairo_surface_destroy(p.s);
                p.s = nullptr;
            } else {
                p.w = cairo_image_surface_get_width(p.s);
                p.h = cairo_image_surface_get_height(p.s);
            }
        }
        pictures_[name] = p;
        return p.s ? &pictures_[name] : nullptr;
    }
    // Cached by the json name alone. The frame data must be in the first folder, while its texture
    // may come from either. A frame's number is its position in the json, which is what DrawFrame
    // indexes.
    const Atlas* GetAtlas(const std::string& png, const std::string& json) {
        auto it = atlases_.find(json);
        if (it != atlases_.end()) return it->second.frames.empty() ? nullptr : &it->second;
        Atlas a;
        const Picture* p = Get(png);
        if (p && fs::exists(dir_ / json)) {
            a.tex = *p;
            boost::property_tree::ptree root;
            boost::property_tree::read_json((dir_ / json).string(), root);
            for (auto& [name, f] : root.get_child("frames")) {
                a.frames.push_back({f.get<double>("frame.x"), f.get<double>("frame.y"), f.get<double>("frame.w"),
                                    f.get<double>("frame.h"), f.get<double>("spriteSourceSize.x"),
                                    f.get<double>("spriteSourceSize.y")});
                a.uw = f.get<double>("sourceSize.w");
                a.uh = f.get<double>("sourceSize.h");
            }
        }
        atlases_[json] = a;
        return a.frames.empty() ? nullptr : &atlases_[json];
    }

private:
    fs::path dir_, fallback_;
    std::map<std::string, Picture> pictures_;
    std::map<std::string, Atlas> atlases_;
};

// World units to screen pixels, the game's camera: (cx, cy) in the middle.
struct Camera {
    double cx, cy, scale;
    int W, H;
    // Screen y runs down and world y up, hence the minus. At 9.6 pixels per unit on a 1920 x 1080
    // canvas, a point 10 units right of and 10 above (cx, cy) lands at (1056, 444).
    Pt S(double x, double y) const { return {W / 2.0 + (x - cx) * scale, H / 2.0 - (y - cy) * scale}; }
};

// A step in col goes right and up, a step in row left and up, so cells with a larger col + row lie
// higher on screen and further back. The depth order in HouseScene rests on this.
Pt CellCentre(int col, int row) { return {kCellHalfW * (col - row), kCellHalfH * (col + row)}; }

// Draws a picture into the world rectangle left..right, bottom..top.
void Blit(cairo_t* cr, const Camera& cam, const Picture& p, double sx, double sy, double sw, double sh, double left,
          double right, double bottom, double top, double alpha = 1.0) {
    Pt a = cam.S(left, top), b = cam.S(right, bottom);
    cairo_save(cr);
    // The source is the whole surface, so without the clip the neighbouring atlas frames would be
    // painted too. It is set before the transform, while coordinates are still the caller's
    // pixels.
    cairo_rectangle(cr, a.x, a.y, b.x - a.x, b.y - a.y);
    cairo_clip(cr);
    cairo_translate(cr, a.x, a.y);
    cairo_scale(cr, (b.x - a.x) / sw, (b.y - a.y) / sh);
    // The negative offset brings the corner of the wanted rectangle to the origin, where the scale
    // above stretches sw x sh to fill the target.
    cairo_set_source_surface(cr, p.s, -sx, -sy);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
    cairo_paint_with_alpha(cr, alpha);
    cairo_restore(cr);
}

// The game's frame placement: a trimmed frame covers only its part of the
// untrimmed rectangle (+-W, +-H around the sprite's position + sludge).
void DrawFrame(cairo_t* cr, const Camera& cam, const Atlas& a, int n, double W, double H, double x, double y) {
    if (n < 0 || n >= int(a.frames.size())) return;
    const Atlas::F& f = a.frames[n];
    // Twice the distance in pixels from the untrimmed centre to the frame's centre; doubled
    // because W and H are half sizes. With uw = 100, f.w = 40 and f.sx = 10, ox is -40, so left is
    // -0.8 W and right is 0.
    double ox = -2 * (a.uw / 2 - (f.w / 2 + f.sx)), oy = -2 * (a.uh / 2 - (f.h / 2 + f.sy));
    double left = -(f.w - ox) / a.uw * W, right = (ox + f.w) / a.uw * W;
    double top = (f.h - oy) / a.uh * H, bottom = -(oy + f.h) / a.uh * H;
    Blit(cr, cam, a.tex, f.x, f.y, f.w, f.h, x + left, x + right, y + bottom, y + top);
}

struct Drawable {
    double depth;  // larger is further back, drawn first
    int order;
    std::function<void(cairo_t*)> draw;
};

const SpriteEntry* FindSprite(const WorldCatalogue& c, const std::string& name) {
    for (auto& s : c.sprites)
        if (s.name == name) return &s;
    return nullptr;
}

void HouseScene(const WorldCatalogue& cat, Library& lib, const fs::path& file, double zoom) {
    Camera cam;
    cam.W = 1920;
    cam.H = 1080;
    // At zoom 1 the picture spans 200 world units at 9.6 pixels each; at zoom 2 it spans 400 at
    // 4.8, so a larger zoom shows more and draws it smaller.
    cam.scale = 1920 / (200.0 * zoom);
    Pt centre = CellCentre(64, 12);
    cam.cx = centre.x;
    cam.cy = centre.y + 8;
    Canvas canvas(cam.W, cam.H);
    cairo_t* cr = canvas.cr();
    canvas.Clear(pal::NightDeep);
    const TileEntry* tiles[16] = {};
    for (auto& t : cat.tiles)
        if (t.index >= 0 && t.index < 16) tiles[t.index] = &t;
    // The scene's fixed map: 4 is the 7 x 7 house, 1 the road and 0 the ground around them. The
    // road is two strips three cells wide in rows 0 to 4, joined by rows 5 to 7.
    auto tileAt = [](int c, int r) {
        if (c >= 61 && c <= 67 && r >= 10 && r <= 16) return 4;
        bool road = (c >= 58 && c <= 60 && r <= 4) || (c >= 68 && c <= 70 && r <= 4) ||
                    (c >= 58 && c <= 70 && r >= 5 && r <= 7);
        return road ? 1 : 0;
    };
    // Floors, with the checker rule: the checker picture on even col + row.
    for (int r = 0; r < 40; ++r)
        for (int c = 40; c < 90; ++c) {
            const TileEntry* t = tiles[tileAt(c, r)];
            if (!t) continue;
            const std::string& img = (!t->checker.empty() && (c + r) % 2 == 0) ? t->checker : t->image;
            const Picture* p = lib.Get(img);
            if (!p) continue;
            Pt m = CellCentre(c, r);
            Blit(cr, cam, *p, 0, 0, p->w, p->h, m.x - 10, m.x + 10, m.y - kCellHalfH, m.y + kCellHalfH);
        }
    std::vector<Drawable> items;
    int order = 0;
    const TileEntry* inside = tiles[4];
    const TileEntry* outside = tiles[1];
    // A missing tile or an unnamed picture falls back on the exterior walls, which GeneratePreview
    // must have saved before this scene is drawn; Library finds them in its second folder.
    auto wallPic = [&](const TileEntry* t, bool left) -> std::string {
        std::string name = t ? (left ? t->imageL : t->imageR) : "";
        if (name.empty()) name = left ? "Wall_Exterior_L.png" : "Wall_Exterior_R.png";  // until the road has its own
        return name;
    };
    // Doors of the starting house: the middle of each side.
    const DoorEntry* door = cat.doors.empty() ? nullptr : &cat.doors.front();
    const Atlas* doorAtlas = door ? lib.GetAtlas(door->texture, door->json) : nullptr;
    // Walls stand on the near edges of their cell: a row wall on the lower right, a column wall on
    // the lower left. A doorFrame of 0 or more replaces the wall picture with that frame of the
    // door, if its atlas loaded.
    auto addWall = [&](int c, int r, bool rowWall, const std::string& pic, int doorFrame) {
        Pt m = CellCentre(c, r);
        // Half a step nearer than the cell itself. The wall of (64, 10) gets 73.5, so it covers
        // what stands in that cell at 74 and is covered by the visitor at (64, 9) with 73. The
        // drawing runs after this call returns, so pic is captured as a copy; cam and lib outlive
        // the list.
        items.push_back({double(c + r) - 0.5, order++, [=, &cam, &lib](cairo_t* cr) {
                             if (doorFrame >= 0 && doorAtlas) {
                                 double sx = rowWall ? door->sludgeXR : door->sludgeXL;
                                 double sy = rowWall ? door->sludgeYR : door->sludgeYL;
                                 DrawFrame(cr, cam, *doorAtlas, doorFrame, door->width, door->height, m.x + sx,
                                           m.y + sy);
                                 return;
                             }
                             const Picture* p = lib.Get(pic);
                             if (!p) return;
                             if (rowWall)
                                 Blit(cr, cam, *p, 0, 0, p->w, p->h, m.x - 0.2, m.x + 9.8, m.y - 5.098979591836736,
                                      m.y + 19.798979591836734);
                             else
                                 Blit(cr, cam, *p, 0, 0, p->w, p->h, m.x - 10.2, m.x - 0.2, m.y - 4.948979591836736,
                                      m.y + 19.948979591836736);
                         }});
    };
    // The first four entries are column closed, column open, row closed, row open, so an open row
    // door takes 2 + 1 = 3. With fewer than four the answer is -1, which addWall takes as plain
    // wall.
    auto doorFrames = [&](bool rowWall, bool open) {
        if (!door || door->frames.size() < 4) return -1;
        return door->frames[(rowWall ? 2 : 0) + (open ? 1 : 0)];
    };
    // The house covers columns 61 to 67 and rows 10 to 16. As walls stand on the near edges, its
    // far sides belong to the cells just beyond, column 68 and row 17. Near walls show their outer
    // face, far walls the one towards the room.
    for (int r = 10; r <= 16; ++r) {
        addWall(61, r, false, wallPic(outside, false), r == 13 ? doorFrames(false, false) : -1);
        addWall(68, r, false, wallPic(inside, false), r == 13 ? doorFrames(false, true) : -1);
    }
    for (int c = 61; c <= 67; ++c) {
        addWall(c, 10, true, wallPic(outside, true), c == 64 ? doorFrames(true, true) : -1);
        addWall(c, 17, true, wallPic(inside, true), c == 64 ? doorFrames(true, false) : -1);
    }
    // Props and people stand in their cells.
    auto place = [&](const std::string& name, int c, int r, int frame) {
        const SpriteEntry* s = FindSprite(cat, name);
        if (!s) return;
        Pt m = CellCentre(c, r);
        // A whole-number depth, so a sprite never ties with a wall, whose depth ends in .5.
        items.push_back({double(c + r), order++, [=, &cam, &lib](cairo_t* cr) {
                             if (s->animates) {
                                 const Atlas* a = lib.GetAtlas(s->texture, s->json);
                                 if (a)
                                     DrawFrame(cr, cam, *a, frame, s->width, s->height, m.x + s->sludgeX,
                                               m.y + s->sludgeY);
                                 return;
                             }
                             const Picture* p = lib.Get(s->texture);
                             if (!p) return;
                             // Width and height are full sizes here, so they are halved; for
                             // animated sprites DrawFrame takes the same fields as half sizes.
                             double x = m.x + s->sludgeX, y = m.y + s->sludgeY;
                             Blit(cr, cam, *p, 0, 0, p->w, p->h, x - s->width / 2, x + s->width / 2, y - s->height / 2,
                                  y + s->height / 2);
                         }});
    };
    auto byPlacement = [&](const std::string& placement) -> const SpriteEntry* {
        for (auto& s : cat.sprites)
            if (s.prop && !s.animates && !s.isTree && s.placement == placement) return &s;
        return nullptr;
    };
    auto placeKind = [&](const std::string& placement, int c, int r) {
        if (const SpriteEntry* s = byPlacement(placement)) place(s->name, c, r, 0);
    };
    placeKind("1X1LW", 62, 16);
    placeKind("3X1LWallR", 67, 14);
    placeKind("2X2", 62, 11);
    placeKind("1X1", 66, 16);
    placeKind("2X1UW", 65, 16);
    for (auto& s : cat.sprites)
        if (s.prop && s.animates) {
            place(s.name, 65, 12, 8);
            break;
        }
    // A few visitors mid-stride, and the ghost.
    std::vector<std::pair<int, int>> spots = {{64, 9}, {63, 14}, {66, 11}, {59, 6}, {69, 7}, {60, 12}};
    int k = 0;
    for (auto& s : cat.sprites) {
        if (s.prop || s.index < 1 || !s.animates || k >= int(spots.size())) continue;
        // Skipped before k moves on, so the next visitor takes the spot. Twelve entries also cover
        // the largest index the line below can give, 10.
        if (s.frames.size() < 12) continue;
        // Steps through the animations: k from 0 to 5 gives 0, 3, 6, 9, 1 and 4. Odd k also takes
        // the atlas frame after the listed one.
        int anim = (k * 3) % 11;
        place(s.name, spots[k].first, spots[k].second, s.frames[anim] + (k % 2));
        ++k;
    }
    for (auto& s : cat.sprites)
        if (s.index == -1 && s.frames.size() > 5) place(s.name, 64, 13, s.frames[4] + 2);
    // Trees around the garden.
    std::vector<std::pair<int, int>> treeSpots = {{55, 12}, {56, 17}, {72, 14}, {73, 9},
                                                  {58, 20}, {70, 19}, {54, 8},  {75, 18}};
    int ti = 0;
    std::vector<const SpriteEntry*> trees;
    for (auto& s : cat.sprites)
        if (s.isTree) trees.push_back(&s);
    for (auto [c, r] : treeSpots)
        if (!trees.empty()) place(trees[ti++ % trees.size()]->name, c, r, 0);
    std::stable_sort(items.begin(), items.end(), [](const Drawable& a, const Drawable& b) {
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.order < b.order;
    });
    for (auto& d : items) d.draw(cr);
    canvas.Save(file);
}

// Every atlas frame side by side, each over a cell diamond so placement shows.
void AtlasStrip(const std::string& label, const std::string& png, const std::string& json, double W, double H,
                double sludgeX, double sludgeY, Library& lib, const Picture* floor, const fs::path& file) {
    const Atlas* a = lib.GetAtlas(png, json);
    if (!a) return;
    const int n = int(a->frames.size());
    // Aims for frames 160 pixels high, 2 H being the full height, within 2 to 8 pixels per unit: H
    // = 16 gives 5, while H = 50 would give 1.6 and is held at 2.
    const double scale = std::clamp(160.0 / (2 * H), 2.0, 8.0);
    const int cellW = int(2 * W * scale) + 16, cellH = int(2 * H * scale) + 40;
    const int perRow = std::max(1, std::min(n, 2400 / cellW));
    const int rows = (n + perRow - 1) / perRow;
    Canvas canvas(perRow * cellW, rows * cellH + 30);
    cairo_t* cr = canvas.cr();
    canvas.Clear(pal::Night);
    DrawText(cr, label, 8, 22, Font::SansBold, 18, pal::Moon);
    for (int i = 0; i < n; ++i) {
        Camera cam;
        cam.W = cellW;
        cam.H = cellH;
        cam.scale = scale;
        // Looking at the sludge point keeps the sprite's box in the middle of its cell, so a
        // change of offset shows as the floor diamond, drawn around the world origin, moving under
        // it.
        cam.cx = sludgeX;
        cam.cy = sludgeY;
        int col = i % perRow, row = i / perRow;
        cairo_save(cr);
        cairo_translate(cr, col * cellW, 30 + row * cellH);
        cairo_rectangle(cr, 4, 4, cellW - 8, cellH - 30);
        SetColor(cr, pal::NightMid);
        cairo_fill(cr);
        if (floor) Blit(cr, cam, *floor, 0, 0, floor->w, floor->h, -10, 10, -kCellHalfH, kCellHalfH);
        DrawFrame(cr, cam, *a, i, W, H, sludgeX, sludgeY);
        DrawText(cr, std::to_string(i), 8, cellH - 10, Font::Sans, 14, pal::Lavender);
        cairo_restore(cr);
    }
    canvas.Save(file);
}

void FloorSheet(const WorldCatalogue& cat, Library& lib, const fs::path& file) {
    // Each floor laid 4 x 4 with its checker, then each wall material as a
    // little room corner: two back walls meeting, two front walls meeting.
    const int perRow = 5;
    std::vector<const TileEntry*> tiles;
    for (auto& t : cat.tiles) tiles.push_back(&t);
    const int rows = (int(tiles.size()) + perRow - 1) / perRow;
    const double scale = 5.0;
    const int cw = 420, ch = 380;
    Canvas canvas(perRow * cw, rows * ch);
    cairo_t* cr = canvas.cr();
    canvas.Clear(pal::Night);
    for (size_t i = 0; i < tiles.size(); ++i) {
        const TileEntry* t = tiles[i];
        Camera cam{CellCentre(2, 2).x, CellCentre(2, 2).y + 10, scale, cw, ch};
        cairo_save(cr);
        cairo_translate(cr, (i % perRow) * cw, (i / perRow) * ch);
        for (int r = 3; r >= 0; --r)
            for (int c = 3; c >= 0; --c) {
                const std::string& img = (!t->checker.empty() && (c + r) % 2 == 0) ? t->checker : t->image;
                if (const Picture* p = lib.Get(img)) {
                    Pt m = CellCentre(c, r);
                    Blit(cr, cam, *p, 0, 0, p->w, p->h, m.x - 10, m.x + 10, m.y - kCellHalfH, m.y + kCellHalfH);
                }
            }
        if (t->walls) {
            // imageL is the row wall picture and imageR the column wall one, as in HouseScene. The
            // floor ends at index 3, so walls on the near edges of row 4 and column 4 close its
            // back.
            const Picture* L = lib.Get(t->imageL);
            const Picture* R = lib.Get(t->imageR);
            // back walls: RowWalls of row 4 and ColWalls of column 4
            for (int c = 3; c >= 0; --c)
                if (L) {
                    Pt m = CellCentre(c, 4);
                    Blit(cr, cam, *L, 0, 0, L->w, L->h, m.x - 0.2, m.x + 9.8, m.y - 5.099, m.y + 19.799);
                }
            for (int r = 3; r >= 0; --r)
                if (R) {
                    Pt m = CellCentre(4, r);
                    Blit(cr, cam, *R, 0, 0, R->w, R->h, m.x - 10.2, m.x - 0.2, m.y - 4.949, m.y + 19.949);
                }
            // a front corner: ColWalls of column 0 rows 0-1, RowWalls of row 0 columns 0-1
            for (int r = 1; r >= 0; --r)
                if (R) {
                    Pt m = CellCentre(0, r);
                    Blit(cr, cam, *R, 0, 0, R->w, R->h, m.x - 10.2, m.x - 0.2, m.y - 4.949, m.y + 19.949);
                }
            for (int c = 1; c >= 0; --c)
                if (L) {
                    Pt m = CellCentre(c, 0);
                    Blit(cr, cam, *L, 0, 0, L->w, L->h, m.x - 0.2, m.x + 9.8, m.y - 5.099, m.y + 19.799);
                }
        }
        DrawText(cr, t->name, 8, 20, Font::SansBold, 16, pal::Moon);
        cairo_restore(cr);
    }
    canvas.Save(file);
}

// Visitors drawn large, straight from the rig: the four walking facings,
// a run, the scream, the fall and the idle pose, one row per costume.
void PeopleSheet(const std::vector<std::string>& looks, const fs::path& file, double scale) {
    const std::vector<std::pair<int, double>> shots = {{0, 0.0}, {1, 0.25}, {2, 0.0}, {3, 0.25}, {6, 0.25},
                                                       {8, 0.0}, {9, 0.4},  {9, 1.0}, {10, 0.0}};
    const int cw = int(16 * scale), ch = int(19 * scale);
    Canvas canvas(cw * int(shots.size()) + 150, ch * int(looks.size()));
    cairo_t* cr = canvas.cr();
    canvas.Clear(pal::NightMid);
    for (size_t r = 0; r < looks.size(); ++r) {
        DrawText(cr, looks[r], 4, r * ch + ch / 2.0, Font::SansBold, 14, pal::Moon);
        for (size_t k = 0; k < shots.size(); ++k) {
            // The first 150 pixels hold the name. At scale 16 a cell is 256 x 304, so the first
            // figure of the first row stands at (278, 264), 40 pixels above the cell's bottom.
            Pt feet = {150 + cw * (k + 0.5), r * ch + ch - 2.5 * scale};
            cairo_new_path(cr);
            Ellipse(cr, feet.x, feet.y, 10 * scale * 0.5, kCellHalfH * scale * 0.5);
            SetColor(cr, pal::Night);
            cairo_fill(cr);
            DrawPerson(cr, looks[r], shots[k].first, shots[k].second, scale, feet);
        }
    }
    canvas.Save(file);
}

void GeneratePreview(const Output& out) {
    const char* dir = std::getenv("WRAITHLY_ART_PREVIEW");
    if (!dir || !*dir) return;
    fs::path prev(dir);
    fs::create_directories(prev);
    WorldCatalogue cat = ReadWorldCatalogue(out.content / "Sprites.json");
    // The outside of the house, for as long as the road tile names none.
    for (auto side : {WallSide::Left, WallSide::Right}) {
        Canvas c(kWallW, kWallH);
        DrawWallPicture(c, "Exterior", side);
        c.Save(prev / (side == WallSide::Left ? "Wall_Exterior_L.png" : "Wall_Exterior_R.png"));
    }
    // Assets come first and the preview folder second, so the exterior walls saved above are found
    // there unless Assets has pictures of those names.
    Library lib(out.assets, prev);
    if (const char* only = std::getenv("WRAITHLY_ART_PEOPLE")) {
        std::vector<std::string> looks;
        std::string list = only;
        // For "a,b" the first pass takes 0 to 1 and the second starts at 2. With no comma left b
        // becomes the length, so a moves past the end and the loop stops.
        for (size_t a = 0, b; a < list.size(); a = b + 1) {
            b = list.find(',', a);
            if (b == std::string::npos) b = list.size();
            looks.push_back(list.substr(a, b - a));
        }
        if (looks.size() == 1 && looks[0] == "all") looks = PersonLookNames();
        PeopleSheet(looks, prev / "people_big.png",
                    std::atof(std::getenv("WRAITHLY_ART_SCALE") ? std::getenv("WRAITHLY_ART_SCALE") : "16"));
        return;
    }
    HouseScene(cat, lib, prev / "house_zoom1.png", 1.0);
    HouseScene(cat, lib, prev / "house_zoom2.png", 2.0);
    FloorSheet(cat, lib, prev / "floors_walls.png");
    // The house's own floor, laid under the strips and props. It stays null when no tile has index
    // 4 or its picture is missing, and then those sheets are drawn without a floor.
    const Picture* floor = nullptr;
    for (auto& t : cat.tiles)
        if (t.index == 4) floor = lib.Get(t.image);
    for (auto& s : cat.sprites)
        if (s.animates)
            AtlasStrip(s.name, s.texture, s.json, s.width, s.height, s.sludgeX, s.sludgeY, lib, floor,
                       prev / ("strip_" + fs::path(s.texture).stem().string() + ".png"));
    // The same frames are drawn twice, once with each wall direction's offset; the _L and _R
    // endings keep the second sheet from overwriting the first.
    for (auto& d : cat.doors) {
        AtlasStrip(d.name + " (placed as in a ColWall edge)", d.texture, d.json, d.width, d.height, d.sludgeXL,
                   d.sludgeYL, lib, floor, prev / ("strip_" + fs::path(d.texture).stem().string() + "_L.png"));
        AtlasStrip(d.name + " (placed as in a RowWall edge)", d.texture, d.json, d.width, d.height, d.sludgeXR,
                   d.sludgeYR, lib, floor, prev / ("strip_" + fs::path(d.texture).stem().string() + "_R.png"));
    }
    for (auto& s : cat.sprites)
        if (!s.animates && s.prop) {
            const Picture* p = lib.Get(s.texture);
            if (!p) continue;
            // the picture over its footprint, at game scale x 2
            Footprint f = FootprintOf(s.placement);
            // Six pixels per unit plus a margin of 20 on each side: a picture 20 units wide gets a
            // canvas of 160. The view centres on the sludge point, as the picture does.
            Camera cam{s.sludgeX, s.sludgeY, 6.0, int(s.width * 6) + 40, int(s.height * 6) + 40};
            Canvas canvas(cam.W, cam.H);
            cairo_t* cr = canvas.cr();
            canvas.Clear(pal::NightMid);
            for (int r = f.rows - 1; r >= 0; --r)
                for (int c = f.cols - 1; c >= 0; --c)
                    if (floor) {
                        Pt m = CellCentre(c, r);
                        Blit(cr, cam, *floor, 0, 0, floor->w, floor->h, m.x - 10, m.x + 10, m.y - kCellHalfH,
                             m.y + kCellHalfH);
                    }
            Blit(cr, cam, *p, 0, 0, p->w, p->h, s.sludgeX - s.width / 2, s.sludgeX + s.width / 2,
                 s.sludgeY - s.height / 2, s.sludgeY + s.height / 2);
            canvas.Save(prev / ("prop_" + fs::path(s.texture).stem().string() + ".png"));
        }
}

}  // namespace

// Runs after "world" (names are taken in order) so it sees today's pictures.
REGISTER_ASSET_GENERATOR("world~preview", GeneratePreview);

}  // namespace assetgen::world
