// mix_capture: plays a scenario's house through the sound device at the
// game's own pace (sixty ticks a second of wall time), the way a player
// hears it, so the mix can be recorded and measured. The scenario sets the
// house up with simrun's commands (a full house, its speed, the
// autoplayer); then the game runs for the given seconds with the music
// and every effect the game plays.
//
//   mix_capture --assets DIR --seconds N SCENARIO
//
// With OpenAL Soft's wave writer as the device (ALSOFT_CONF naming a file
// with drivers=wave and [wave] file=OUT.wav) the mix lands in OUT.wav;
// tests/audio/capture_mix.sh does that and measures it.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "AutoPlayer.h"
#include "Commands.h"
#include "app/LoopState.h"
#include "app/Tick.h"
#include "app/View.h"
#include "audio/Music.h"
#include "audio/Sound.h"
#include "audio/SoundDevice.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "platform/ProgramDirectory.h"
#include "sprites/Registries.h"
#include "sprites/SpriteCells.h"
#include "tutorial/Guide.h"
#include "world/World.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: mix_capture --assets DIR --seconds N SCENARIO\n");
    return 2;
}

bool RunSetup(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::istringstream words(line.substr(0, line.find('#')));
        std::vector<std::string> w;
        for (std::string s; words >> s;) w.push_back(s);
        if (w.empty()) continue;
        const simrun::CommandEntry* entry = simrun::FindCommand(w[0]);
        simrun::Invocation call;
        call.line = number;
        call.args.assign(w.begin() + 1, w.end());
        const int count = int(call.args.size());
        if (!entry || !entry->run || count < entry->minArgs || count > entry->maxArgs ||
            entry->run(call) != simrun::Outcome::Ok) {
            std::fprintf(stderr, "mix_capture: line %d does not run: %s %s\n", number, line.c_str(),
                         call.error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets, scenario;
    double seconds = 60.0;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets" && i + 1 < argc)
            assets = argv[++i];
        else if (a == "--seconds" && i + 1 < argc)
            seconds = std::atof(argv[++i]);
        else if (!a.empty() && a[0] != '-' && scenario.empty())
            scenario = a;
        else
            return Usage();
    }
    if (scenario.empty() || !(seconds > 0.0) || seconds > 3600.0) return Usage();
    if (!assets.empty()) OverrideAssetDirectory(assets);
    if (!LoadCatalogue()) {
        std::fprintf(stderr, "mix_capture: could not read %sSprites.json\n", AssetDirectory().c_str());
        return 1;
    }
    RebuildTileTable();
    NewWorld();
    Energy = Catalogue.Constants.StartingEnergy;
    Awareness = 0.0;
    ApplyViewExtents(1280, 720);
    CameraZoom = 1.0;

    // The house is set up in silence (no device yet): a setup that plays
    // minutes of game time in a moment would pile all their sounds into
    // the take's first second.
    std::ifstream file(scenario);
    if (!file) {
        std::fprintf(stderr, "mix_capture: cannot open %s\n", scenario.c_str());
        return 2;
    }
    if (!RunSetup(file)) return 2;

    if (OpenSoundDevice() != 0) return 1;
    MusicState = 0;    // the music starts afresh, as at start-up,
    StartGameSound();  // with the starting volumes and the calm theme
    LoadSoundSets();

    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto tick = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60.0));
    const int ticks = int(seconds * 60.0);
    int maxPeople = 0;
    for (int n = 0; n < ticks; ++n) {
        for (int page = 0; page < 50 && GuideVisible; ++page) GuideClick();
        const int t = TickIndex;
        TickIndex += 1;
        RunTick(t);
        RefreshAllSprites();
        AutoPlayTick();
        maxPeople = std::max(maxPeople, int(People.size()));
        std::this_thread::sleep_until(start + tick * (n + 1));
    }
    std::printf("{\"ticks\": %d, \"subSteps\": %d, \"maxPeople\": %d, \"music\": %d}\n", ticks, SimClock, maxPeople,
                MusicState);
    CloseSoundDevice();
    return 0;
}
