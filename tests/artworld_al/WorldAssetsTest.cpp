// The generated world pictures against the catalogue that names them, read
// the way the game reads them: the catalogue through the game's own reader,
// pictures through SDL_image, atlas descriptions through the atlas reader,
// sounds through the WAVE reader. Every problem is collected so one run
// lists all of them.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "audio/WaveFile.h"
#include "data/Atlas.h"
#include "data/DataCatalogue.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSource = WRAITHLY_SOURCE_DIR;
// Catalogues are read from the source tree, the generated pictures, atlases and sounds from the
// build tree.
const fs::path kBuild = WRAITHLY_BUILD_DIR;

// Only the alpha channel is kept, since the tests judge outline and transparency, not colour. A
// picture that failed to load has ok false and no pixels.
struct Picture {
    bool ok = false;
    int w = 0, h = 0;
    std::vector<uint8_t> alpha;  // row-major
    // There is no bounds check: ask only a picture whose ok is true, with x below w and y below h.
    uint8_t A(int x, int y) const { return alpha[size_t(y) * w + x]; }
};

Picture Decode(const fs::path& file) {
    Picture p;
    SDL_Surface* s = IMG_Load(file.string().c_str());
    if (!s) return p;
    // RGBA32 means the bytes lie as red, green, blue, alpha on any machine, so alpha is always the
    // byte at offset 3 of a pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) return p;
    p.ok = true;
    p.w = rgba->w;
    p.h = rgba->h;
    p.alpha.resize(size_t(p.w) * p.h);
    // Rows are stepped by pitch, which may be larger than 4 * w. With a pitch of 40, the alpha of
    // pixel (2, 1) is byte 40 + 8 + 3 = 51, while the copy is packed without gaps.
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x)
            p.alpha[size_t(y) * p.w + x] = static_cast<uint8_t*>(rgba->pixels)[y * rgba->pitch + x * 4 + 3];
    SDL_FreeSurface(rgba);
    return p;
}

// One catalogue file and where its pictures live.
struct Source {
    std::string label;
    fs::path catalogue, dir;
    // Handed on to the catalogue reader, which is told whether the text comes from a mod.
    bool fromMod;
};

// The base catalogue comes first, then each folder under content/mods that holds a ModData.json.
// The directory check comes first because iterating a missing directory throws.
std::vector<Source> Sources() {
    std::vector<Source> out = {{"Sprites.json", kSource / "content" / "Sprites.json", kBuild / "Assets", false}};
    fs::path mods = kSource / "content" / "mods";
    if (fs::is_directory(mods))
        for (auto& e : fs::directory_iterator(mods))
            if (fs::exists(e.path() / "ModData.json"))
                out.push_back({e.path().filename().string(), e.path() / "ModData.json",
                               kBuild / "Mods" / e.path().filename(), true});
    return out;
}

// Reads one catalogue file alone with the game's reader; the records it
// defines, in Index order.
struct Records {
    // Shared pointers keep these records alive when the next Read resets the global catalogue.
    std::vector<std::shared_ptr<TileType>> tiles;
    std::vector<std::shared_ptr<DoorType>> doors;
    std::vector<std::shared_ptr<SpriteType>> sprites;
    std::vector<PlayerTrait> traits;
};

Records Read(const Source& s, std::vector<std::string>& problems) {
    Records r;
    // Without the reset, a mod's records would be mixed with those of the catalogue read before
    // it, and problems would be blamed on the wrong source.
    ResetCatalogue();
    std::ifstream f(s.catalogue, std::ios::binary);
    std::stringstream text;
    text << f.rdbuf();
    std::string error;
    if (!ApplyCatalogueText(text.str(), s.fromMod, true, error)) {
        problems.push_back(s.label + ": the catalogue does not parse: " + error);
        // Empty records make the callers' loops do nothing, so a broken catalogue gives this one
        // problem and the other sources are still checked.
        return r;
    }
    ApplyTreeFlags();
    for (auto& [i, t] : Catalogue.TileTypes) r.tiles.push_back(t);
    for (auto& [i, d] : Catalogue.DoorTypes) r.doors.push_back(d);
    for (auto& [i, t] : Catalogue.SpriteTypes) r.sprites.push_back(t);
    r.traits = Catalogue.PlayerTraits;
    return r;
}

// A mod may name a base picture: the game looks in the mod's folder first.
fs::path Find(const Source& s, const std::string& name) {
    if (fs::exists(s.dir / name)) return s.dir / name;
    // Returned without checking that it exists; the callers find that out when they open or look
    // for the file.
    return kBuild / "Assets" / name;
}

class WorldAssets : public ::testing::Test {
protected:
    void SetUp() override {
#ifndef ARTWORLD_HAS_ASSETS
        // A skip in SetUp also keeps the test body from running, so a build without assets does
        // not report every picture as missing.
        GTEST_SKIP() << "this build does not generate assets";
#endif
    }
    // The catalogue is global, so the last source read must not leak into other tests.
    void TearDown() override { ResetCatalogue(); }

    std::vector<std::string> problems;
    // Each test ends with this call, which turns the whole list into a single failure with one
    // line per problem.
    void ExpectNoProblems() {
        std::string all;
        for (auto& p : problems) all += "\n  " + p;
        EXPECT_TRUE(problems.empty()) << problems.size() << " problems:" << all;
    }
};

// The tolerance is a share of the larger value. At 0.03, 103 against 100 passes (3 <= 3.09) and
// 104 against 100 does not (4 > 3.12).
bool Near(double a, double b, double tolerance) {
    return std::abs(a - b) <= tolerance * std::max(std::abs(a), std::abs(b));
}

}  // namespace

TEST_F(WorldAssets, EveryPictureTheCatalogueNamesDecodesInTheShapeItIsDrawnInto) {
    for (const Source& s : Sources()) {
        Records r = Read(s, problems);
        // Reports a missing name, an undecodable file or a wrong shape, and returns the picture so
        // the caller can look at its pixels. An aspect of 0 means any shape will do.
        auto check = [&](const std::string& owner, const std::string& name, double aspect) -> Picture {
            if (name.empty()) {
                problems.push_back(s.label + ": " + owner + " names no picture");
                return {};
            }
            fs::path file = Find(s, name);
            Picture p = Decode(file);
            if (!p.ok)
                problems.push_back(s.label + ": " + owner + ": " + name + " is missing or does not decode");
            else if (aspect > 0 && !Near(double(p.w) / p.h, aspect, 0.03))
                problems.push_back(s.label + ": " + owner + ": " + name + " is " + std::to_string(p.w) + " x " +
                                   std::to_string(p.h) + ", stretched when drawn");
            return p;
        };
        for (auto& t : r.tiles) {
            for (const std::string* img : {&t->Image, &t->Checker}) {
                // The checker picture is optional; an empty Image goes on to check and is reported
                // there.
                if (img->empty() && img == &t->Checker) continue;
                Picture p = check("tile " + t->Name, *img, 20 / 10.068027210884354);
                if (!p.ok) continue;
                // The diamond is solid to its edges, the corners outside it clear.
                const int cx = p.w / 2, cy = p.h / 2;
                // The centre must be fully opaque. The other four points lie two pixels in from
                // the middle of each side, where 200 leaves room for a softened edge. In a 200 x
                // 100 picture they are (100, 2), (100, 97), (2, 50) and (197, 50).
                bool solid = p.A(cx, cy) == 255 && p.A(cx, 2) > 200 && p.A(cx, p.h - 3) > 200 && p.A(2, cy) > 200 &&
                             p.A(p.w - 3, cy) > 200;
                bool clear =
                    p.A(0, 0) == 0 && p.A(p.w - 1, 0) == 0 && p.A(0, p.h - 1) == 0 && p.A(p.w - 1, p.h - 1) == 0;
                if (!solid || !clear) problems.push_back(s.label + ": " + *img + " is not a clean floor diamond");
            }
            if (!t->Walls) continue;
            Picture L = check("left wall of " + t->Name, t->ImageL, 10 / 24.897959183673470);
            Picture R = check("right wall of " + t->Name, t->ImageR, 10 / 24.897959183673470);
            // Row numbers can only be compared between pictures of the same height.
            if (L.ok && R.ok && L.h == R.h) {
                // At a room's back corner the left wall's last column meets
                // the right wall's first: their tops must line up.
                auto top = [](const Picture& p, int x) {
                    for (int y = 0; y < p.h; ++y)
                        if (p.A(x, y) > 128) return y;
                    // A column with nothing solid in it counts as starting below the picture, so
                    // it does not match a wall that has a top.
                    return p.h;
                };
                // Tops at rows 40 and 43 still meet; 40 and 44 do not.
                if (std::abs(top(L, L.w - 1) - top(R, 0)) > 3)
                    problems.push_back(s.label + ": the walls of " + t->Name + " do not meet at the corner");
            }
        }
        // No shape is asked of a door's picture here; the atlas test compares the frames of
        // animated doors with their size.
        for (auto& d : r.doors) check("door " + d->Name, d->TextureName, 0);
        for (auto& t : r.sprites) {
            if (t->Animates) {
                // This picture is a sheet of many frames, so its own proportions say nothing about
                // the sprite's.
                check("sprite " + t->Name, t->TextureName, 0);
                continue;
            }
            // A plain picture is drawn Width x Height.
            check("sprite " + t->Name, t->TextureName, t->Height > 0 ? t->Width / t->Height : 0);
        }
    }
    ExpectNoProblems();
}

TEST_F(WorldAssets, AtlasDescriptionsParseAndEveryFrameLiesInsideItsTexture) {
    for (const Source& s : Sources()) {
        Records r = Read(s, problems);
        auto check = [&](const std::string& owner, const std::string& png, const std::string& json, double aspect) {
            AtlasFrames atlas;
            std::string error;
            fs::path file = Find(s, json);
            // A missing file is caught before parsing, in which case the error text in the message
            // stays empty.
            if (!fs::exists(file) || !ParseAtlasDescription(file.string(), atlas, error)) {
                problems.push_back(s.label + ": " + owner + ": " + json + " is missing or does not parse " + error);
                return;
            }
            Picture p = Decode(Find(s, png));
            if (!p.ok) return;  // reported by the picture test
            if (atlas.FrameCount() == 0) problems.push_back(s.label + ": " + json + " has no frames");
            // The frame rectangles below are checked against the decoded picture, so the size the
            // description claims has to agree with it.
            if (atlas.AtlasWidth != p.w || atlas.AtlasHeight != p.h)
                problems.push_back(s.label + ": " + json + " gives a size other than " + png + "'s");
            if (aspect > 0 && atlas.UntrimmedHeight > 0 &&
                !Near(atlas.UntrimmedWidth / atlas.UntrimmedHeight, aspect, 0.03))
                problems.push_back(s.label + ": " + json + " frames are not the shape " + owner + " is drawn in");
            for (int n = 0; n < atlas.FrameCount(); ++n) {
                AtlasFrame f = FrameAt(atlas, n);
                // The far edge may equal the texture's size: in a texture 256 wide, a frame at 246
                // with width 10 just fits.
                bool inside = f.FrameX >= 0 && f.FrameY >= 0 && f.FrameW >= 1 && f.FrameH >= 1 &&
                              f.FrameX + f.FrameW <= p.w && f.FrameY + f.FrameH <= p.h;
                // The trimmed rectangle must have the same size in the sheet and in the untrimmed
                // frame, and must fit inside the latter at its offset.
                bool placed = f.SourceX >= 0 && f.SourceY >= 0 && f.SourceW == f.FrameW && f.SourceH == f.FrameH &&
                              f.SourceX + f.SourceW <= atlas.UntrimmedWidth &&
                              f.SourceY + f.SourceH <= atlas.UntrimmedHeight;
                if (!inside || !placed) {
                    problems.push_back(s.label + ": " + json + " frame " + std::to_string(n) +
                                       " lies outside its texture or frame");
                    // One bad frame is enough to name the atlas; the rest would only lengthen the
                    // list.
                    break;
                }
            }
        };
        for (auto& d : r.doors)
            if (d->Animates)
                check("door " + d->Name, d->TextureName, d->JsonName, d->Height > 0 ? d->Width / d->Height : 0);
        for (auto& t : r.sprites)
            if (t->Animates)
                check("sprite " + t->Name, t->TextureName, t->JsonName, t->Height > 0 ? t->Width / t->Height : 0);
    }
    ExpectNoProblems();
}

// No tree or piece of furniture is cut off by the edge of its picture: the
// outermost rows and columns are clear. A branch or a frond running off the
// canvas shows in the house as a straight cut.
TEST_F(WorldAssets, NoTreeOrPropRunsOffItsPicture) {
    const uint8_t faint = 32;  // a shadow's last fringe may touch
    for (const Source& s : Sources()) {
        Records r = Read(s, problems);
        for (auto& t : r.sprites) {
            if (t->TextureName.empty() || t->Animates) continue;  // the plain pictures: trees and furniture
            Picture p = Decode(Find(s, t->TextureName));
            if (!p.ok) continue;  // reported by the picture test
            std::vector<std::string> cut;
            // Walks n pixels from (x0, y0) in steps of (dx, dy) and notes the side once, at the
            // first pixel above the limit.
            auto edge = [&](const char* side, int x0, int y0, int dx, int dy, int n) {
                for (int k = 0; k < n; ++k)
                    if (p.A(x0 + k * dx, y0 + k * dy) > faint) {
                        cut.push_back(side);
                        return;
                    }
            };
            edge("top", 0, 0, 1, 0, p.w);
            edge("bottom", 0, p.h - 1, 1, 0, p.w);
            edge("left", 0, 0, 0, 1, p.h);
            // In a 64 x 96 picture this starts at (63, 0) and goes down 96 pixels.
            edge("right", p.w - 1, 0, 0, 1, p.h);
            for (auto& side : cut)
                problems.push_back(s.label + ": " + t->TextureName + " runs off its " + side + " edge");
        }
    }
    ExpectNoProblems();
}

TEST_F(WorldAssets, EveryFramesListNamesFramesItsAtlasHas) {
    for (const Source& s : Sources()) {
        Records r = Read(s, problems);
        // Gives -1 for a missing or unreadable description, which keeps it apart from an atlas
        // that parses but has 0 frames.
        auto frameCount = [&](const std::string& json) {
            AtlasFrames atlas;
            std::string error;
            fs::path file = Find(s, json);
            return fs::exists(file) && ParseAtlasDescription(file.string(), atlas, error) ? atlas.FrameCount() : -1;
        };
        for (auto& t : r.sprites) {
            if (!t->Animates) continue;
            const int count = frameCount(t->JsonName);
            if (count < 0) continue;  // reported by the atlas test
            const std::vector<int>& F = t->Frames;
            const std::string who = s.label + ": sprite " + t->Name;
            if (F.empty()) problems.push_back(who + " has no Frames");
            // Animation a runs from F[a] up to F[a + 1]: every start is a frame
            // of the atlas and the last entry ends no later than its last frame.
            for (size_t i = 0; i < F.size(); ++i) {
                bool last = i + 1 == F.size();
                // The last entry is an end, not a start, so it may equal the count. With 12 frames
                // a final 12 is right, but an earlier 12 would start an animation past the last
                // frame.
                if (F[i] < 0 || (last ? F[i] > count : F[i] >= count))
                    problems.push_back(who + ": Frames[" + std::to_string(i) + "] = " + std::to_string(F[i]) +
                                       " but the atlas has " + std::to_string(count) + " frames");
                // Equal neighbours are allowed here: they describe an animation without frames,
                // which only the checks for people refuse.
                if (i > 0 && F[i] < F[i - 1])
                    problems.push_back(who + ": Frames runs backwards at " + std::to_string(i));
            }
            if (t->IsPerson() && t->Index > 0) {
                // The length is settled first because the loops below read up to F[11].
                if (F.size() != PersonFrameListLength) {
                    problems.push_back(who + " does not have the eleven animations");
                } else {
                    // The length of animation a is F[a + 1] - F[a]: starts of 0 and 4 give the
                    // four frames that are the least allowed.
                    for (int a = 0; a < 8; ++a)
                        if (F[a + 1] - F[a] < 4)
                            problems.push_back(who + ": walk or run " + std::to_string(a) + " has fewer than 4 frames");
                    for (int a = 8; a < 11; ++a)
                        if (F[a + 1] - F[a] < 1)
                            problems.push_back(who + ": animation " + std::to_string(a) + " is empty");
                }
            }
            if (t->Index == GhostTypeIndex)
                for (const PlayerTrait& k : r.traits) {
                    // Trait icons are found through the ghost's own frame list, from entry 4 on,
                    // plus the trait's offset. A start of 20 with an offset of 3 needs an atlas of
                    // at least 24 frames.
                    int icon = t->Frame(4 + k.Index, -1);
                    if (icon < 0 || icon + k.IconOffset < 0 || icon + k.IconOffset >= count)
                        problems.push_back(who + ": the icon of trait " + k.Name + " is past the atlas");
                }
            // Two animations need three entries: two starts and the final end.
            if (t->IsTrap() && F.size() < 3) problems.push_back(who + " lacks a resting and a firing animation");
        }
        for (auto& d : r.doors) {
            if (!d->Animates) continue;
            const int count = frameCount(d->JsonName);
            if (count < 0) continue;
            const std::vector<int>& F = d->Frames;
            const std::string who = s.label + ": door " + d->Name;
            if (F.size() < 4) {
                problems.push_back(who + " needs four Frames");
                // The checks below read F[0] to F[3], so a shorter list must not reach them.
                continue;
            }
            // Unlike the sprites' lists, all four entries are frames that are shown, so none may
            // equal the count.
            for (int i = 0; i < 4; ++i)
                if (F[i] < 0 || F[i] >= count)
                    problems.push_back(who + ": Frames[" + std::to_string(i) + "] is past the atlas");
            // Entries 0 and 1 form one closed and open pair, 2 and 3 the other. A pair may hold
            // the same frame twice.
            if (F[0] > F[1] || F[2] > F[3]) problems.push_back(who + ": a closed frame comes after its open frame");
        }
    }
    ExpectNoProblems();
}

TEST_F(WorldAssets, EverySoundTheCatalogueNamesDecodes) {
    for (const Source& s : Sources()) {
        Records r = Read(s, problems);
        // Keyed by file, so a sound shared by several owners is decoded once per source; the
        // message names the last owner found.
        std::map<std::string, std::string> sounds;  // file -> who names it
        for (auto& t : r.sprites)
            for (auto& [event, files] : t->Audio)
                for (auto& f : files) sounds[f] = "sprite " + t->Name + " (" + event + ")";
        for (auto& k : r.traits)
            for (auto& f : k.Audio) sounds[f] = "player trait " + k.Name;
        for (auto& [file, who] : sounds) {
            WaveData wave;
            fs::path path = Find(s, file);
            // The order matters: the file must exist before it is read, and the fields of wave
            // mean something only after ReadWave succeeds.
            if (!fs::exists(path) || !ReadWave(path.string(), wave) || wave.byteCount == 0 ||
                wave.bitsPerSample != 16 || wave.channels < 1 || wave.sampleRate <= 0)
                problems.push_back(s.label + ": " + who + ": " + file +
                                   " is missing or not a 16-bit WAVE with samples");
        }
    }
    ExpectNoProblems();
}
