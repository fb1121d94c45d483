#pragma once
// Every generator registers itself under a name; main runs them in name
// order so the output never depends on link order.
#include <filesystem>
#include <functional>
#include <map>
#include <string>

namespace assetgen {

struct Output {
    std::filesystem::path assets;   // build/Assets
    std::filesystem::path mods;     // build/Mods
    std::filesystem::path content;  // the source tree's content/ (read-only)
};

using Generator = std::function<void(const Output&)>;

std::map<std::string, Generator>& Generators();

struct Registration {
    Registration(const std::string& name, Generator g) { Generators()[name] = std::move(g); }
};

}  // namespace assetgen

#define ASSETGEN_CAT2(a, b) a##b
#define ASSETGEN_CAT(a, b) ASSETGEN_CAT2(a, b)
#define REGISTER_ASSET_GENERATOR(name, fn) \
    static ::assetgen::Registration ASSETGEN_CAT(assetgenRegistration_, __LINE__)(name, fn)
