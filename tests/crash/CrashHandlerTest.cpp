// The crash handler writes its line to standard error and SaveFiles/crash.txt
// even when the fault is a stack worn through by a runaway recursion (a
// file nested too deep for a reader, say), when there is no stack left for
// it to run on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/CrashComment.h"
#include "platform/ProgramDirectory.h"

namespace fs = std::filesystem;

#pragma GCC diagnostic ignored "-Winfinite-recursion"

namespace {
// Each call keeps a buffer alive across the next one, so the compiler can
// neither drop the frames nor turn the recursion into a loop.
int Descend(int depth) {
    volatile char frame[512];
    frame[0] = char(depth);
    return Descend(depth + 1) + frame[0];
}
}  // namespace

TEST(CrashHandlerDeathTest, AStackOverflowStillLeavesTheCrashLineAndFile) {
    const fs::path root = fs::temp_directory_path() / ("wraithly-crash-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "SaveFiles");
    OverrideProgramDirectory(root.string());
    EXPECT_DEATH(
        {
            InstallCrashHandler();
            std::printf("%d\n", Descend(0));
        },
        "Wraithly crashed \\(signal 11");
    std::ifstream in(root / "SaveFiles" / "crash.txt");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("Wraithly crashed (signal 11"), std::string::npos) << text.str();
    fs::remove_all(root);
}
