#pragma once
// The window is retried with less multisampling after every failure:
// 16 -> 4 -> 1 -> 0. Once an attempt without multisampling fails there is
// nothing left to lower, and start-up ends with the collected reasons.
#include <functional>
#include <string>
#include <vector>

// The multisample count of the next attempt after a failed one.
int NextMultisample(int multisample);

struct WindowAttempts {
    std::function<bool(int multisample)> attempt;  // true when window and context are ready
    std::function<void()> resetVideo;              // after a failure: restart the video subsystem
};

// Runs attempts until one succeeds (true) or the attempt without
// multisampling has failed too (false). `multisample` ends at the count
// that worked or the last one tried; `tried` lists every count tried.
// A renderer that draws on the processor (Mesa's llvmpipe or softpipe, a
// generic software rasteriser) pays for every sample: four samples cost
// the game more than twice its frame time there, for edges our pictures
// already soften. Such a renderer gets no multisampling unless the player
// asked for it on the command line.
bool IsSoftwareRenderer(const char* rendererName);
bool DropMultisampling(int multisample, bool chosenByPlayer, const char* rendererName);

bool CreateWindowWithRetries(const WindowAttempts& attempts, int& multisample, std::vector<int>* tried = nullptr);

// The window's icon file, looked for once a run: a window made again (the
// software renderer's retry without multisampling) reuses the answer, so a
// missing icon is told once. "null" when it is missing.
const std::string& WindowIconPath();
