#pragma once
// A scratch asset directory and a clean catalogue for every test.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/LoopState.h"
#include "data/AssetLoader.h"
#include "data/DataCatalogue.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

// Every sound the catalogue registered or freed, in order, as text.
inline std::vector<std::string> SoundLog;

class DataTest : public ::testing::Test {
protected:
    fs::path assets;

    void SetUp() override {
        static std::atomic<int> counter{0};
        assets = fs::temp_directory_path() /
                 ("wraithly-data-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        fs::remove_all(assets);
        fs::create_directories(assets);
        OverrideAssetDirectory(assets.string());
        ResetCatalogue();
        SetAssetLoaderHooks({});
        SoundLog.clear();
        SetCatalogueSoundHooks({
            [](const std::string& event, const std::string& file, int owner) {
                SoundLog.push_back("add " + event + " " + file + " " + std::to_string(owner));
            },
            [](int owner) { SoundLog.push_back("free " + std::to_string(owner)); },
        });
        QuitRequested = false;
    }

    void TearDown() override {
        SetCatalogueSoundHooks({});
        SetAssetLoaderHooks({});
        OverrideAssetDirectory("");
        fs::remove_all(assets);
        QuitRequested = false;
    }

    std::string Write(const std::string& name, const std::string& text) {
        fs::path path = assets / name;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << text;
        return path.string();
    }

    // Applies catalogue text as the base file (or a mod); fails the test on
    // a syntax error in the fixture itself.
    void Apply(const std::string& text, bool fromMod = false) {
        std::string error;
        ASSERT_TRUE(ApplyCatalogueText(text, fromMod, true, error)) << error;
    }
};
