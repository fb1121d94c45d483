#pragma once
// The command-line words: exact, case-sensitive, and a later word wins.

struct LaunchOptions {
    int multisample = 16;
    bool multisampleChosen = false;  // a Multi word was given: keep it even on a software renderer
    bool fullscreen = false;
    int requestedWidth = 0;   // only used in fullscreen
    int requestedHeight = 0;
    bool debug = false;
};

// Reads every word, the program path at index 0 included (so a path that
// starts with 'w' or 'h' sets a size, exactly as any other word would).
LaunchOptions ReadCommandLine(int argc, const char* const* argv);
