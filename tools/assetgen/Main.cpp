// assetgen: draws and synthesises the game's generated assets.
//   assetgen --assets DIR [--mods DIR] [--content DIR] [--only NAME...] [--list]
#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <set>

#include "core/Registry.h"

namespace assetgen {
// The map is a local static so that it exists by the first call: registrations run during static
// initialisation, in no fixed order between source files. std::map keeps the names sorted.
std::map<std::string, Generator>& Generators() {
    static std::map<std::string, Generator> generators;
    return generators;
}
}  // namespace assetgen

int main(int argc, char** argv) {
    assetgen::Output out{"Assets", "Mods", "content"};
    std::set<std::string> only;
    bool list = false;
    for (int i = 1; i < argc; ++i) {
        // An option that lacks its value fails the i + 1 test, falls through to the last branch
        // and ends with exit code 2.
        if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) out.assets = argv[++i];
        else if (!std::strcmp(argv[i], "--mods") && i + 1 < argc) out.mods = argv[++i];
        else if (!std::strcmp(argv[i], "--content") && i + 1 < argc) out.content = argv[++i];
        else if (!std::strcmp(argv[i], "--only") && i + 1 < argc) only.insert(argv[++i]);
        else if (!std::strcmp(argv[i], "--list")) list = true;
        else {
            std::fprintf(stderr, "assetgen: unknown argument %s\n", argv[i]);
            return 2;
        }
    }
    std::filesystem::create_directories(out.assets);
    std::filesystem::create_directories(out.mods);
    int failures = 0;
    for (auto& [name, generate] : assetgen::Generators()) {
        // Checked before the filter, so --list prints the names even when --only was given, and
        // runs nothing.
        if (list) {
            std::printf("%s\n", name.c_str());
            continue;
        }
        if (!only.empty() && !only.count(name)) continue;
        auto start = std::chrono::steady_clock::now();
        try {
            generate(out);
        } catch (const std::exception& e) {
            // One failed generator does not stop the rest; it only turns the final exit code into
            // 1.
            std::fprintf(stderr, "assetgen: %s failed: %s\n", name.c_str(), e.what());
            ++failures;
            continue;
        }
        double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        std::printf("assetgen: %-28s %8.1f ms\n", name.c_str(), ms);
    }
    return failures ? 1 : 0;
}
