/*
 * Exercises the asset and save file functions against a scratch directory tree. The fixture
 * rebuilds the tree before each test and points the program directory at it, so a test can place
 * files with std::ofstream and compare what the functions report with what is on disk. Failures
 * are provoked with real obstacles, such as a directory standing where a file is expected.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "app/Files.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

namespace {
class Files : public ::testing::Test {
protected:
    fs::path root;
    void SetUp() override {
        // The process id keeps test processes that run at the same time apart. Tests within one
        // process share the path, so leftovers are removed before the tree is built.
        root = fs::temp_directory_path() / ("wraithly-files-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "Assets" / "folder");
        fs::create_directories(root / "SaveFiles" / "Directory.map");
        OverrideProgramDirectory(root.string());
        OverrideAssetDirectory("");
    }
    void TearDown() override { fs::remove_all(root); }
};
}  // namespace

TEST_F(Files, AssetPathAnswersNullAndTellsThePlayerForMissingFilesAndDirectories) {
    std::ofstream(root / "Assets" / "Here.png") << "x";
    // The counter runs on across tests, so only its growth from here is compared: two requests for
    // Missing.png and one for folder make 3.
    int before = ProblemsShown();
    EXPECT_EQ(AssetPath("Here.png"), (root / "Assets" / "Here.png").string());
    EXPECT_EQ(ProblemsShown(), before);
    EXPECT_EQ(AssetPath("Missing.png"), "null");
    EXPECT_EQ(AssetPath("Missing.png"), "null");  // once per request
    EXPECT_EQ(AssetPath("folder"), "null");
    EXPECT_EQ(ProblemsShown(), before + 3);
}

TEST_F(Files, SaveFilesRoundTripByteForByte) {
    // These values are the ones text handling would damage: 0 ends a C string, 10 and 13 are line
    // ends, and 26 ends a text file on Windows.
    std::vector<unsigned char> bytes{0, 10, 13, 10, 255, 26};
    ASSERT_TRUE(WriteSaveFile("SaveGameA.map", bytes));
    std::vector<unsigned char> back;
    ASSERT_TRUE(ReadSaveFile("SaveGameA.map", back));
    EXPECT_EQ(back, bytes);
    EXPECT_FALSE(fs::exists(root / "SaveFiles" / "SaveGameA.map.tmp"));
}

TEST_F(Files, ZeroLengthSaveReadsAsEmpty) {
    std::ofstream(root / "SaveFiles" / "Empty.map");
    // The vector starts filled, so the test also shows that reading an empty file clears old
    // contents.
    std::vector<unsigned char> back{1, 2, 3};
    EXPECT_TRUE(ReadSaveFile("Empty.map", back));
    EXPECT_TRUE(back.empty());
}

TEST_F(Files, MissingAndDirectorySavesDoNotExist) {
    std::vector<unsigned char> back;
    EXPECT_FALSE(ReadSaveFile("Nothing.map", back));
    EXPECT_FALSE(ReadSaveFile("Directory.map", back));
    EXPECT_FALSE(SaveFileExists("Nothing.map"));
    EXPECT_FALSE(SaveFileExists("Directory.map"));
    std::ofstream(root / "SaveFiles" / "There.map") << "x";
    EXPECT_TRUE(SaveFileExists("There.map"));
}

TEST_F(Files, FailedWritesAreReportedAndKeepTheOldFile) {
    std::vector<unsigned char> old{1, 2, 3};
    ASSERT_TRUE(WriteSaveFile("SaveGameB.map", old));
    // A directory where the temporary file should go makes the write fail.
    fs::create_directories(root / "SaveFiles" / "SaveGameB.map.tmp");
    EXPECT_FALSE(WriteSaveFile("SaveGameB.map", {9, 9}));
    std::vector<unsigned char> back;
    ASSERT_TRUE(ReadSaveFile("SaveGameB.map", back));
    EXPECT_EQ(back, old);
    // Without a save directory nothing can be written.
    fs::remove_all(root / "SaveFiles");
    EXPECT_FALSE(WriteSaveFile("SaveGameC.map", old));
}

TEST_F(Files, AssetFilesKeepLineFeeds) {
    const unsigned char bytes[] = {10, 'a', 10, 13, 10};
    ASSERT_TRUE(WriteAssetFile("cache.jsonf", bytes, sizeof bytes));
    std::ifstream in(root / "Assets" / "cache.jsonf", std::ios::binary);
    std::string got((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(got, std::string(reinterpret_cast<const char*>(bytes), sizeof bytes));
    // Missing parent directories are not created; the write answers false instead.
    EXPECT_FALSE(WriteAssetFile("no/such/dir/file", bytes, sizeof bytes));
}
