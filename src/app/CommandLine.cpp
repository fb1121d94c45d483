/*
 * Turns the command-line words into LaunchOptions, starting from the defaults and changing only
 * what a word names.
 */
#include "app/CommandLine.h"

#include <cstdlib>
#include <cstring>

LaunchOptions ReadCommandLine(int argc, const char* const* argv) {
    LaunchOptions options;
    for (int i = 0; i < argc; ++i) {
        const char* word = argv[i];
        if (!word) continue;
        // The fixed words are matched first, so only the remaining ones are tried as sizes. After
        // "MultiHigh MultiLow" the count is 1.
        if (!std::strcmp(word, "Fullscreen")) {
            options.fullscreen = true;
        } else if (!std::strcmp(word, "MultiHigh")) {
            options.multisample = 16;
            options.multisampleChosen = true;
        } else if (!std::strcmp(word, "MultiMid")) {
            options.multisample = 4;
            options.multisampleChosen = true;
        } else if (!std::strcmp(word, "MultiLow")) {
            options.multisample = 1;
            options.multisampleChosen = true;
        } else {
            // "Debug" begins with a capital D, so neither size test below picks it up; an empty
            // word matches nothing.
            if (!std::strcmp(word, "Debug")) options.debug = true;
            // "w1280" and "h720" give the fullscreen size; the digits are
            // read like atoi, so "wide" gives 0.
            if (word[0] == 'w') options.requestedWidth = std::atoi(word + 1);
            if (word[0] == 'h') options.requestedHeight = std::atoi(word + 1);
        }
    }
    return options;
}
