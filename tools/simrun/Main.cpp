// simrun: runs a scenario of building and simulation commands on the
// game's core without a window and prints what happened as JSON lines.
//
//   simrun [--assets DIR] [SCENARIO]
//
// Without a scenario file the commands come from standard input. DIR is
// the asset directory (default: Assets/ beside the executable).
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "Commands.h"
#include "app/View.h"
#include "audio/Sound.h"
#include "data/DataCatalogue.h"
#include "haunting/EconomyState.h"
#include "platform/ProgramDirectory.h"
#include "world/World.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: simrun [--assets DIR] [SCENARIO]\n");
    return 2;
}

std::vector<std::string> Words(const std::string& line) {
    std::string text = line.substr(0, line.find('#'));
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

int Fail(int line, const std::string& text) {
    std::fflush(stdout);
    std::fprintf(stderr, "simrun: line %d: %s\n", line, text.c_str());
    return 2;
}

int RunScenario(std::istream& in) {
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::vector<std::string> words = Words(line);
        if (words.empty()) continue;
        const simrun::CommandEntry* entry = simrun::FindCommand(words[0]);
        if (entry == nullptr) return Fail(number, "unknown command \"" + words[0] + "\"");
        simrun::Invocation call;
        call.line = number;
        call.args.assign(words.begin() + 1, words.end());
        int count = static_cast<int>(call.args.size());
        if (count < entry->minArgs || count > entry->maxArgs)
            return Fail(number, std::string("expected: ") + entry->usage);
        if (entry->run == nullptr) return Fail(number, std::string(entry->name) + " is not available yet");
        switch (entry->run(call)) {
            case simrun::Outcome::Ok:
                break;
            case simrun::Outcome::BadArguments:
                return Fail(number, std::string("expected: ") + entry->usage +
                                        (call.error.empty() ? "" : " (" + call.error + ")"));
            case simrun::Outcome::NotAvailable:
                return Fail(number, std::string(entry->name) + " is not available yet");
            case simrun::Outcome::Failed:
                Fail(number, std::string(entry->name) + " failed" + (call.error.empty() ? "" : ": " + call.error));
                return 1;
        }
    }
    std::fflush(stdout);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string assets;
    std::string scenario;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--assets") {
            if (i + 1 >= argc) return Usage();
            assets = argv[++i];
        } else if (a.size() > 1 && a[0] == '-') {
            return Usage();
        } else if (scenario.empty()) {
            scenario = a;
        } else {
            return Usage();
        }
    }
    if (!assets.empty()) OverrideAssetDirectory(assets);
    // simrun plays without sound and carries no sound files.
    LookForSoundFiles(false);

    if (!LoadCatalogue()) {
        std::fprintf(stderr, "simrun: could not read %sSprites.json\n", AssetDirectory().c_str());
        return 1;
    }
    RebuildTileTable();
    NewWorld();
    // The purse is filled after the world is built, as at the start of the
    // game: trees cleared for the starting house refund nothing.
    Energy = Catalogue.Constants.StartingEnergy;
    Awareness = 0.0;
    ApplyViewExtents(1280, 720);
    CameraZoom = 1.0;

    if (scenario.empty()) return RunScenario(std::cin);
    std::ifstream file(scenario);
    if (!file) {
        std::fprintf(stderr, "simrun: cannot open %s\n", scenario.c_str());
        return 2;
    }
    return RunScenario(file);
}
