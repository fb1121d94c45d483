// Writes every sound the game plays: the fixed interface and music files,
// and every .wav the catalogue (and each example mod) names, synthesised
// from the shape of its name: Scream_<Voice>_<n>, Die_<Voice>_<n>,
// Ghost_<Action>_<n>, Trap_<Kind>_<n>.
#include <algorithm>
#include <atomic>
#include <boost/property_tree/json_parser.hpp>
#include <boost/property_tree/ptree.hpp>
#include <cctype>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

#include "core/Registry.h"
#include "sound/Sounds.h"

namespace fs = std::filesystem;

namespace sound {
namespace {

// Every sound is levelled to the loudness of its kind, so that the mix
// holds together: the music underneath, the screams on top of it but not
// painful, the traps and the ghost's scares a little below the screams,
// the interface's clicks beside the music. The levels leave room for a
// full house: twelve effects started in the same instant over the music,
// at the game's starting volumes, stay 3 dB below full scale.
enum class Kind { Music, Scream, Trap, Interface };

struct KindLevel {
    double loudnessDb;  // the RMS of the loudest 400 ms
    double ceilingDb;   // no sample above this
};

KindLevel LevelOf(Kind kind) {
    switch (kind) {
        case Kind::Music:
            return {-26.0, -10.0};
        case Kind::Scream:
            return {-23.0, -16.0};
        case Kind::Trap:
            return {-24.0, -13.0};
        case Kind::Interface:
            return {-24.0, -12.0};
    }
    return {-24.0, -12.0};
}

struct Job {
    fs::path target;
    Kind kind;
    std::function<Signal()> render;              // mono effects
    std::function<StereoSignal()> renderStereo;  // the music
};

struct Fixed {
    Kind kind;
    std::function<Signal()> mono;
    std::function<StereoSignal()> stereo;
};

const std::map<std::string, Fixed>& FixedSounds() {
    static const std::map<std::string, Fixed> fixed = {
        {"AudioTest.wav", {Kind::Interface, AudioTest, {}}},
        {"Interface_Accept.wav", {Kind::Interface, InterfaceAccept, {}}},
        {"Interface_Cancel.wav", {Kind::Interface, InterfaceCancel, {}}},
        {"Interface_Select.wav", {Kind::Interface, InterfaceSelect, {}}},
        {"Interface_WellDone.wav", {Kind::Interface, InterfaceWellDone, {}}},
        {"Interface_Wrong.wav", {Kind::Interface, InterfaceWrong, {}}},
        {"LevelUp.wav", {Kind::Interface, LevelUp, {}}},
        {"Lose.wav", {Kind::Interface, LoseJingle, {}}},
        {"Music1.wav", {Kind::Music, {}, CalmTheme}},
        {"Terror1.wav", {Kind::Music, {}, [] { return TerrorTheme(1); }}},
        {"Terror2.wav", {Kind::Music, {}, [] { return TerrorTheme(2); }}},
        {"Terror3.wav", {Kind::Music, {}, [] { return TerrorTheme(3); }}},
    };
    return fixed;
}

// Ignores case, so "BOO.WAV" counts. The cast matters because std::tolower is undefined for
// negative char values.
bool EndsWithWav(const std::string& s) {
    if (s.size() < 4) return false;
    std::string tail = s.substr(s.size() - 4);
    for (char& c : tail) c = char(std::tolower(static_cast<unsigned char>(c)));
    return tail == ".wav";
}

// Walks the whole tree and tests the values, not the keys; the set drops repeated names.
void CollectWaves(const boost::property_tree::ptree& tree, std::set<std::string>& names) {
    if (EndsWithWav(tree.data())) names.insert(tree.data());
    for (const auto& child : tree) CollectWaves(child.second, names);
}

// Every .wav named anywhere in a catalogue-format file.
std::set<std::string> WavesNamedIn(const fs::path& file) {
    std::set<std::string> names;
    boost::property_tree::ptree tree;
    try {
        boost::property_tree::read_json(file.string(), tree);
    } catch (const std::exception& e) {
        // An unreadable catalogue is reported and costs only its own sounds: the empty set lets
        // the run go on.
        std::fprintf(stderr, "assetgen: sounds: cannot read %s: %s\n", file.string().c_str(), e.what());
        return names;
    }
    CollectWaves(tree, names);
    return names;
}

// Where the game will look for a sound it knows by this name: the asset
// directory, or a mod's folder beside it ("../Mods/<mod>/...", the way
// older mods named their own sounds).
std::optional<fs::path> TargetOf(const assetgen::Output& out, const std::string& name) {
    // Normalising first leaves ".." only at the front: "../Mods/../x.wav" becomes "../x.wav" and
    // is refused below, while "a/../b.wav" is plain "b.wav".
    fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute()) return std::nullopt;
    auto part = relative.begin();
    if (*part == "..") {
        ++part;
        if (part == relative.end() || *part != "Mods") return std::nullopt;
        fs::path inside;
        for (++part; part != relative.end(); ++part) {
            if (*part == "..") return std::nullopt;
            inside /= *part;
        }
        if (inside.empty()) return std::nullopt;
        return out.mods / inside;
    }
    return out.assets / relative;
}

// A mod names its own sounds from its folder, the way the game finds them.
std::optional<fs::path> ModTargetOf(const assetgen::Output& out, const fs::path& modName, const std::string& name) {
    fs::path relative = fs::path(name).lexically_normal();
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") return TargetOf(out, name);
    return out.mods / modName / relative;
}

struct NameParts {
    std::string prefix;  // Scream, Die, Ghost, Trap, ...
    std::string word;    // the voice, action or kind
    int variant = 1;
};

NameParts Split(const std::string& fileName) {
    std::string stem = fs::path(fileName).stem().string();
    std::vector<std::string> parts;
    size_t start = 0;
    for (size_t i = 0; i <= stem.size(); ++i) {
        if (i == stem.size() || stem[i] == '_') {
            parts.push_back(stem.substr(start, i - start));
            start = i + 1;
        }
    }
    NameParts p;
    p.prefix = parts.front();
    if (parts.size() >= 2 && !parts.back().empty() &&
        std::all_of(parts.back().begin(), parts.back().end(),
                    [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }) &&
        parts.back().size() < 6) {
        p.variant = std::max(1, std::stoi(parts.back()));
        parts.pop_back();
    }
    for (size_t i = 1; i < parts.size(); ++i) p.word += parts[i];
    return p;
}

Kind KindOf(const std::string& name) {
    NameParts p = Split(name);
    if (p.prefix == "Scream" || p.prefix == "Die") return Kind::Scream;
    return Kind::Trap;  // traps, the ghost's scares and anything else a catalogue names
}

// Picks the renderer by prefix, matching case exactly. The lambdas copy p or stem because they
// outlive this call; nothing is rendered yet.
std::function<Signal()> RendererFor(const std::string& name) {
    NameParts p = Split(name);
    if (p.prefix == "Scream") return [p] { return Scream(p.word, p.variant); };
    if (p.prefix == "Die") return [p] { return Death(p.word, p.variant); };
    if (p.prefix == "Ghost") return [p] { return GhostSound(p.word, p.variant); };
    if (p.prefix == "Trap") return [p] { return TrapSound(p.word, p.variant); };
    std::string stem = fs::path(name).stem().string();
    return [stem] { return MysterySound(stem); };
}

void RunJobs(const std::vector<Job>& jobs) {
    std::atomic<size_t> next{0};
    std::mutex failureLock;
    std::string failure;
    auto work = [&] {
        for (size_t i = next++; i < jobs.size(); i = next++) {
            try {
                const KindLevel level = LevelOf(jobs[i].kind);
                if (jobs[i].renderStereo) {
                    StereoSignal s = jobs[i].renderStereo();
                    Level(s, level.loudnessDb, level.ceilingDb);
                    WriteWave(jobs[i].target, s);
                } else {
                    Signal s = jobs[i].render();
                    Level(s, level.loudnessDb, level.ceilingDb);
                    WriteWave(jobs[i].target, s);
                }
            } catch (const std::exception& e) {
                std::lock_guard<std::mutex> lock(failureLock);
                failure = jobs[i].target.string() + ": " + e.what();
            }
        }
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 4u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
    work();
    for (auto& t : pool) t.join();
    if (!failure.empty()) throw std::runtime_error(failure);
}

void GenerateSounds(const assetgen::Output& out) {
    std::vector<Job> jobs;
    std::set<fs::path> planned;
    for (const auto& [name, fixed] : FixedSounds()) {
        jobs.push_back({out.assets / name, fixed.kind, fixed.mono, fixed.stereo});
        planned.insert(out.assets / name);
    }

    std::vector<fs::path> catalogues = {out.content / "Sprites.json"};
    std::error_code ec;
    if (fs::is_directory(out.content / "mods", ec)) {
        std::vector<fs::path> mods;
        for (const auto& entry : fs::directory_iterator(out.content / "mods", ec))
            if (entry.is_directory() && fs::exists(entry.path() / "ModData.json"))
                mods.push_back(entry.path() / "ModData.json");
        std::sort(mods.begin(), mods.end());
        catalogues.insert(catalogues.end(), mods.begin(), mods.end());
    }
    for (const fs::path& catalogue : catalogues) {
        if (!fs::exists(catalogue)) continue;
        const bool fromMod = catalogue != catalogues.front();
        for (const std::string& name : WavesNamedIn(catalogue)) {
            std::optional<fs::path> target =
                fromMod ? ModTargetOf(out, catalogue.parent_path().filename(), name) : TargetOf(out, name);
            if (!target) {
                std::fprintf(stderr, "assetgen: sounds: %s names %s, which lies outside the game's folders\n",
                             catalogue.string().c_str(), name.c_str());
                continue;
            }
            if (!planned.insert(*target).second) continue;
            jobs.push_back({*target, KindOf(name), RendererFor(name), {}});
        }
    }
    RunJobs(jobs);
    std::printf("assetgen: sounds: %zu files\n", jobs.size());
}

}  // namespace
}  // namespace sound

REGISTER_ASSET_GENERATOR("sounds", sound::GenerateSounds);
