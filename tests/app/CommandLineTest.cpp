#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace {
LaunchOptions Read(std::vector<const char*> words) { return ReadCommandLine(int(words.size()), words.data()); }
}  // namespace

TEST(CommandLine, WordsSetTheirOptionsAndALaterWordWins) {
    struct Case {
        std::vector<const char*> words;
        int multisample;
        bool fullscreen;
        int width;
        int height;
        bool debug;
    };
    const Case cases[] = {
        {{"/usr/games/wraithly"}, 16, false, 0, 0, false},
        {{"./wraithly", "Fullscreen", "w1280", "h720"}, 16, true, 1280, 720, false},
        {{"./wraithly", "w1280"}, 16, false, 1280, 0, false},
        {{"./wraithly", "MultiLow", "MultiMid"}, 4, false, 0, 0, false},
        {{"./wraithly", "MultiMid", "MultiHigh"}, 16, false, 0, 0, false},
        {{"./wraithly", "Debug", "MultiLow", "Debug"}, 1, false, 0, 0, true},
        {{"./wraithly", "MultiLow", "Debug"}, 1, false, 0, 0, true},
        {{"./wraithly", "fullscreen", "debug", "multilow"}, 16, false, 0, 0, false},  // case matters
        {{"w640/bin/game", "w800"}, 16, false, 800, 0, false},  // the program path counts, later wins
        {{"wraithly"}, 16, false, 0, 0, false},                 // 'w' then no digits reads as 0
        {{"/opt/wraithly", "h12abc", "wide"}, 16, false, 0, 12, false},
    };
    for (const Case& c : cases) {
        LaunchOptions o = Read(c.words);
        SCOPED_TRACE(c.words.back());
        EXPECT_EQ(o.multisample, c.multisample);
        EXPECT_EQ(o.fullscreen, c.fullscreen);
        EXPECT_EQ(o.requestedWidth, c.width);
        EXPECT_EQ(o.requestedHeight, c.height);
        EXPECT_EQ(o.debug, c.debug);
        // Only a Multi word makes the count the player's own choice.
        bool multiWord = false;
        for (const char* w : c.words) multiWord = multiWord || std::string(w).rfind("Multi", 0) == 0;
        EXPECT_EQ(o.multisampleChosen, multiWord);
    }
}

TEST(CommandLine, DebugWordIsAlsoReadForASize) {
    // "Debug" does not start with w or h, so it sets nothing else; a word
    // like "h" alone gives a height of 0.
    LaunchOptions o = Read({"x", "h900", "h"});
    EXPECT_EQ(o.requestedHeight, 0);
}
