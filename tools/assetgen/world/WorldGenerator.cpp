// Draws every world picture the catalogue names: it reads Sprites.json (and
// each example mod's ModData.json), works out which drawing each picture
// name asks for, and renders them on all cores. A name without a drawing is
// reported by name so the gap is plain to see; the rest are still drawn.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "core/Registry.h"
#include "world/WorldArt.h"

namespace assetgen::world {

namespace {

namespace fs = std::filesystem;

// Thrown by a job whose drawer has nothing for its picture: a gap, not a crash.
struct NotDrawn : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes ownership of the builder. A null one means the drawer has nothing for this picture; it
// becomes NotDrawn, which RunJobs lists as a gap, and neither file is written.
void WriteAtlas(std::unique_ptr<AtlasBuilder> atlas, const fs::path& png, const fs::path& json) {
    if (!atlas) throw NotDrawn(png.filename().string());
    atlas->Write(png, json);
}

struct Job {
    fs::path file;
    int weight = 1;  // rough cost, heaviest first keeps the cores busy
    std::function<void()> run;
};

// Turns a file name into a table key: "Tile_Moss.png" with prefix "Tile_" gives "Moss". Folders
// and extension are dropped, and a name without the prefix returns its whole stem.
std::string StemAfter(const std::string& file, const std::string& prefix) {
    std::string stem = fs::path(file).stem().string();
    if (stem.rfind(prefix, 0) == 0) return stem.substr(prefix.size());
    return stem;
}

// Turns catalogues into jobs and gaps without drawing anything. Plan may be called once per
// catalogue, and the planner must outlive the run, because jobs hold references into the
// catalogues it owns.
class Planner {
public:
    std::vector<Job> jobs;
    std::vector<std::string> gaps;

    void Plan(const WorldCatalogue& cat, const fs::path& dest) {
        // Jobs capture entries by reference, so the copy needs a fixed address. The pointer keeps
        // it in place when a later Plan call makes the vector grow.
        catalogues_.push_back(std::make_unique<WorldCatalogue>(cat));
        const WorldCatalogue& c = *catalogues_.back();
        // "Sprites.json" or "mods/<name>/ModData.json", so a gap says whose it is
        const std::string from =
            c.source.parent_path().parent_path().filename() == "mods"
                ? "mods/" + c.source.parent_path().filename().string() + "/" + c.source.filename().string()
                : c.source.filename().string();
        for (const TileEntry& t : c.tiles) {
            for (const std::string* img : {&t.image, &t.checker}) {
                if (img->empty()) continue;
                std::string key = StemAfter(*img, "Tile_");
                auto it = FloorTable().find(key);
                if (it == FloorTable().end()) {
                    Gap(from, *img, "floor", key);
                    continue;
                }
                FloorPainter paint = it->second;
                Add(dest / *img, 2, [paint, file = dest / *img] {
                    tk::Canvas canvas(kFloorW, kFloorH);
                    paint(canvas);
                    canvas.Save(file);
                });
            }
            // The side comes from the field that names the picture, not from the suffix in its
            // file name. If both fields name one file, the left job is planned first and Add drops
            // the other.
            for (auto [img, side] : {std::pair{&t.imageL, WallSide::Left}, std::pair{&t.imageR, WallSide::Right}}) {
                if (img->empty()) continue;
                std::string key = StemAfter(*img, "Wall_");
                // Both sides share one material, so "Wall_Brick_L.png" and "Wall_Brick_R.png" both
                // look up "Brick". The length test keeps a key that is nothing but a suffix from
                // becoming empty.
                for (const char* suffix : {"_L", "_R"})
                    if (key.size() > 2 && key.compare(key.size() - 2, 2, suffix) == 0) key.resize(key.size() - 2);
                if (!HasWallMaterial(key)) {
                    Gap(from, *img, "wall", key);
                    continue;
                }
                Add(dest / *img, 2, [key, side, file = dest / *img] {
                    tk::Canvas canvas(kWallW, kWallH);
                    DrawWallPicture(canvas, key, side);
                    canvas.Save(file);
                });
            }
        }
        for (const DoorEntry& d : c.doors) {
            if (!d.animates) continue;  // drawn from no atlas at all
            std::string key = StemAfter(d.texture, "Atlas_");
            // A door needs a picture name, a JSON name and a drawer; lacking any of them gives a
            // gap. Without a texture name, the door's own name identifies the gap.
            if (d.texture.empty() || d.json.empty() || !HasDoor(key)) {
                Gap(from, d.texture.empty() ? "(no TextureName for door " + d.name + ")" : d.texture, "door", key);
                continue;
            }
            Add(dest / d.texture, 4, [&d, key, png = dest / d.texture, json = dest / d.json] {
                WriteAtlas(BuildDoorAtlas(d, key), png, json);
            });
        }
        for (const SpriteEntry& s : c.sprites) {
            if (s.texture.empty()) {
                Gap(from, "(no TextureName for sprite " + s.name + ")", "sprite", s.name);
                continue;
            }
            fs::path png = dest / s.texture;
            // Animated sprites write an atlas picture plus its JSON, so they need both names.
            // Plain ones further down write a single picture.
            if (s.animates) {
                std::string key = StemAfter(s.texture, "Atlas_");
                if (s.json.empty()) {
                    Gap(from, s.texture + " (no JsonName)", "atlas", key);
                    continue;
                }
                fs::path json = dest / s.json;
                // The two special indices are tested before the prop flag, so these sprites never
                // reach the trap or person lookups. The ghost's builder also gets the whole
                // catalogue.
                if (s.index == -1) {
                    Add(png, 30, [&s, &c, png, json] { WriteAtlas(BuildGhostAtlas(s, c), png, json); });
                } else if (s.index == -2) {
                    Add(png, 10, [&s, png, json] { WriteAtlas(BuildBulldozerAtlas(s), png, json); });
                } else if (s.prop) {
                    if (!HasTrap(key))
                        Gap(from, s.texture, "trap", key);
                    else
                        Add(png, 12, [&s, key, png, json] { WriteAtlas(BuildTrapAtlas(s, key), png, json); });
                } else {
                    if (!HasPersonLook(key))
                        Gap(from, s.texture, "person", key);
                    else
                        Add(png, 40, [&s, key, png, json] { WriteAtlas(BuildPersonAtlas(s, key), png, json); });
                }
                continue;
            }
            // Membership in the catalogue's tree list, not the file name, picks the table and the
            // prefix to strip.
            bool tree = s.isTree;
            std::string key = StemAfter(s.texture, tree ? "Tree_" : "Prop_");
            const auto& table = tree ? TreeTable() : FurnitureTable();
            auto it = table.find(key);
            if (it == table.end()) {
                Gap(from, s.texture, tree ? "tree" : "prop", key);
                continue;
            }
            PropPainter paint = it->second;
            Add(png, 4, [&s, paint, png] {
                PropCanvas pc = NewPropCanvas(s);
                paint(pc.canvas->cr(), pc);
                pc.canvas->Save(png);
            });
        }
    }

private:
    std::vector<std::unique_ptr<WorldCatalogue>> catalogues_;
    std::vector<fs::path> planned_;

    // The first entry to claim a path draws it and later claims are dropped, so two workers are
    // not given the same planned file. Destinations differ per mod, so a mod picture does not
    // collide with a base one of the same name.
    void Add(const fs::path& file, int weight, std::function<void()> run) {
        if (std::find(planned_.begin(), planned_.end(), file) != planned_.end()) return;  // shared picture
        planned_.push_back(file);
        jobs.push_back({file, weight, std::move(run)});
    }
    // Repeats are not merged here: a missing picture named by two entries is listed twice.
    void Gap(const std::string& from, const std::string& picture, const char* kind, const std::string& key) {
        gaps.push_back(picture + " (" + kind + " \"" + key + "\", named by " + from + ")");
    }
};

// Runs the jobs on several threads that draw from one shared counter. Weights 2, 40, 4, 40 are
// taken as 40, 40, 4, 2, with equal weights in planned order. The job list must not change size
// meanwhile, since workers index it without a lock.
void RunJobs(std::vector<Job>& jobs, std::vector<std::string>& gaps) {
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& a, const Job& b) { return a.weight > b.weight; });
    std::atomic<size_t> next{0};
    std::mutex m;
    std::vector<std::string> failures;
    auto worker = [&] {
        // The atomic increment hands each index to exactly one worker, and a worker stops at the
        // first index past the end.
        for (size_t i; (i = next++) < jobs.size();) {
            try {
                jobs[i].run();
            } catch (const NotDrawn& e) {
                // NotDrawn is also a std::exception, so this handler has to come first or gaps
                // would count as failures. One mutex guards both lists.
                std::lock_guard<std::mutex> lock(m);
                gaps.push_back(jobs[i].file.filename().string() + " (its drawer is not written yet)");
            } catch (const std::exception& e) {
                // Recording the error lets the remaining jobs run; an exception escaping a
                // thread's function would end the whole process.
                std::lock_guard<std::mutex> lock(m);
                failures.push_back(jobs[i].file.filename().string() + ": " + e.what());
            }
        }
    };
    // The reported core count may be 0 when unknown, hence the lower bound: 0 gives 1 thread, 6
    // gives 6 and 16 gives 8.
    unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    // Counting from 1 leaves a place for the calling thread, which works through the jobs too.
    for (unsigned i = 1; i < n; ++i) threads.emplace_back(worker);
    worker();
    // After the joins no worker is left to write, so the lists can be read without the lock.
    for (auto& t : threads) t.join();
    if (!failures.empty()) {
        // Workers finish in varying order; sorting keeps the message the same for the same
        // failures.
        std::sort(failures.begin(), failures.end());
        std::string all;
        for (auto& f : failures) all += "\n  " + f;
        throw std::runtime_error("world pictures failed:" + all);
    }
}

// Plans the base catalogue, then each mod's, and draws everything in one run so all jobs share the
// threads. A failure in RunJobs throws from here before the gap list is printed.
void GenerateWorld(const Output& out) {
    Planner planner;
    planner.Plan(ReadWorldCatalogue(out.content / "Sprites.json"), out.assets);
    fs::path mods = out.content / "mods";
    if (fs::is_directory(mods)) {
        std::vector<fs::path> dirs;
        for (auto& e : fs::directory_iterator(mods))
            if (e.is_directory() && fs::exists(e.path() / "ModData.json")) dirs.push_back(e.path());
        // Directory iteration has no set order, so sorting makes the planning order repeatable.
        std::sort(dirs.begin(), dirs.end());
        for (auto& d : dirs) planner.Plan(ReadWorldCatalogue(d / "ModData.json"), out.mods / d.filename());
    }
    RunJobs(planner.jobs, planner.gaps);
    // Sorted after the run because workers add gaps of their own to those found while planning.
    std::sort(planner.gaps.begin(), planner.gaps.end());
    if (!planner.gaps.empty()) {
        // Loud but not fatal: the rest of the game's pictures are fine, and
        // the asset test names every missing file.
        std::fprintf(stderr, "assetgen: world: error: %zu pictures have no drawing:\n", planner.gaps.size());
        for (auto& g : planner.gaps) std::fprintf(stderr, "  %s\n", g.c_str());
    }
}

}  // namespace

REGISTER_ASSET_GENERATOR("world", GenerateWorld);

}  // namespace assetgen::world
